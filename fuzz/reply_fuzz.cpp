// Reply-line reception and parsing: whatever bytes a camera (or a line gone mad) sends are taken
// by the command exchange, logged and parsed, and never corrupt it.

#include <cstddef>
#include <cstdint>
#include <string>

#include "SilentPlatform.h"
#include "link/LinkManager.h"
#include "link/OnlineStatus.h"
#include "link/Transport.h"
#include "platform/Clock.h"
#include "protocol/Command.h"

namespace {

// A link whose far end answers every send with the fuzzer's bytes.
class BytesTransport final : public tx::Transport {
  public:
    bool Open(int, int) override { return true; }
    bool SetBaudRate(int) override { return true; }
    void Close() override {}
    int Take(std::uint8_t* dest, int count, std::uint32_t) override {
        int copied = 0;
        while (copied < count && next_ < pending_.size()) {
            dest[copied++] = static_cast<std::uint8_t>(pending_[next_++]);
        }
        return copied;
    }
    bool Write(const std::uint8_t*, int, std::uint32_t) override {
        Feed(answer);
        return true;
    }
    int PortCount() override { return 1; }
    std::string PortName(int) override { return "fuzz"; }
    tx::ArrivalSignal* Arrival() override { return &arrival_; }
    int Waiting() override { return static_cast<int>(pending_.size() - next_); }
    std::string DeviceName() const override { return "fuzz"; }

    void Feed(const std::string& bytes) {
        pending_.erase(0, next_);
        next_ = 0;
        pending_ += bytes;
        arrival_.Notify();
    }
    std::string answer;

  private:
    std::string pending_;
    std::size_t next_ = 0;
    tx::ArrivalSignal arrival_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    txfuzz::SilentPlatform platform;
    tx::FakeClock clock;
    BytesTransport link0, link1, link2, link3;
    tx::LinkManager link(platform, clock, {&link0, &link1, &link2, &link3});
    tx::OnlineStatusNotifier status;
    tx::Command command(link, status, platform, clock);

    // Unasked bytes, as the command window takes them.
    link0.Feed(bytes);
    while (command.ReceiveLine(true)) {
    }
    for (const std::string& line : command.ReceivedLines()) {
        tx::CommandReply reply;
        tx::Command::ParseReply(line, reply);
        int first = 0, second = 0, cmdId = 0, integer = 0;
        std::string name, text;
        tx::Command::ParseValuePair(line, first, second);
        tx::Command::ParseSettingLine(line, cmdId, name, integer, text);
        tx::Command::Printable(line);
    }

    // The same bytes as the answer to each kind of exchange, with a stray rest left waiting.
    link0.answer = bytes;
    tx::ParamValue value;
    command.QueryParam(tx::cmd::PE, value, 100);
    command.QueryParam(tx::cmd::UD, value, 100);
    command.WriteValue(tx::cmd::PE, 1000, 100);
    int number = 0;
    command.QueryLine("ALCST?\r\n", number, 100, true);
    command.WriteString(tx::cmd::UD, bytes, 100);
    return 0;
}
