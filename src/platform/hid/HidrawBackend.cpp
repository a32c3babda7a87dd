/*
 * A Linux HID backend that describes hidraw nodes through libudev and sysfs and moves reports
 * through hidapi. Both enumerate and open rely on describe, which reads a node's ids, names and
 * report descriptor without opening it. open opens for transfers only nodes whose vendor and
 * product pair is in the openable list. It uses hid_open_path plus a second raw descriptor for
 * ioctls. Change watching uses a udev netlink monitor on its own thread when the udev control
 * socket exists, and otherwise a thread that re-enumerates on an interval and compares instance
 * keys.
 */
#include "platform/hid/HidrawBackend.h"

#include <hidapi.h>
#include <libudev.h>
#include <linux/hidraw.h>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <thread>

namespace qx::hid {

namespace {

// Device strings come from sysfs in UTF-8; the device classes hold wide text.
std::wstring fromUtf8(const char* text)
{
    // The lead byte sets how many continuation bytes follow (1 to 3), and a sequence cut short
    // becomes '?'. Example: 0xC3 0xA9 masks the lead with 0x3F>>1 = 0x1F to get 0x03, and
    // (0x03<<6)|0x29 gives 0xE9. A stray continuation byte is kept as its own value.
    std::wstring out;
    if (!text)
        return out;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        std::uint32_t c = *p++;
        int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (more)
            c &= 0x3F >> more;
        for (; more > 0 && (*p & 0xC0) == 0x80; --more)
            c = (c << 6) | (*p++ & 0x3F);
        out.push_back(more ? L'?' : static_cast<wchar_t>(c));
    }
    return out;
}

std::string textOf(const char* text)
{
    return text ? std::string(text) : std::string();
}

std::vector<std::uint8_t> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Maps the bus field of HID_ID to a name. Other values come out as four hex digits, so 0x1F gives
// "001F".
std::string busName(unsigned bus)
{
    switch (bus) {
    case 0x03: return "USB";
    case 0x05: return "Bluetooth";
    case 0x18: return "I2C";
    case 0x06: return "Virtual";
    default: {
        char text[16];
        std::snprintf(text, sizeof text, "%04X", bus);
        return text;
    }
    }
}

// Owns a udev context for one scope. context is null when udev_new fails, and every caller checks
// for that.
struct UdevContext
{
    udev* context = udev_new();
    ~UdevContext()
    {
        if (context)
            udev_unref(context);
    }
};

struct UdevDevice
{
    udev_device* device = nullptr;
    ~UdevDevice()
    {
        if (device)
            udev_device_unref(device);
    }
};

// Describes one hidraw node from udev and sysfs; opens nothing.
std::optional<DeviceInfo> describe(udev_device* raw, const HidrawBackend& backend)
{
    // The node must have a parent in the hid subsystem. That parent's syspath becomes instanceKey
    // and also locates report_descriptor in sysfs. HID_ID is read as hex bus:vendor:product, and
    // the device is identified only if all three fields parse; for example
    // "0003:00001234:00005678" gives bus 3, vendor 0x1234 and product 0x5678.
    const char* node = udev_device_get_devnode(raw);
    udev_device* hid = udev_device_get_parent_with_subsystem_devtype(raw, "hid", nullptr);
    if (!node || !hid)
        return std::nullopt;
    DeviceInfo info;
    info.path = node;
    info.instanceKey = textOf(udev_device_get_syspath(hid));
    unsigned bus = 0, vendor = 0, product = 0;
    if (std::sscanf(textOf(udev_device_get_property_value(hid, "HID_ID")).c_str(), "%x:%x:%x", &bus, &vendor,
                    &product) == 3) {
        info.identified = true;
        info.vendorId = static_cast<std::uint16_t>(vendor);
        info.productId = static_cast<std::uint16_t>(product);
    }
    DeviceProperties& p = info.properties;
    p.subsystem = textOf(udev_device_get_subsystem(hid));
    p.driver = textOf(udev_device_get_driver(hid));
    p.name = textOf(udev_device_get_property_value(hid, "HID_NAME"));
    p.phys = textOf(udev_device_get_property_value(hid, "HID_PHYS"));
    p.uniq = textOf(udev_device_get_property_value(hid, "HID_UNIQ"));
    p.modalias = textOf(udev_device_get_property_value(hid, "MODALIAS"));
    p.busType = busName(bus);
    // When the sysfs file cannot be read, the stream yields nothing and the descriptor stays
    // empty.
    info.reportDescriptor = readFile(info.instanceKey + "/report_descriptor");
    // Product and serial start from HID_NAME and HID_UNIQ, and the USB device's sysfs attributes
    // replace them when present.
    info.product = fromUtf8(p.name.c_str());
    info.serialNumber = fromUtf8(p.uniq.c_str());
    if (udev_device* usb = udev_device_get_parent_with_subsystem_devtype(raw, "usb", "usb_device")) {
        p.usbManufacturer = textOf(udev_device_get_sysattr_value(usb, "manufacturer"));
        info.manufacturer = fromUtf8(p.usbManufacturer.c_str());
        if (const char* name = udev_device_get_sysattr_value(usb, "product"))
            info.product = fromUtf8(name);
        if (const char* serial = udev_device_get_sysattr_value(usb, "serial"))
            info.serialNumber = fromUtf8(serial);
        unsigned version = 0;
        if (std::sscanf(textOf(udev_device_get_sysattr_value(usb, "bcdDevice")).c_str(), "%x", &version) == 1)
            info.versionNumber = static_cast<std::uint16_t>(version);
        // busnum is decimal text, so atoi gives 0 when it is absent.
        p.busNumber = static_cast<std::uint32_t>(std::atoi(textOf(udev_device_get_sysattr_value(usb, "busnum")).c_str()));
    }
    if (udev_device* intf = udev_device_get_parent_with_subsystem_devtype(raw, "usb", "usb_interface"))
        p.interfaceNumber = textOf(udev_device_get_sysattr_value(intf, "bInterfaceNumber"));
    // Transfers are offered only for identified devices in the openable list whose node access()
    // reports as readable and writable.
    info.readWriteAccess = info.identified && backend.isOpenable(info.vendorId, info.productId)
                           && ::access(node, R_OK | W_OK) == 0;
    return info;
}

// Resolves the path to its udev device through the character device number, so a symlink to the
// node also works. Anything other than a hidraw character device gives nullopt.
std::optional<DeviceInfo> describePath(const std::string& path, const HidrawBackend& backend)
{
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0 || !S_ISCHR(st.st_mode))
        return std::nullopt;
    UdevContext udev;
    if (!udev.context)
        return std::nullopt;
    UdevDevice raw{udev_device_new_from_devnum(udev.context, 'c', st.st_rdev)};
    if (!raw.device || textOf(udev_device_get_subsystem(raw.device)) != "hidraw")
        return std::nullopt;
    return describe(raw.device, backend);
}

