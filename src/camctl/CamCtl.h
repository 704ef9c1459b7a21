#pragma once
// tx-camctl: the headless command-line client, for scripts and production lines. It reaches the
// camera through the same core as the window tool.

#include <cstdint>
#include <string>
#include <vector>

namespace tx {

enum ExitStatus : int {
    ExitOk = 0,
    ExitCameraError = 1,  // the camera answered with an error or a reply that does not fit
    ExitTimeout = 2,      // no answer within the time-out
    ExitLinkFailed = 3,   // the link could not be opened
    ExitUsage = 64,
};

// What tx-camctl says when the camera let `timeoutMs` pass without an answer to `sent`, on the
// link's `device`.
std::string NoAnswerText(const std::string& device, const std::string& sent,
                         std::uint32_t timeoutMs);

// Runs one invocation; `args` excludes the program name. Output goes to stdout, messages to
// stderr.
int RunCamCtl(const std::vector<std::string>& args);

}  // namespace tx
