// The three file readers: whatever a settings file, a sequence file or a LUT data file holds
// (edited by hand, cut short, another program's file), it is judged line by line against a
// camera that takes everything, and never corrupts the reader.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzTransport.h"
#include "SilentPlatform.h"
#include "camera/CameraModel.h"
#include "files/core/FileContext.h"
#include "files/core/LutDataFile.h"
#include "files/core/SequenceFile.h"
#include "files/core/SettingsFile.h"
#include "link/LinkManager.h"
#include "link/OnlineStatus.h"
#include "model/ParamDatabase.h"
#include "platform/Clock.h"
#include "protocol/Command.h"

namespace {

// A camera that completes every write and answers every query with 1.
std::string TakeEverything(const std::string& sent) {
    const std::size_t query = sent.find('?');
    return query != std::string::npos ? sent.substr(0, query) + "=1\r\n" : "COMPLETE\r\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    txfuzz::SilentPlatform platform;
    tx::FakeClock clock;
    txfuzz::FuzzTransport link0, link1, link2, link3;
    link0.respond = TakeEverything;
    tx::LinkManager link(platform, clock, {&link0, &link1, &link2, &link3});
    tx::OnlineStatusNotifier status;
    tx::Command command(link, status, platform, clock);
    tx::ParamDatabase params(platform);
    tx::CameraModel model(command, platform);
    tx::FileContext context{command, link, status, params, model, platform, clock, 1};

    tx::ReadSettingsText(text, context, nullptr);
    tx::ReadSequenceText(text, context, nullptr);
    tx::LutTables tables{};
    tx::ReadLutDataText(text, tables, platform);
    return 0;
}
