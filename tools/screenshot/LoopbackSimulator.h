#pragma once

#include "DeviceCore.h"
#include "Responder.h"
#include "SimServer.h"

#include <cstdint>
#include <thread>

namespace qx {

/// The simulated processor served on 127.0.0.1, at an ephemeral port, from a
/// thread of its own while the object lives: a picture of a window that only
/// an exchange with a processor opens takes it from this one. It answers each
/// FIR coefficient block after a second, so the state load's progress window,
/// which shows once the first block is in, stays at its start for the picture.
class LoopbackSimulator
{
public:
    LoopbackSimulator();
    ~LoopbackSimulator();
    LoopbackSimulator(const LoopbackSimulator&) = delete;
    LoopbackSimulator& operator=(const LoopbackSimulator&) = delete;

    std::uint16_t port() const { return port_; }

private:
    sim::DeviceCore core_;
    sim::Responder responder_;
    sim::SimServer server_{responder_};
    std::uint16_t port_ = 0;
    std::thread thread_;
};

} // namespace qx
