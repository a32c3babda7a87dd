#pragma once
// The window manager paused for a while, as a busy desktop's lags behind:
// the run under a window manager names its process (QX_WINDOW_MANAGER_PID),
// which is stopped while this object lives, for at most `limit`. A manager
// stopped while it holds the X server grabbed would stall every other client,
// the program's round trips included: it is let run and stopped anew until
// the server answers, and should that fail, a watchdog thread lets it run
// again at the limit, so the test goes on rather than hanging. The test then
// fails, as it did not run against a lagging manager all through: the
// failure is reported as the pause ends, on the test's thread.

#include "PumpUntil.h"
#include "WindowManagerRequests.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>

#include <signal.h>
#include <sys/types.h>

namespace qx::test {

// Whether the process is in the stopped state (by SIGSTOP); false when it is
// running or gone.
inline bool processStopped(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    const std::string line((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto state = line.rfind(") ");
    return state != std::string::npos && line.size() > state + 2 && line[state + 2] == 'T';
}

class PausedWindowManager
{
public:
    explicit PausedWindowManager(std::chrono::milliseconds limit = std::chrono::seconds(10)) : limit_(limit)
    {
        if (const char* pid = std::getenv("QX_WINDOW_MANAGER_PID"))
            pid_ = std::atoi(pid);
        if (pid_ > 0 && !stop())
            pid_ = 0;
        if (pid_ > 0)
            watchdog_ = std::thread([this, limit, pid = pid_] {
                std::unique_lock lock(mutex_);
                if (!resumed_.wait_for(lock, limit, [this] { return done_; })) {
                    std::fprintf(stderr, "the window manager let run again at the limit\n");
                    resumedByWatchdog_ = true;
                    ::kill(pid, SIGCONT);
                }
            });
    }
    ~PausedWindowManager() { resume(); }
    PausedWindowManager(const PausedWindowManager&) = delete;
    PausedWindowManager& operator=(const PausedWindowManager&) = delete;

    static bool available() { return std::getenv("QX_WINDOW_MANAGER_PID") != nullptr; }
    bool paused() const { return pid_ > 0; }
    // Whether the watchdog let the manager run at the limit.
    bool resumedByWatchdog() const { return resumedByWatchdog_; }

    void resume()
    {
        if (watchdog_.joinable()) {
            {
                std::lock_guard lock(mutex_);
                done_ = true;
            }
            resumed_.notify_one();
            watchdog_.join();
            if (resumedByWatchdog_)
                ADD_FAILURE() << "the window manager was let run again at the limit (" << limit_.count()
                              << " ms) while the test still meant it paused: the test did not run against a "
                                 "lagging manager all through";
        }
        if (pid_ > 0)
            ::kill(pid_, SIGCONT);
        pid_ = 0;
    }

private:
    // Stops the manager where the X server still serves other clients: one
    // stopped while it holds the server grabbed (a moment in its handling of
    // a window) is let run again at once and stopped anew. False when the
    // manager cannot be stopped; after a few tries it stays stopped as it is.
    bool stop()
    {
        X11Observer observer;
        for (int attempt = 0; attempt < 5; ++attempt) {
            if (::kill(pid_, SIGSTOP) != 0)
                return false;
            // A request to grab the server that the manager wrote just before
            // it stopped may still wait in its connection, and the server may
            // serve the observer first: the server is asked once the manager
            // is stopped, and again a moment later.
            stopped();
            if (!observer.connected())
                return true;
            if (observer.answersWithin(std::chrono::milliseconds(500))) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                if (observer.answersWithin(std::chrono::milliseconds(500)))
                    return true;
            }
            std::fprintf(stderr, "the window manager stopped while it held the X server; stopped anew\n");
            ::kill(pid_, SIGCONT);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    // Waits, up to 1 s, until the manager's process is in the stopped state.
    void stopped() const
    {
        for (int tries = 0; tries < 200 && !processStopped(pid_); ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    std::chrono::milliseconds limit_;
    pid_t pid_ = 0;
    std::atomic<bool> resumedByWatchdog_ = false;
    std::mutex mutex_;
    std::condition_variable resumed_;
    bool done_ = false;
    std::thread watchdog_;
};

// Waits until the window manager has handled every request made before this
// call: a window mapped now from a second connection is framed and mapped by
// the manager only after what came before it. The program's events are
// handled meanwhile.
inline bool windowManagerCaughtUp(std::chrono::milliseconds limit = std::chrono::seconds(10))
{
    X11Observer observer;
    if (!observer.connected())
        return false;
    xcb_connection_t* x11 = observer.connection();
    const xcb_window_t probe = xcb_generate_id(x11);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x11)).data;
    xcb_create_window(x11, XCB_COPY_FROM_PARENT, probe, screen->root, 0, 0, 10, 10, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    observer.watch(probe, XCB_EVENT_MASK_STRUCTURE_NOTIFY);
    xcb_map_window(x11, probe);
    bool mapped = false;
    const bool caughtUp = pumpUntil(
        [&] {
            for (const auto& event : observer.takeEvents())
                mapped = mapped || (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
            return mapped;
        },
        "the window manager done with the requests before", limit);
    xcb_destroy_window(x11, probe);
    xcb_flush(x11);
    return caughtUp;
}

} // namespace qx::test
