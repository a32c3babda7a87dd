#pragma once

#include <cstdint>
#include <mutex>

namespace qx::sim {

// What a transport of the simulated processor carried so far: the frames it
// took from the program, the answer bytes it gave back, and the answer bytes
// still owed (waiting out their delay). A frame's answers are owed from the
// moment the frame counts as taken.
struct Carried
{
    std::uint64_t framesTaken = 0;
    std::uint64_t bytesSent = 0;
    std::uint64_t bytesOwed = 0;
};

// The counts, kept by the transport's thread and read from any other.
class CarriedCounts
{
public:
    Carried Read() const
    {
        const std::lock_guard lock(mutex_);
        return carried_;
    }
    // A frame taken, and the answer bytes it is owed.
    void Took(std::uint64_t owed)
    {
        const std::lock_guard lock(mutex_);
        ++carried_.framesTaken;
        carried_.bytesOwed += owed;
    }
    // Owed bytes that went out (`sent` of them) or never will.
    void Settled(std::uint64_t owed, std::uint64_t sent)
    {
        const std::lock_guard lock(mutex_);
        carried_.bytesOwed -= owed;
        carried_.bytesSent += sent;
    }

private:
    mutable std::mutex mutex_;
    Carried carried_;
};

} // namespace qx::sim
