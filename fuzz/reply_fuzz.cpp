// Reply-line reception and parsing: whatever bytes a camera (or a line gone mad) sends are taken
// by the command exchange, logged and parsed, and never corrupt it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzTransport.h"
#include "SilentPlatform.h"
#include "link/LinkManager.h"
#include "link/OnlineStatus.h"
#include "platform/Clock.h"
#include "protocol/Command.h"

namespace {

// The input cut after each line feed; the last piece may have no line end.
std::vector<std::string_view> Lines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::size_t length = end == std::string_view::npos ? bytes.size() : end + 1;
        lines.push_back(bytes.substr(0, length));
        bytes.remove_prefix(length);
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    txfuzz::SilentPlatform platform;
    tx::FakeClock clock;
    txfuzz::FuzzTransport link0, link1, link2, link3;
    tx::LinkManager link(platform, clock, {&link0, &link1, &link2, &link3});
    tx::OnlineStatusNotifier status;
    tx::Command command(link, status, platform, clock);

    // Unasked bytes, as the command window takes them. Both parsers run the reply parser, so
    // each line is parsed once, and a second time only where a pair can be (a comma): the pair
    // parser adds only the reading of its two numbers. The escaping of unprintable bytes meets
    // every byte of the input in the write below.
    link0.Feed(bytes);
    while (command.ReceiveLine(true)) {
    }
    for (const std::string& line : command.ReceivedLines()) {
        int cmdId = 0, integer = 0;
        std::string name, text;
        tx::Command::ParseSettingLine(line, cmdId, name, integer, text);
        if (line.find(',') != std::string::npos) {
            int first = 0, second = 0;
            tx::Command::ParseValuePair(line, first, second);
        }
    }

    // The lines dealt out as the answers to each kind of exchange in turn: the n-th exchange
    // gets the n-th line, and the line after it as a stray rest that the next exchange finds
    // waiting. Each exchange may so get a reply of its own, and the input is taken twice, not
    // once per exchange.
    const std::vector<std::string_view> lines = Lines(bytes);
    std::size_t exchange = 0;
    link0.respond = [&lines, &exchange](const std::string&) {
        std::string reply;
        if (!lines.empty()) {
            reply = lines[exchange % lines.size()];
            if (lines.size() > 1) {
                reply += lines[(exchange + 1) % lines.size()];
            }
        }
        ++exchange;
        return reply;
    };
    tx::ParamValue value;
    command.QueryParam(tx::cmd::PE, value, 100);
    command.QueryParam(tx::cmd::UD, value, 100);
    command.WriteValue(tx::cmd::PE, 1000, 100);
    int number = 0;
    command.QueryLine("ALCST?\r\n", number, 100, true);
    command.WriteString(tx::cmd::UD, bytes, 100);
    return 0;
}
