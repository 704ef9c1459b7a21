#include "app/qt/TerminationSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

#include "ui/qt/QtPlatform.h"

namespace tx {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The handler may only write to a descriptor; the event loop does the rest.
int g_signalPipe[2] = {-1, -1};

extern "C" void OnTerminationSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] auto written = ::write(g_signalPipe[1], &byte, 1);
    errno = saved;
}

void SetHandlers(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kSignals) {
        ::sigaction(signal, &action, nullptr);
    }
}

}  // namespace

TerminationSignals::TerminationSignals(QtPlatform& platform, QObject* parent)
    : QObject(parent), platform_(platform) {
    if (g_signalPipe[0] >= 0 || ::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    notifier_ = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::OnSignal);
    SetHandlers(OnTerminationSignal);
}

TerminationSignals::~TerminationSignals() {
    if (notifier_ == nullptr) {
        return;
    }
    SetHandlers(SIG_DFL);
    delete notifier_;
    for (int& end : g_signalPipe) {
        ::close(end);
        end = -1;
    }
}

void TerminationSignals::OnSignal() {
    char scratch[16];
    while (::read(g_signalPipe[0], scratch, sizeof scratch) > 0) {
    }
    // A second signal is not asked twice.
    SetHandlers(SIG_DFL);
    platform_.RequestTermination();
    // Ends every event loop that runs now (the main dialog's, a box's) and makes any later one
    // return at once, so that the end is not held up by a question nobody will answer.
    QCoreApplication::exit(0);
}

}  // namespace tx
