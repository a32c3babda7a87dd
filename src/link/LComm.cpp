/*
 * Serial-port link on top of LinkWorker. Open checks the speed, opens and configures the port,
 * purges it and starts the worker watching the port's descriptor. The worker then calls TakeInput
 * when input is signalled and WriteFrame to write each frame. OnHandedOver passes each handed-over
 * frame to the send trace, when one is set.
 */
#include "link/LComm.h"

#include <array>
#include <span>

LComm::LComm(qx::MessageTarget& owner, qx::Clock& clock) : LinkWorker(owner, clock, 0) {}

LComm::~LComm()
{
    Shutdown();
}

bool LComm::Open(const std::string& port, int baudRate, int dataBits, int parity, int stopBits)
{
    openFailure_ = {};
    if (baudRate < kMinBaud || baudRate > kMaxBaud) {
        openError_ = "speed out of range";
        return false;
    }
    if (IsOpen() || port_.isOpen()) {
        openError_ = "already open";
        return false;
    }
    // A failed open or configure records the port, the port's error code and its retry hint, then
    // closes whatever did open.
    if (!port_.open(port) || !port_.configure({baudRate, dataBits, parity, stopBits})) {
        openError_ = port_.error();
        openFailure_ = {port, port_.errorCode(), port_.mayRetry(), false};
        ClosePort();
        return false;
    }
    port_.purge();
    if (!StartWorker(port_.fd())) {
        openError_ = "cannot start the worker";
        ClosePort();
        return false;
    }
    openError_.clear();
    return true;
}

void LComm::Close()
{
    LinkWorker::Close();
    // LinkWorker::Close returns with the worker still running when it does not end in time; the
    // port stays open for that worker until the link no longer reports open.
    if (!IsOpen())
        ClosePort();
}

void LComm::ClosePort()
{
    port_.purge();
    port_.close();
}

bool LComm::TakeInput()
{
    std::array<std::uint8_t, 256> buffer{};
    for (;;) {
        const auto got = port_.read(buffer);
        // A failed read returns false, which the worker reports as error 1 before it ends.
        if (!got)
            return false;
        if (*got == 0)
            return true;
        // TakeBytes can take fewer bytes than it is given (OnBytes may stop at the byte that
        // completes a frame), so the rest is fed again until none is left or a stop is asked.
        for (std::span<const std::uint8_t> rest(buffer.data(), *got); !rest.empty() && !StopRequested();)
            rest = rest.subspan(TakeBytes(rest));
        if (StopRequested())
            return true;
    }
}

void LComm::OnHandedOver(std::span<const std::uint8_t> frame)
{
    if (sendTrace_)
        sendTrace_(frame);
}

bool LComm::WriteFrame(std::span<const std::uint8_t> frame)
{
    return port_.writeAll(frame);
}
