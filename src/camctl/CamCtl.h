#pragma once
// tx-camctl: the headless command-line client, for scripts and production lines. It reaches the
// camera through the same core as the window tool.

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

// Runs one invocation; `args` excludes the program name. Output goes to stdout, messages to
// stderr.
int RunCamCtl(const std::vector<std::string>& args);

}  // namespace tx
