#include "platform/OffThreadCall.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/Platform.h"

namespace tx {
namespace {

// How often the waiting thread looks up from the wait: the window system's turns are spaced
// by the platform, this only bounds how late one can come.
constexpr auto kLookUp = std::chrono::milliseconds(10);

struct Job {
    std::function<void()> call;
    std::function<void()> orphaned;
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    bool abandoned = false;
};

void Run(const std::shared_ptr<Job>& job) {
    job->call();
    bool abandoned = false;
    {
        const std::lock_guard lock(job->mutex);
        job->done = true;
        abandoned = job->abandoned;
    }
    job->ended.notify_all();
    if (abandoned && job->orphaned) {
        job->orphaned();
    }
}

}  // namespace

bool CallOffThread(Platform& platform, std::function<void()> call, std::function<void()> orphaned) {
    auto job = std::make_shared<Job>();
    job->call = std::move(call);
    job->orphaned = std::move(orphaned);
    try {
        // Detached: a call abandoned at the end of the tool must not hold the end up.
        std::thread([job] { Run(job); }).detach();
    } catch (const std::system_error&) {
        job->call();
        return true;
    }
    std::unique_lock lock(job->mutex);
    while (!job->done) {
        job->ended.wait_for(lock, kLookUp);
        if (job->done) {
            break;
        }
        lock.unlock();
        platform.KeepWindowsAlive();
        const bool ending = platform.Ending();
        lock.lock();
        if (ending && !job->done) {
            job->abandoned = true;
            return false;
        }
    }
    return true;
}

}  // namespace tx