// Names the node's group for error messages, and falls back to the numeric gid when the group has
// no name.
std::string groupOf(const std::string& path)
{
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0)
        return "unknown";
    if (const group* g = ::getgrgid(st.st_gid))
        return g->gr_name;
    return std::to_string(st.st_gid);
}

OpenError openError(int error, const std::string& path)
{
    OpenError e;
    e.error = error;
    // A node that has just appeared gets its group and mode from udev a
    // moment later; until then it refuses everyone but root.
    e.mayRetry = error == EACCES || error == EPERM || error == ENOENT;
    e.message = path + ": " + std::strerror(error) + " (group " + groupOf(path) + ")"
                + (e.mayRetry ? "; a device plugged in just now may open on a retry" : "");
    return e;
}

// Owns the hidapi handle and a second descriptor on the same node for ioctls. fd_ is -1 when that
// second open failed, and then setOutputReport and reportDescriptor fail.
class HidrawConnection final : public Connection
{
public:
    HidrawConnection(hid_device* device, int ioctlFd) : device_(device), fd_(ioctlFd) {}
    ~HidrawConnection() override
    {
        hid_close(device_);
        if (fd_ >= 0)
            ::close(fd_);
    }

    IoResult write(std::span<const std::uint8_t> report) override
    {
        std::lock_guard lock(mutex_);
        return result(hid_write(device_, report.data(), report.size()));
    }

