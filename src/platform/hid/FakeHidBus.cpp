/*
 * An in-memory HID backend for tests and simulators. FakeHidBus holds the plugged devices by
 * shared_ptr and hands out a FakeConnection from open. Each connection that can read registers its
 * own Reader with the device, and sendInputReport copies every report into each registered
 * reader's queue and wakes it. A device's mutex guards its state, and the bus mutex guards the
 * device and watch lists. No code here takes the bus lock while holding a device lock. Watch
 * callbacks are copied out under the bus lock and run after it is released, on the thread that
 * plugged or unplugged.
 */
#include "platform/hid/FakeHidBus.h"

#include <algorithm>
#include <cerrno>
#include <deque>
#include <utility>

namespace qx::hid {

// One reading connection's state: the reports queued for it in arrival order, a flag that
// cancelRead sets, and the condition its read waits on under the device mutex.
struct FakeHidDevice::Reader
{
    std::deque<std::vector<std::uint8_t>> queue;
    bool cancelled = false;
    // This is condition_variable_any because the waits in read also end on a stop_token.
    std::condition_variable_any wake;
};

class FakeConnection final : public Connection
{
public:
    // Registers the reader under the device lock, so a report sent right after open already
    // reaches it. opened_ counts every FakeConnection, including write-only ones, but query
    // connections are made elsewhere and are not counted.
    FakeConnection(std::shared_ptr<FakeHidDevice> device, Access access)
        : device_(std::move(device)), access_(access)
    {
        std::lock_guard lock(device_->mutex_);
        if (canRead())
            device_->readers_.push_back(&reader_);
        ++device_->openNow_;
        ++device_->opened_;
    }

    // Unregisters under the lock, so sendInputReport never reaches a destroyed reader. erase does
    // nothing for a connection that never registered.
    ~FakeConnection() override
    {
        std::lock_guard lock(device_->mutex_);
        std::erase(device_->readers_, &reader_);
        --device_->openNow_;
    }

    // The handler is copied under the lock and called after the lock is released, so a handler
    // that calls device methods such as sendInputReport does not block on the device mutex. The
    // full size is reported as written whether or not a handler is set.
    IoResult write(std::span<const std::uint8_t> report) override
    {
        if (access_ == Access::Read)
            return IoResult::failed(EBADF);
        FakeHidDevice::OutputHandler output;
        {
            std::lock_guard lock(device_->mutex_);
            if (!device_->pluggedIn_)
                return IoResult::failed(ENODEV);
            output = device_->output_;
        }
        if (output)
            output(std::vector<std::uint8_t>(report.begin(), report.end()));
        return {static_cast<std::ptrdiff_t>(report.size()), 0};
    }

    // A negative timeout waits with no limit. After waking, the order of outcomes is: an injected
    // failure, then a queued report, then an unplug error, and otherwise 0 bytes (cancel, timeout
    // or stop). A report longer than the buffer is cut to fit and the rest is lost: a 9-byte
    // report read into a 4-byte buffer returns 4.
    IoResult read(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout, std::stop_token stop) override
    {
        if (!canRead())
            return IoResult::failed(EBADF);
        std::unique_lock lock(device_->mutex_);
        auto ready = [&] {
            return !reader_.queue.empty() || !device_->pluggedIn_ || reader_.cancelled ||
                   device_->readFailuresLeft_ > 0;
        };
        if (timeout.count() < 0)
            reader_.wake.wait(lock, stop, ready);
        else
            reader_.wake.wait_for(lock, stop, timeout, ready);
        // The failure count lives on the device, so whichever connection reads next uses one
        // failure up, one per read.
        if (device_->readFailuresLeft_ > 0) {
            --device_->readFailuresLeft_;
            return IoResult::failed(device_->readFailure_);
        }
        if (!reader_.queue.empty()) {
            const std::vector<std::uint8_t> report = std::move(reader_.queue.front());
            reader_.queue.pop_front();
            const std::size_t n = std::min(report.size(), buffer.size());
            std::copy_n(report.begin(), n, buffer.begin());
            return {static_cast<std::ptrdiff_t>(n), 0};
        }
        if (!device_->pluggedIn_)
            return IoResult::failed(ENODEV);
        // The flag clears only on this empty return, so a cancel made while no read waits makes
        // the next read return 0 at once.
        reader_.cancelled = false;
        return {0, 0};
    }

