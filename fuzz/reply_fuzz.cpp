// Reply-line reception and parsing: whatever bytes a camera (or a line gone mad) sends are taken
// by the command exchange, logged and parsed, and never corrupt it.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzTransport.h"
#include "SilentPlatform.h"
#include "link/LinkManager.h"
#include "link/OnlineStatus.h"
#include "platform/Clock.h"
#include "protocol/Command.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    txfuzz::SilentPlatform platform;
    tx::FakeClock clock;
    txfuzz::FuzzTransport link0, link1, link2, link3;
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
    link0.respond = [&bytes](const std::string&) { return bytes; };
    tx::ParamValue value;
    command.QueryParam(tx::cmd::PE, value, 100);
    command.QueryParam(tx::cmd::UD, value, 100);
    command.WriteValue(tx::cmd::PE, 1000, 100);
    int number = 0;
    command.QueryLine("ALCST?\r\n", number, 100, true);
    command.WriteString(tx::cmd::UD, bytes, 100);
    return 0;
}
