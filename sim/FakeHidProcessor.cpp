/*
 * Simulates the processor as a HID device on a fake bus. The bus hands each output report to
 * OnOutputReport, which passes it to the HID endpoint under the mutex, counts the frame as taken
 * with the answer bytes it owes, and queues any answer with its due time. A delivery thread
 * started in the constructor waits for the front answer's due time, sends its input reports
 * outside the lock, settles the owed bytes and unplugs when the answer asks to. Answers leave in
 * queue order, so a later answer with a shorter delay still waits behind an earlier one.
 */
#include "FakeHidProcessor.h"

#include "Responder.h"
#include "codec/LCmd.h"
#include "codec/SharedConstants.h"
#include "platform/hid/FakeHidBus.h"

#include <algorithm>

namespace qx::sim {
namespace {
// 64-byte input and output reports without report ids, vendor-defined.
const std::vector<std::uint8_t> kReportDescriptor = {
    0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01,             // vendor page, application collection
    0x09, 0x02, 0x15, 0x00, 0x26, 0xFF, 0x00, 0x75, 0x08, // bytes 0..255
    0x95, 0x40, 0x81, 0x02,                               // 64 input bytes
    0x09, 0x03, 0x95, 0x40, 0x91, 0x02,                   // 64 output bytes
    0xC0};
constexpr std::size_t kReportBytes = 64;

// The bytes of the frame an input report carries, by its length byte.
std::uint64_t FrameBytes(const std::vector<std::uint8_t>& report)
{
    // A report too short to hold the length byte counts whole; otherwise a length byte of 10 gives
    // 10 + frame::kOverhead bytes, never more than the report holds.
    if (report.size() <= frame::kLengthOffset)
        return report.size();
    return std::min<std::size_t>(report.size(), report[frame::kLengthOffset] + frame::kOverhead);
}

hid::FakeDeviceProfile ProcessorProfile(std::string path)
{
    hid::FakeDeviceProfile profile;
    profile.vendorId = kProcessorVendorId;
    profile.productId = kProcessorProductId;
    profile.path = std::move(path);
    profile.reportDescriptor = kReportDescriptor;
    profile.product = L"QX-73B";
    return profile;
}
} // namespace

// The host writes the report id before the 64 bytes, so its output reports are 65 long.
FakeHidProcessor::FakeHidProcessor(hid::FakeHidBus& bus, Responder& responder, std::string path)
    : responder_(responder), endpoint_(responder, kReportBytes, kReportBytes + 1),
      device_(bus.plug(ProcessorProfile(std::move(path))))
{
    device_->setOutputHandler([this](std::vector<std::uint8_t> report) { OnOutputReport(std::move(report)); });
    delivery_ = std::jthread([this](std::stop_token stop) { Deliver(stop); });
}

FakeHidProcessor::~FakeHidProcessor()
{
    // Clearing the handler first keeps new reports from queueing answers while the thread stops,
    // and unplugging after the join means the thread sends nothing after the unplug.
    device_->setOutputHandler(nullptr);
    delivery_.request_stop();
    delivery_.join();
    device_->unplug();
}

void FakeHidProcessor::Unplug() { device_->unplug(); }

std::size_t FakeHidProcessor::ReportsWritten() const
{
    std::lock_guard lock(mutex_);
    return written_;
}

void FakeHidProcessor::OnOutputReport(std::vector<std::uint8_t> report)
{
    std::lock_guard lock(mutex_);
    ++written_;
    // The endpoint is only called under the mutex, so output reports reach it one at a time.
    HidEndpoint::Answer answer = endpoint_.WriteOutputReport(report);
    std::uint64_t owed = 0;
    for (const auto& input : answer.reports)
        owed += FrameBytes(input);
    carried_.Took(owed);
    // With no reports the owed count is 0, so skipping the queue leaves nothing owed.
    if (answer.reports.empty() && !answer.unplug)
        return;
    const auto due = std::chrono::steady_clock::now() + std::chrono::milliseconds(answer.delayMs);
    pending_.push_back({due, std::move(answer)});
    wake_.notify_all();
}

void FakeHidProcessor::Deliver(std::stop_token stop)
{
    std::unique_lock lock(mutex_);
    while (!stop.stop_requested()) {
        if (pending_.empty()) {
            wake_.wait(lock, stop, [this] { return !pending_.empty(); });
            continue;
        }
        const auto due = pending_.front().due;
        // The predicate is never true, so this wait ends only at the due time or on a stop
        // request; the time check sends a stop back to the loop test instead of delivering early.
        if (wake_.wait_until(lock, stop, due, [] { return false; }) || std::chrono::steady_clock::now() < due)
            continue;
        Delivery next = std::move(pending_.front());
        pending_.pop_front();
        // The lock is released while sending so OnOutputReport can queue new answers meanwhile.
        lock.unlock();
        for (auto& report : next.answer.reports) {
            const std::uint64_t bytes = FrameBytes(report);
            device_->sendInputReport(std::move(report));
            carried_.Settled(bytes, bytes);
        }
        if (next.answer.unplug)
            device_->unplug();
        lock.lock();
    }
}
} // namespace qx::sim