    // Example: a 120 ms timeout waits 50, 50 and then 20 ms before returning 0. A timeout of 0
    // makes one non-blocking read, and a negative one loops until data, an error, a stop or a
    // cancel. cancelled_ is reset on entry, so cancelRead affects only a read already running.
    IoResult read(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout, std::stop_token stop) override
    {
        // hidapi cannot be woken, so wait in short pieces and look at the
        // stop request and cancellation in between.
        constexpr std::chrono::milliseconds piece(50);
        cancelled_ = false;
        auto left = timeout;
        while (!stop.stop_requested() && !cancelled_) {
            const auto wait = timeout.count() < 0 ? piece : std::min(piece, left);
            const int n = hid_read_timeout(device_, buffer.data(), buffer.size(), static_cast<int>(wait.count()));
            if (n != 0)
                return result(n);
            if (timeout.count() >= 0) {
                left -= wait;
                if (left.count() <= 0)
                    break;
            }
        }
        return {0, 0};
    }

    void cancelRead() override { cancelled_ = true; }

    // Reads with zero timeout until nothing is pending, and a read error gives false. The 1024 cap
    // bounds the loop if reports keep arriving.
    bool flush() override
    {
        std::uint8_t buffer[HID_MAX_DESCRIPTOR_SIZE];
        for (int i = 0; i < 1024; ++i) { // the kernel queues 64 reports at most
            const int n = hid_read_timeout(device_, buffer, sizeof buffer, 0);
            if (n < 0)
                return false;
            if (n == 0)
                return true;
        }
        return true;
    }

    IoResult getFeature(std::span<std::uint8_t> report) override
    {
        std::lock_guard lock(mutex_);
        return result(hid_get_feature_report(device_, report.data(), report.size()));
    }
    IoResult setFeature(std::span<const std::uint8_t> report) override
    {
        std::lock_guard lock(mutex_);
        return result(hid_send_feature_report(device_, report.data(), report.size()));
    }
    IoResult getInputReport(std::span<std::uint8_t> report) override
    {
        std::lock_guard lock(mutex_);
        return result(hid_get_input_report(device_, report.data(), report.size()));
    }
    // Uses the HIDIOCSOUTPUT ioctl on the raw descriptor, outside hidapi and its lock. An empty
    // report also gives EBADF.
    IoResult setOutputReport(std::span<const std::uint8_t> report) override
    {
        if (fd_ < 0 || report.empty())
            return IoResult::failed(EBADF);
        std::vector<std::uint8_t> copy(report.begin(), report.end());
        const int n = ::ioctl(fd_, HIDIOCSOUTPUT(copy.size()), copy.data());
        return n < 0 ? IoResult::failed(errno) : IoResult{n, 0};
    }

    // Asks for the size first and rejects 0 or anything larger than the fixed buffer in
    // hidraw_report_descriptor before fetching the bytes.
    std::optional<std::vector<std::uint8_t>> reportDescriptor() override
    {
        int size = 0;
        if (fd_ < 0 || ::ioctl(fd_, HIDIOCGRDESCSIZE, &size) < 0 || size <= 0 || size > HID_MAX_DESCRIPTOR_SIZE)
            return std::nullopt;
        hidraw_report_descriptor descriptor{};
        descriptor.size = static_cast<__u32>(size);
        if (::ioctl(fd_, HIDIOCGRDESC, &descriptor) < 0)
            return std::nullopt;
        return std::vector<std::uint8_t>(descriptor.value, descriptor.value + size);
    }

    std::optional<std::wstring> manufacturer() override { return text(hid_get_manufacturer_string); }
    std::optional<std::wstring> product() override { return text(hid_get_product_string); }
    std::optional<std::wstring> serialNumber() override { return text(hid_get_serial_number_string); }
    // The hidraw interface has no way to fetch a string descriptor by index.
    std::optional<std::wstring> indexedString(int) override { return std::nullopt; }

private:
    // A negative count is a failure; if errno is 0 at that point, EIO is reported.
    static IoResult result(int n) { return n < 0 ? IoResult::failed(errno ? errno : EIO) : IoResult{n, 0}; }

