/*
 * One thread, started by the first call armed, sleeps until there is a cut to watch and then until
 * its deadline. A set cut_ marks a watched call. The mutex guards the cut, deadline and flags
 * shared with the calling thread.
 */
#include "platform/db/CallWatchdog.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform::db::detail {
namespace {

class Watchdog {
public:
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        // Joined with the mutex free, since watch() must retake it to see stopping_.
        if (thread_.joinable()) thread_.join();
    }
    void arm(std::function<void()> cut, std::chrono::seconds limit) {
        std::lock_guard lock(mutex_);
        if (!thread_.joinable()) thread_ = std::thread([this] { watch(); });
        cut_ = std::move(cut);
        deadline_ = std::chrono::steady_clock::now() + limit;
        expired_ = false;
        changed_.notify_all();
    }
    bool disarm() {
        std::lock_guard lock(mutex_);
        cut_ = nullptr;
        changed_.notify_all();
        return expired_;
    }

private:
    void watch() {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            // After a timeout the clock is read again, because a new call may have moved deadline_
            // meanwhile.
            if (!cut_) {
                changed_.wait(lock);
            } else if (changed_.wait_until(lock, deadline_) == std::cv_status::timeout && cut_ &&
                       std::chrono::steady_clock::now() >= deadline_) {
                // Runs with the mutex held, so disarm() waits for it to finish; a cut that itself
                // armed or disarmed would deadlock.
                cut_();
                expired_ = true;
                cut_ = nullptr;
            }
        }
    }
    std::mutex mutex_;
    std::condition_variable changed_;
    std::thread thread_;
    std::function<void()> cut_;
    std::chrono::steady_clock::time_point deadline_;
    bool expired_ = false;
    bool stopping_ = false;
} watchdog;

}  // namespace

void armWatchdog(std::function<void()> cut, std::chrono::seconds limit) { watchdog.arm(std::move(cut), limit); }

bool disarmWatchdog() { return watchdog.disarm(); }

}  // namespace platform::db::detail
