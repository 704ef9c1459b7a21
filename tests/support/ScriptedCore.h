#pragma once
// The core wired to scripted transports, a fake clock and a recording platform: exchanges run
// at once and every time-out is taken on the fake clock.

#include "link/LinkManager.h"
#include "link/OnlineStatus.h"
#include "protocol/Command.h"
#include "support/ScriptedPlatform.h"
#include "support/ScriptedTransport.h"

namespace txtest {

// Counts the notifications of the online status.
class StatusRecorder : public tx::COnlineStatusUpdater {
  public:
    bool HasStatusStrip() const override { return hasStrip; }
    void SetStatusStrip(int bitmapId) override { strip = bitmapId; }
    void OnOnlineStatusChanged(bool online) override { changes.push_back(online); }

    bool hasStrip = true;
    int strip = 0;
    std::vector<bool> changes;
};

struct ScriptedCore {
    ScriptedCore() { status.Register(&recorder); }

    // Answers each sent line with `reply` followed by CR LF.
    void AnswerWith(const std::string& reply) {
        com.responder = [reply](const std::string&) { return reply + "\r\n"; };
    }

    ScriptedPlatform platform;
    tx::FakeClock clock{1000};
    ScriptedTransport com{16};
    ScriptedTransport cl2000{2, true};
    ScriptedTransport cl2001{2, true};
    ScriptedTransport clV11{2, true};
    tx::LinkManager link{platform, clock, {&com, &cl2000, &cl2001, &clV11}};
    tx::OnlineStatusNotifier status;
    tx::Command command{link, status, platform, clock};
    StatusRecorder recorder;
};

}  // namespace txtest
