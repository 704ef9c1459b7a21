#include "InterruptCleanup.h"

#include <csignal>
#include <iterator>

#include "files/core/TextFile.h"

namespace tx {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction g_earlier[sizeof kSignals / sizeof kSignals[0]];

extern "C" void OnInterrupt(int signal) {
    RemoveTemporaryFilesNow();
    // The handler was reset on entry: the signal, held until the handler returns, then ends the
    // program the way it would have without one.
    ::raise(signal);
}

}  // namespace

InterruptCleanup::InterruptCleanup() {
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        ::sigaction(kSignals[i], &action, &g_earlier[i]);
    }
}

InterruptCleanup::~InterruptCleanup() {
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        ::sigaction(kSignals[i], &g_earlier[i], nullptr);
    }
}

}  // namespace tx
