// Waiting for the keys where the X event barrier (XEventsHandled.h) fails:
// another client holds the X server grabbed, as a window manager does while
// it handles a window, so the program's message to itself waits in the
// server and does not come back. holdsTheKeys then says no and fails the
// test, once per test however often it is asked, and once the server serves
// the program again the window holds the keys as before.
//
// Needs an X server: offscreen the cases are skipped; wm.event_barrier runs
// them under a window manager.

#include "QtTestEnvironment.h"
#include "WindowManagerRequests.h"
#include "WindowSystemInput.h"

#include <QWidget>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace {

const auto* const kEnvironment = qx::test::QtTestEnvironment::add("qx_test_support_tests", {});

// The barrier's limit in these cases, short as the server stays grabbed.
constexpr int kBarrierLimitMs = 300;

// Another client holding the X server grabbed: the server serves no other
// client's requests until the grab ends, with this object, or at `limit`
// by a watchdog thread, so that a round trip the program makes meanwhile
// (the focus read, were the barrier's failure ignored) cannot hang the test.
class ServerGrabbed
{
public:
    explicit ServerGrabbed(std::chrono::milliseconds limit)
    {
        xcb_grab_server(observer_.connection());
        observer_.roundTrip();
        watchdog_ = std::thread([this, limit] {
            std::unique_lock lock(mutex_);
            ended_.wait_for(lock, limit, [this] { return done_; });
            xcb_ungrab_server(observer_.connection());
            xcb_flush(observer_.connection());
        });
    }
    ~ServerGrabbed()
    {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        ended_.notify_one();
        watchdog_.join();
        observer_.roundTrip();
    }
    ServerGrabbed(const ServerGrabbed&) = delete;
    ServerGrabbed& operator=(const ServerGrabbed&) = delete;

private:
    qx::test::X11Observer observer_;
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    std::thread watchdog_;
};

class HoldsTheKeys : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (qx::x11Connection() == nullptr)
            GTEST_SKIP() << "the event barrier is the X server's";
        window_.setWindowTitle("Holds the keys");
        window_.resize(240, 120);
        window_.show();
        window_.activateWindow();
        ASSERT_TRUE(holdsTheKeys()) << "the window holds the keys before the server is grabbed";
    }

    bool holdsTheKeys()
    {
        return qx::test::inputArrives([this] { return qx::test::holdsTheKeys(&window_); });
    }

    // holdsTheKeys asked `times` while the server is grabbed; each says no.
    void askWhileTheServerIsGrabbed(int times)
    {
        const ServerGrabbed grab(std::chrono::seconds(5));
        for (int ask = 1; ask <= times; ++ask)
            EXPECT_FALSE(qx::test::holdsTheKeys(&window_, kBarrierLimitMs)) << "asked time " << ask;
    }

    static std::string barrierFailure()
    {
        return "within " + std::to_string(kBarrierLimitMs) +
               " ms: the program's message to itself (XEventsHandled.h) did not come back";
    }

    QWidget window_;
};

TEST_F(HoldsTheKeys, FailsTheTestOnceWhenTheEventBarrierDoesNotComeBack)
{
    EXPECT_NONFATAL_FAILURE(askWhileTheServerIsGrabbed(3), barrierFailure());
    EXPECT_TRUE(holdsTheKeys()) << "the window holds the keys once the server serves the program again";
}

// The failure is reported once per test, not once per program: the test
// after the one above is failed again.
TEST_F(HoldsTheKeys, FailsTheNextTestAgain)
{
    EXPECT_NONFATAL_FAILURE(askWhileTheServerIsGrabbed(1), barrierFailure());
    EXPECT_TRUE(holdsTheKeys()) << "the window holds the keys once the server serves the program again";
}

} // namespace