    void cancelRead() override
    {
        std::lock_guard lock(device_->mutex_);
        reader_.cancelled = true;
        reader_.wake.notify_all();
    }

    // Drops only this connection's queued reports and returns false once the device is unplugged.
    bool flush() override
    {
        std::lock_guard lock(device_->mutex_);
        reader_.queue.clear();
        return device_->pluggedIn_;
    }

    // report[0] selects the stored report. That report, id byte included, is copied up to the
    // caller's size, and an unknown id gives EPIPE.
    IoResult getFeature(std::span<std::uint8_t> report) override
    {
        if (report.empty())
            return IoResult::failed(EINVAL);
        std::lock_guard lock(device_->mutex_);
        if (!device_->pluggedIn_)
            return IoResult::failed(ENODEV);
        const auto found = device_->features_.find(report[0]);
        if (found == device_->features_.end())
            return IoResult::failed(EPIPE);
        const std::size_t n = std::min(found->second.size(), report.size());
        std::copy_n(found->second.begin(), n, report.begin());
        return {static_cast<std::ptrdiff_t>(n), 0};
    }

    // Stores the whole report, id byte included, under report[0] and replaces any earlier one, so
    // featureReport and getFeature return it afterwards.
    IoResult setFeature(std::span<const std::uint8_t> report) override
    {
        if (report.empty())
            return IoResult::failed(EINVAL);
        std::lock_guard lock(device_->mutex_);
        if (!device_->pluggedIn_)
            return IoResult::failed(ENODEV);
        device_->features_[report[0]].assign(report.begin(), report.end());
        return {static_cast<std::ptrdiff_t>(report.size()), 0};
    }

    IoResult getInputReport(std::span<std::uint8_t>) override { return IoResult::failed(EPIPE); }
    // Goes through write, so the output handler sees output reports exactly as it sees written
    // ones.
    IoResult setOutputReport(std::span<const std::uint8_t> report) override { return write(report); }

    // An empty descriptor in the profile counts as none; text() applies the same rule to the
    // strings.
    std::optional<std::vector<std::uint8_t>> reportDescriptor() override
    {
        if (device_->profile_.reportDescriptor.empty())
            return std::nullopt;
        return device_->profile_.reportDescriptor;
    }
    std::optional<std::wstring> manufacturer() override { return text(device_->profile_.manufacturer); }
    std::optional<std::wstring> product() override { return text(device_->profile_.product); }
    std::optional<std::wstring> serialNumber() override { return text(device_->profile_.serialNumber); }
    std::optional<std::wstring> indexedString(int index) override
    {
        const auto found = device_->profile_.indexedStrings.find(index);
        if (found == device_->profile_.indexedStrings.end())
            return std::nullopt;
        return found->second;
    }

private:
    bool canRead() const { return access_ == Access::ReadWrite || access_ == Access::Read; }
    static std::optional<std::wstring> text(const std::wstring& s)
    {
        if (s.empty())
            return std::nullopt;
        return s;
    }

