#pragma once
// A program run beside the one under test, as a second user of the same port or a simulated
// camera started and stopped as a user would: it starts at once under /bin/sh, and the test ends
// it, or waits for it. The shell command must `exec` the program, so that Pid() is the program's.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

extern char** environ;

namespace txtest {

class ChildProcess {
  public:
    explicit ChildProcess(const std::string& command) {
        std::string shell = "sh";
        std::string option = "-c";
        std::string text = command;
        char* argv[] = {shell.data(), option.data(), text.data(), nullptr};
        if (::posix_spawn(&pid_, "/bin/sh", nullptr, nullptr, argv, environ) != 0) {
            pid_ = -1;
        }
    }
    ~ChildProcess() { Stop(SIGKILL); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return pid_; }
    bool Running() const { return pid_ > 0 && !ended_; }

    // Its exit status; -1 when a signal ended it or it never started.
    int Wait() {
        if (pid_ <= 0) {
            return -1;
        }
        if (!ended_) {
            ::waitpid(pid_, &raw_, 0);
            ended_ = true;
        }
        return WIFEXITED(raw_) ? WEXITSTATUS(raw_) : -1;
    }

    // Sends `signal` and waits for the end.
    void Stop(int signal = SIGTERM) {
        if (Running()) {
            ::kill(pid_, signal);
            Wait();
        }
    }

  private:
    pid_t pid_ = -1;
    int raw_ = 0;
    bool ended_ = false;
};

}  // namespace txtest