    std::optional<std::wstring> text(int (*get)(hid_device*, wchar_t*, size_t))
    {
        std::lock_guard lock(mutex_);
        wchar_t buffer[255] = {};
        if (get(device_, buffer, std::size(buffer)) < 0)
            return std::nullopt;
        return std::wstring(buffer);
    }

    std::mutex mutex_; // hidapi keeps per-device error state; serialise all but reads
    hid_device* device_;
    int fd_;
    std::atomic<bool> cancelled_{false};
};

// Reports changes seen by a udev monitor.
class UdevWatch final : public ChangeWatch
{
public:
    // Returns null if the context, monitor, eventfd, filter or enabling step fails, and the caller
    // then falls back to polling. The thread starts last, so a failed start leaves no thread to
    // join.
    static std::unique_ptr<UdevWatch> start(std::function<void()> changed)
    {
        auto watch = std::unique_ptr<UdevWatch>(new UdevWatch);
        if (!watch->udev_.context)
            return nullptr;
        watch->monitor_ = udev_monitor_new_from_netlink(watch->udev_.context, "udev");
        watch->wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (!watch->monitor_ || watch->wake_ < 0
            || udev_monitor_filter_add_match_subsystem_devtype(watch->monitor_, "hidraw", nullptr) < 0
            || udev_monitor_enable_receiving(watch->monitor_) < 0)
            return nullptr;
        // The thread holds a raw pointer to the watch, which stays valid because the destructor
        // joins the thread before any member goes.
        watch->thread_ = std::thread([w = watch.get(), changed = std::move(changed)] { w->run(changed); });
        return watch;
    }

    // Writing to the eventfd wakes the poll in run, which then returns. join waits for that before
    // the monitor and eventfd are closed.
    ~UdevWatch() override
    {
        if (thread_.joinable()) {
            const std::uint64_t one = 1;
            [[maybe_unused]] const auto written = ::write(wake_, &one, sizeof one);
            thread_.join();
        }
        if (monitor_)
            udev_monitor_unref(monitor_);
        if (wake_ >= 0)
            ::close(wake_);
    }

private:
    UdevWatch() = default;

    // Each udev event only triggers changed(), on this thread, and the device itself is discarded.
    // Any poll error other than EINTR ends the loop.
    void run(const std::function<void()>& changed)
    {
        pollfd fds[2] = {{udev_monitor_get_fd(monitor_), POLLIN, 0}, {wake_, POLLIN, 0}};
        while (true) {
            if (::poll(fds, 2, -1) < 0) {
                if (errno == EINTR)
                    continue;
                return;
            }
            if (fds[1].revents)
                return;
            if (udev_device* device = udev_monitor_receive_device(monitor_)) {
                udev_device_unref(device);
                changed();
            }
        }
    }

    UdevContext udev_;
    udev_monitor* monitor_ = nullptr;
    int wake_ = -1;
    std::thread thread_;
};

// Where no udev daemon runs: enumerate now and then and report differences.
class PollingWatch final : public ChangeWatch
{
public:
    // backend is captured by reference and must outlive the watch. The thread takes a first
    // snapshot of instance keys and calls changed only when a later snapshot differs, so {a, b}
    // followed by {a} reports one change.
    PollingWatch(HidrawBackend& backend, std::chrono::milliseconds interval, std::function<void()> changed)
        : thread_([&backend, interval, changed = std::move(changed)](std::stop_token stop) {
              std::set<std::string> known = keys(backend);
              std::mutex mutex;
              std::condition_variable_any wake;
              while (true) {
                  {
                      std::unique_lock lock(mutex);
                      // The predicate is always false, so the wait lasts the full interval unless
                      // a stop is requested. The jthread's destructor makes that request, and the
                      // stop_token overload wakes on it.
                      if (wake.wait_for(lock, stop, interval, [] { return false; }) || stop.stop_requested())
                          return;
                  }
                  std::set<std::string> now = keys(backend);
                  if (now != known) {
                      known = std::move(now);
                      changed();
                  }
              }
          })
    {
    }

private:
    static std::set<std::string> keys(HidrawBackend& backend)
    {
        std::set<std::string> result;
        for (const DeviceInfo& info : backend.enumerate())
            result.insert(info.instanceKey);
        return result;
    }