    std::shared_ptr<FakeHidDevice> device_;
    Access access_;
    FakeHidDevice::Reader reader_;
};

FakeHidDevice::FakeHidDevice(FakeHidBus& bus, FakeDeviceProfile profile, std::string instanceKey)
    : bus_(bus), profile_(std::move(profile)), instanceKey_(std::move(instanceKey))
{
}

void FakeHidDevice::setOutputHandler(OutputHandler handler)
{
    std::lock_guard lock(mutex_);
    output_ = std::move(handler);
}

// Each reader gets its own copy. Reports sent while the device is unplugged, or while no reader is
// registered, are dropped and not kept for later connections.
void FakeHidDevice::sendInputReport(std::vector<std::uint8_t> report)
{
    std::lock_guard lock(mutex_);
    if (!pluggedIn_)
        return;
    for (Reader* reader : readers_) {
        reader->queue.push_back(report);
        reader->wake.notify_all();
    }
}

// An empty report has no id byte and is ignored.
void FakeHidDevice::setFeatureReport(std::vector<std::uint8_t> report)
{
    if (report.empty())
        return;
    std::lock_guard lock(mutex_);
    features_[report[0]] = std::move(report);
}

std::vector<std::uint8_t> FakeHidDevice::featureReport(std::uint8_t reportId) const
{
    std::lock_guard lock(mutex_);
    const auto found = features_.find(reportId);
    return found == features_.end() ? std::vector<std::uint8_t>{} : found->second;
}

// Wakes every waiting reader, so a blocked read returns the failure at once. A count of 0 or less
// injects nothing, because read checks for a count above 0.
void FakeHidDevice::failReads(int error, int count)
{
    std::lock_guard lock(mutex_);
    readFailure_ = error;
    readFailuresLeft_ = count;
    for (Reader* reader : readers_)
        reader->wake.notify_all();
}

// Marks the device unplugged and wakes its readers under the device lock. It then drops the bus's
// reference under the bus lock and notifies watchers after both locks are released. A second call
// returns early, so watchers hear of each unplug only once. Connections keep the device alive
// through their own shared_ptr.
void FakeHidDevice::unplug()
{
    {
        std::lock_guard lock(mutex_);
        if (!pluggedIn_)
            return;
        pluggedIn_ = false;
        for (Reader* reader : readers_)
            reader->wake.notify_all();
    }
    {
        std::lock_guard lock(bus_.mutex_);
        std::erase_if(bus_.devices_, [this](const auto& d) { return d.get() == this; });
    }
    bus_.notify();
}

bool FakeHidDevice::pluggedIn() const
{
    std::lock_guard lock(mutex_);
    return pluggedIn_;
}

std::size_t FakeHidDevice::openConnections() const
{
    std::lock_guard lock(mutex_);
    return openNow_;
}

std::size_t FakeHidDevice::connectionsOpened() const
{
    std::lock_guard lock(mutex_);
    return opened_;
}

// A count of 0 stops refusing. A negative count never runs down, because open decrements only
// positive counts.
void FakeHidDevice::refuseOpens(int error, int count, bool mayRetry)
{
    std::lock_guard lock(mutex_);
    refusalError_ = error;
    refusalsLeft_ = count;
    refusalMayRetry_ = mayRetry;
}

std::size_t FakeHidDevice::openAttempts() const
{
    std::lock_guard lock(mutex_);
    return attempts_;
}

// Removes itself from the bus when destroyed, so the bus must outlive every watch it hands out.
class FakeHidBus::Watch final : public ChangeWatch
{
public:
    Watch(FakeHidBus& bus, std::function<void()> changed) : bus_(bus), changed_(std::move(changed)) {}
    ~Watch() override { bus_.removeWatch(this); }
    const std::function<void()>& changed() const { return changed_; }

private:
    FakeHidBus& bus_;
    std::function<void()> changed_;
};

FakeHidBus::FakeHidBus() = default;

FakeHidBus::~FakeHidBus() = default;

// The instance key numbers each plug from 1 ("fake:1", "fake:2", …) and never reuses a number, so
// a device plugged in again gets a new key.
std::shared_ptr<FakeHidDevice> FakeHidBus::plug(FakeDeviceProfile profile)
{
    std::shared_ptr<FakeHidDevice> device;
    {
        std::lock_guard lock(mutex_);
        ++plugCount_;
        // make_shared cannot reach the private constructor, so the device is built with new.
        device.reset(new FakeHidDevice(*this, std::move(profile), "fake:" + std::to_string(plugCount_)));
        devices_.push_back(device);
    }
    notify();
    return device;
}

void FakeHidBus::setAvailable(bool available)
{
    std::lock_guard lock(mutex_);
    available_ = available;
}

std::vector<long long> FakeHidBus::sleeps() const
{
    std::lock_guard lock(mutex_);
    return sleeps_;
}

bool FakeHidBus::available() const
{
    std::lock_guard lock(mutex_);
    return available_;
}

// enumerate calls this with the bus lock held, and it takes only the device lock inside. A pending
// refusal with EACCES or EPERM clears readWriteAccess, as open would refuse; EBUSY or ENODEV
// refusals leave it set.
DeviceInfo FakeHidBus::infoOf(const FakeHidDevice& device)
{
    const FakeDeviceProfile& profile = device.profile();
    DeviceInfo info;
    info.path = profile.path;
    info.instanceKey = device.instanceKey_;
    info.identified = true;
    info.vendorId = profile.vendorId;
    info.productId = profile.productId;
    info.versionNumber = profile.versionNumber;
    {
        std::lock_guard lock(device.mutex_);
        const bool refused = device.refusalsLeft_ != 0 && (device.refusalError_ == EACCES || device.refusalError_ == EPERM);
        info.readWriteAccess = profile.readWriteAccess && !refused;
    }
    info.manufacturer = profile.manufacturer;
    info.product = profile.product;
    info.serialNumber = profile.serialNumber;
    info.reportDescriptor = profile.reportDescriptor;
    info.properties.subsystem = "hid";
    info.properties.busType = "USB";
    return info;
}

std::vector<DeviceInfo> FakeHidBus::enumerate()
{
    std::lock_guard lock(mutex_);
    std::vector<DeviceInfo> infos;
    if (!available_)
        return infos;
    for (const auto& device : devices_)
        infos.push_back(infoOf(*device));
    return infos;
}

// Returns the first device with that path; paths are meant to be unique among plugged devices.
std::shared_ptr<FakeHidDevice> FakeHidBus::find(const std::string& path) const
{
    std::lock_guard lock(mutex_);
    for (const auto& device : devices_)
        if (device->profile().path == path)
            return device;
    return nullptr;
}

// Checks run in this order: an unknown path gives ENOENT; Query builds a query connection without
// touching counters or refusals; a ReadWrite open is counted as an attempt; a pending refusal
// fails the open and uses one up; and only then does a profile without read-write access give
// EACCES. Example: refuseOpens(EACCES, 2, true) fails the next two opens with mayRetry set, and
// the third succeeds.
OpenResult FakeHidBus::open(const std::string& path, Access access)
{
    OpenResult result;
    const std::shared_ptr<FakeHidDevice> device = find(path);
    if (!device) {
        result.error = {ENOENT, path + ": no such device", false};
        return result;
    }
    if (access == Access::Query) {
        result.connection = makeQueryConnection(infoOf(*device));
        return result;
    }
    {
        std::lock_guard lock(device->mutex_);
        if (access == Access::ReadWrite)
            ++device->attempts_;
        if (device->refusalsLeft_ != 0) {
            if (device->refusalsLeft_ > 0)
                --device->refusalsLeft_;
            result.error = {device->refusalError_, path + ": refused", device->refusalMayRetry_};
            return result;
        }
    }
    if (!device->profile().readWriteAccess) {
        result.error = {EACCES, path + ": permission denied", false};
        return result;
    }
    result.connection = std::make_shared<FakeConnection>(device, access);
    return result;
}

// The watch is registered before it is returned, so every change from then on reaches it.
std::unique_ptr<ChangeWatch> FakeHidBus::watchChanges(std::function<void()> changed)
{
    auto watch = std::make_unique<Watch>(*this, std::move(changed));
    std::lock_guard lock(mutex_);
    watches_.push_back(watch.get());
    return watch;
}

void FakeHidBus::removeWatch(Watch* watch)
{
    std::lock_guard lock(mutex_);
    std::erase(watches_, watch);
}

void FakeHidBus::notify()
{
    std::vector<std::function<void()>> callbacks;
    {
        std::lock_guard lock(mutex_);
        for (Watch* watch : watches_)
            callbacks.push_back(watch->changed());
    }
    for (const auto& callback : callbacks)
        callback();
}

// Records the slice before delegating to Backend::sleep and returns that call's result.
bool FakeHidBus::sleep(std::chrono::milliseconds slice, std::stop_token stop)
{
    {
        std::lock_guard lock(mutex_);
        sleeps_.push_back(slice.count());
    }
    return Backend::sleep(slice, std::move(stop));
}

} // namespace qx::hid
