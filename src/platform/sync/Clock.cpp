/*
 * Supplies the time source that waits are measured against. The system clock reads the steady
 * clock in milliseconds, turns a clock wait straight into real milliseconds and ignores advance
 * listeners. ManualClock moves forward by advance and then calls each listener it holds.
 */
#include "platform/sync/Clock.h"

#include <algorithm>
#include <chrono>
#include <climits>

namespace qx {
namespace {

class SteadyClock final : public Clock
{
public:
    std::int64_t nowMs() const override
    {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
};

} // namespace

int Clock::realWaitMs(std::int64_t clockMs) const
{
    // A negative wait becomes 0 and one past INT_MAX is cut to INT_MAX, e.g. 3000000000 gives
    // 2147483647.
    return static_cast<int>(std::clamp<std::int64_t>(clockMs, 0, INT_MAX));
}

std::size_t Clock::addAdvanceListener(std::function<void()>)
{
    return 0;
}

void Clock::removeAdvanceListener(std::size_t) {}

Clock& Clock::system()
{
    // Never destroyed: threads wait on it until the process ends, also while
    // exit() destroys the static objects.
    static SteadyClock* const clock = new SteadyClock;
    return *clock;
}

void ManualClock::advance(std::int64_t ms)
{
    now_ += ms;
    std::lock_guard lock(mutex_);
    for (auto& [id, listener] : listeners_)
        listener();
}

int ManualClock::realWaitMs(std::int64_t clockMs) const
{
    return clockMs <= 0 ? 0 : -1;
}

std::size_t ManualClock::addAdvanceListener(std::function<void()> listener)
{
    std::lock_guard lock(mutex_);
    const std::size_t id = nextId_++;
    listeners_.emplace(id, std::move(listener));
    return id;
}

void ManualClock::removeAdvanceListener(std::size_t id)
{
    std::lock_guard lock(mutex_);
    listeners_.erase(id);
}

} // namespace qx