    std::jthread thread_;
};

} // namespace

// hid_init runs once for each backend, and a failure is recorded in hidapiReady_ instead of being
// thrown.
HidrawBackend::HidrawBackend(std::vector<VendorProduct> openable, std::chrono::milliseconds pollInterval)
    : openable_(std::move(openable)), pollInterval_(pollInterval), hidapiReady_(hid_init() == 0)
{
}

HidrawBackend::~HidrawBackend() = default;

// Builds a throwaway udev context only to learn whether udev can be used.
bool HidrawBackend::available() const
{
    UdevContext udev;
    return hidapiReady_ && udev.context;
}

std::string HidrawBackend::libraryVersion() const
{
    return hid_version_str();
}

bool HidrawBackend::isOpenable(std::uint16_t vendorId, std::uint16_t productId) const
{
    return std::find(openable_.begin(), openable_.end(), VendorProduct{vendorId, productId}) != openable_.end();
}

// An entry whose udev device cannot be made, or that describe rejects, is skipped. Without a
// context the list is empty.
std::vector<DeviceInfo> HidrawBackend::enumerate()
{
    std::vector<DeviceInfo> infos;
    UdevContext udev;
    if (!udev.context)
        return infos;
    udev_enumerate* enumeration = udev_enumerate_new(udev.context);
    if (!enumeration)
        return infos;
    udev_enumerate_add_match_subsystem(enumeration, "hidraw");
    udev_enumerate_scan_devices(enumeration);
    for (udev_list_entry* entry = udev_enumerate_get_list_entry(enumeration); entry;
         entry = udev_list_entry_get_next(entry)) {
        UdevDevice raw{udev_device_new_from_syspath(udev.context, udev_list_entry_get_name(entry))};
        if (!raw.device)
            continue;
        if (auto info = describe(raw.device, *this))
            infos.push_back(std::move(*info));
    }
    udev_enumerate_unref(enumeration);
    return infos;
}

// Checks run in this order: a node that is not a hidraw HID interface gives ENODEV; Query builds a
// query connection without opening a handle; ids outside the openable list give EACCES, not
// retriable; an uninitialised hidapi gives ENOSYS; and a failed hid_open_path goes through
// openError, which marks permission errors as retriable.
OpenResult HidrawBackend::open(const std::string& path, Access access)
{
    OpenResult result;
    const std::optional<DeviceInfo> info = describePath(path, *this);
    if (!info) {
        result.error = {ENODEV, path + ": not a HID interface", false};
        return result;
    }
    if (access == Access::Query) {
        result.connection = makeQueryConnection(*info);
        return result;
    }
    if (!info->identified || !isOpenable(info->vendorId, info->productId)) {
        result.error = {EACCES, path + ": only the processor's HID interface is opened for transfers", false};
        return result;
    }
    if (!hidapiReady_) {
        result.error = {ENOSYS, "the HID library could not be initialised", false};
        return result;
    }
    // errno is cleared so that a failure leaving it untouched is not read as an older error;
    // EACCES is used in that case.
    errno = 0;
    hid_device* device = hid_open_path(path.c_str());
    if (!device) {
        result.error = openError(errno ? errno : EACCES, path);
        return result;
    }
    // A failed second open is not fatal: the connection keeps -1, and only the ioctl-based calls
    // fail.
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    result.connection = std::make_shared<HidrawConnection>(device, fd);
    return result;
}

std::unique_ptr<ChangeWatch> HidrawBackend::watchChanges(std::function<void()> changed)
{
    // Without a udev daemon the monitor would never hear anything.
    if (::access("/run/udev/control", F_OK) == 0)
        if (auto watch = UdevWatch::start(changed))
            return watch;
    return std::make_unique<PollingWatch>(*this, pollInterval_, std::move(changed));
}

Backend& systemBackend()
{
    // Never destroyed: the read and watch threads use it until they are
    // stopped, which may come after exit() has begun.
    static HidrawBackend* const backend = new HidrawBackend({{0x0168, 0x0821}});
    return *backend;
}

} // namespace qx::hid
