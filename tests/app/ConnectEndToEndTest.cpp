// The connection as the main window runs it, end to end against the
// simulated processor: over TCP on 127.0.0.1, a pseudo-terminal, and the fake
// HID bus.

#include "DeviceCore.h"
#include "NullHost.h"
#include "PumpUntil.h"
#include "TempDir.h"
#include "FakeHidProcessor.h"
#include "Responder.h"
#include "SimServer.h"
#include "app/ConnectionControl.h"
#include "app/ConnectionHost.h"
#include "app/FHidData.h"
#include "app/FNetWorkScan.h"
#include "app/FNetworkSetup.h"
#include "app/strings/TextTables.h"
#include "link/LinkMessages.h"
#include "link/LinkRouter.h"
#include "link/hid/ProcessorHidPort.h"
#include "link/hid/TJvHidDeviceController.h"
#include "model/FirImage.h"
#include "model/LUnitControl.h"
#include "model/ReplyDispatcher.h"
#include "platform/gui/Button.h"
#include "platform/gui/Label.h"
#include "platform/gui/ListBox.h"
#include "platform/gui/Messages.h"
#include "platform/gui/Strings.h"
#include "platform/gui/Timer.h"
#include "platform/hid/FakeHidBus.h"
#include "platform/net/ClientSocket.h"
#include "platform/serial/SerialPortList.h"
#include "platform/sync/Clock.h"
#include "tests/platform/net/LoopbackListener.h"
#include "WindowSystemInput.h"
#include "WithoutOverrides.h"
#include "platform/serial/SerialPort.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <pty.h>
#include <thread>
#include <unistd.h>

namespace qx::test {
namespace {

constexpr std::uint32_t kLoopback = 0x7F000001;

// The main window's connection part, wired as the program wires it, with
// what it would show recorded.
class TestMainWindow : public TForm, public NullHost, public ConnectionHost, public ConnectionView
{
public:
    // Members are built in declaration order, which puts each one after what it is given: port
    // after controller, dispatcher after unit and fir, and control after router, dispatcher and
    // scan. The socket gets the form as its owner and is kept as a plain pointer.
    TestMainWindow(hid::FakeHidBus& bus, int simPort)
        : TForm(nullptr), socket(new TClientSocket(this)),
          controller(std::make_unique<TJvHidDeviceController>(*this, bus)), port(*controller),
          router(*this, *socket, port, Clock::system()), dispatcher(*this, unit, fir),
          scan(std::make_unique<TfmNetwork>(nullptr)), monitor(std::make_unique<TfmHidData>(nullptr)),
          control(router, dispatcher, *scan, *this)
    {
        SetCaption("test main window");
        socket->SetAddress("127.0.0.1");
        socket->SetPort(simPort);
        // The socket's events go straight to the ConnectionControl, as the main window wires them;
        // the connect and read handlers pass on the socket that raised them.
        socket->OnConnecting = [this](TObject*, TCustomWinSocket*) { control.SocketConnecting(); };
        socket->OnConnect = [this](TObject*, TCustomWinSocket* s) { control.SocketConnected(*s); };
        socket->OnRead = [this](TObject*, TCustomWinSocket* s) { control.SocketRead(*s); };
        // Zeroing the code marks the socket error as handled, so no socket error is raised out of
        // the event; the tests see failures only through the control's own handling.
        socket->OnError = [](TObject*, TCustomWinSocket*, TErrorEvent, int& code) { code = 0; };
        scan->SetHost(*this);
        // Each timer starts disabled and switches itself off before its work runs, so one enabling
        // gives one firing; SetTimerEnabled enables Disconnect and ComScan, and HidUnplug enables
        // LinkBroken.
        tmDisconnect = oneShot(300, [this] { control.DisconnectTimer(); });
        tmLinkBroken = oneShot(300, [this] { control.LinkBrokenTimer(); });
        tmComScan = oneShot(1, [this] { control.ComScanTimer(); });
        // The HID controller's callbacks are bound to this window's Hid* members, which hand each
        // device, frame and unplug to the ProcessorHidPort and the router.
        controller->SetOnEnumerate(TJvHidEnumerateEvent::bind<&TestMainWindow::HidEnumerate>(this));
        controller->SetOnDeviceData(TJvHidDataEvent::bind<&TestMainWindow::HidData>(this));
        controller->SetOnDeviceUnplug(TJvHidPlugEvent::bind<&TestMainWindow::HidUnplug>(this));
        controller->SetOnDeviceChange(TJvHidNotifyEvent::bind<&TestMainWindow::HidChange>(this));
    }
    // Closing the router's links and then resetting the controller destroys the controller ahead
    // of port and router, which reverse declaration order would otherwise destroy first.
    ~TestMainWindow() override
    {
        router.CloseAll();
        controller.reset();
    }

    void WndProc(TMessage& m) override
    {
        // The payload is copied into the WindowMessage; a message without data gets an empty
        // vector.
        const WindowMessage message{m.Msg, m.WParam, m.LParam, m.Data ? *m.Data : std::vector<std::uint8_t>{}};
        switch (m.Msg) {
        case WM_LINK_FRAME:
        case WM_LINK_FRAME_OTHER_BAUD:
            // Frames at either baud go through handleLinkFrame, and its result is written back
            // into m.Result for the sender.
            m.Result = handleLinkFrame(router, dispatcher, message);
            return;
        case WM_LINK_ERROR:
            control.OnLinkError(message);
            return;
        case WM_LINK_TRACE:
            control.OnTraceMessage(message, *monitor);
            return;
        default:
            // Any other message is offered to the HID controller first and reaches the form only
            // if the controller does not take it; the null check covers messages arriving after
            // the destructor has reset the controller.
            if (!controller || !controller->HandleMessage(message))
                TForm::WndProc(m);
        }
    }

    // A new scan as the user starts one: the scan dialog's Start Scan button
    // clicked through its window.
    void startScan()
    {
        // The dialog is shown first so the click can reach its Start Scan button through the
        // window.
        scan->Show();
        bool clicked = false;
        // The watch on the button's widget is given &clicked, and the expectation below fails when
        // the click did not reach the button.
        const ReleaseWatch watch(scan->btnOK->Widget(), &clicked);
        clickThroughWindow(*scan->btnOK);
        EXPECT_TRUE(clicked) << "Start Scan took the click";
    }
    // The lines of the HID data monitor's list: the link trace that anyLine searches.
    std::vector<std::string> traceLines() const { return monitor->hbHidData->Items()->Lines(); }
    bool shown(const std::string& what) const
    {
        // True when any recorded entry equals the text exactly.
        return std::find(record.begin(), record.end(), what) != record.end();
    }

    // What the exchanges and the connection dialogs use.
    std::uint8_t GetDeviceId() const override { return static_cast<std::uint8_t>(router.DeviceId()); }
    void SendCommand(const LCmd& command, bool urgent) override { router.SendCommand(command, urgent); }
    void SetLinkTimeout(int ms) override { router.SetLinkTimeout(ms); }
    void SetLinkRetries(int count) override { router.SetLinkRetries(count); }
    void SetKeepAliveSuppressed(bool suppressed) override { router.SetKeepAliveSuppressed(suppressed); }
    bool IsUsbLink() const override { return router.Kind() == LinkKind::Usb; }
    void SetTimerEnabled(ExchangeTimer timer, bool enabled) override
    {
        // Only Disconnect and ComScan are switched here; any other timer value is ignored, and
        // LinkBroken is started only by HidUnplug.
        if (timer == ExchangeTimer::Disconnect)
            tmDisconnect->SetEnabled(enabled);
        else if (timer == ExchangeTimer::ComScan)
            tmComScan->SetEnabled(enabled);
    }
    int ProgressPosition() const override { return progress; }
    int ProgressMax() const override { return progressMax; }
    void SetProgressPosition(int p) override { progress = p; }
    void SetProgressMax(int m) override { progressMax = m; }
    // The result is narrowed to unsigned char for the scan dialog.
    void NotifyConnectResult(int result) override { scan->NotifyConnectResult(static_cast<unsigned char>(result)); }
    void ShowOnline() override { record.push_back("online"); }
    // The scan dialog is hidden before the string id is recorded; the model check test waits for
    // that id in the record.
    void ShowModelError(std::string_view id) override
    {
        scan->Hide();
        record.emplace_back(id);
    }
    void LoadUnitToForm() override { record.push_back("loaded"); }

    // Texts are always looked up in the English table, which is what the tests' caption checks
    // compare against.
    std::string_view Translate(std::string_view id) const override { return qx::Translate(kLanguageEnglish, id); }
    void SetDeviceId(int id) override { router.SetDeviceId(id); }
    // Reports the dispatcher's connected flag, which is a separate flag from the online one the
    // tests wait for.
    bool IsConnected() const override { return dispatcher.state().connected; }
    std::uint32_t GetDeviceAddress() const override { return deviceAddress; }
    void SetDeviceAddress(std::uint32_t a) override { deviceAddress = a; }
    void SetAutoAddressMode(int) override {}
    TClientSocket& NetSocket() override { return *socket; }
    void ShowIpText(const std::string&) override {}
    void ShowInformation(std::string_view) override {}
    void CloseProgressWindow() override {}
    // True once enumeration has given the port a device.
    bool HasHidDevice() const override { return port.Device() != nullptr; }
    void SetComPortName(const std::string& name) override { comPortName = name; }
    void ConnectUsb() override { control.ConnectUsb(); }
    void ConnectNet() override { control.ConnectNet(); }
    // Uses the name last passed to SetComPortName; the pseudo-terminal test checks that this name
    // is its pty path.
    void ConnectCom() override { control.ConnectCom(comPortName); }
    void Disconnect() override { control.Disconnect(); }
    void PrepareNetworkScan() override
    {
        // With address 0 the socket is never activated, so the demo test's scan makes no TCP
        // attempt and the socket stays inactive.
        if (deviceAddress != 0)
            socket->SetActive(true);
    }
    void OpenNetworkSetup() override {}
    void EnableLinkControls() override { record.push_back("link controls enabled"); }

    // ConnectionView.
    void ShowOffline() override { record.push_back("offline"); }
    void StopTransferTimers() override {}
    // Asks the controller for a device change, which reaches HidChange and so a new enumeration.
    void RescanHid() override { controller->DeviceChange(); }
    void CloseExchangeWindows() override { record.push_back("exchange windows closed"); }
    void ShowScanDialog() override { scan->Show(); }

    // The HID controller's events.
    bool HidEnumerate(TJvHidDevice* device, int index) { return port.Enumerate(device, index); }
    void HidChange(TJvHidDeviceController*) { controller->Enumerate(); }
    void HidData(TJvHidDevice* device, std::uint8_t id, const std::uint8_t* data, std::uint16_t size)
    {
        // The port turns the raw report into a link frame; an empty result passes nothing to the
        // router.
        const auto frame = port.Frame(device, data, size);
        if (!frame.empty())
            router.OnHidData(id, frame);
    }
    void HidUnplug(TJvHidDevice* device)
    {
        // The link-broken timer starts only when the port accepts the unplug and the live link is
        // USB; it fires once, 300 ms later.
        if (port.Unplug(device) && router.Kind() == LinkKind::Usb)
            tmLinkBroken->SetEnabled(true);
    }

    TClientSocket* socket;
    std::unique_ptr<TJvHidDeviceController> controller;
    ProcessorHidPort port;
    LinkRouter router;
    LUnitControl unit;
    FirBuffers fir{};
    ReplyDispatcher dispatcher;
    std::unique_ptr<TfmNetwork> scan;
    std::unique_ptr<TfmHidData> monitor;
    ConnectionControl control;
    // All three timers are owned by the form and start disabled.
    TTimer* tmDisconnect = nullptr;
    TTimer* tmLinkBroken = nullptr;
    TTimer* tmComScan = nullptr;
    // Zero means no network scan: PrepareNetworkScan leaves the socket inactive.
    std::uint32_t deviceAddress = 0;
    std::string comPortName;
    int progress = 0;
    int progressMax = 100;
    // The texts of the Show* calls and connection events, in call order, searched by shown().
    std::vector<std::string> record;

private:
    template <class F>
    TTimer* oneShot(unsigned interval, F work)
    {
        // The timer gets the form as owner; the lambda captures it and the work by value.
        auto* t = new TTimer(this);
        t->SetEnabled(false);
        t->SetInterval(interval);
        t->OnTimer = [t, work](TObject*) {
            t->SetEnabled(false);
            work();
        };
        return t;
    }
};

class ConnectEndToEnd : public ::testing::Test
{
protected:
    ConnectEndToEnd()
    {
        // The connection windows are registered before any window of theirs is made.
        registerConnectionWindows();
        // The listening port is returned and kept for the window's socket, which is set up in
        // makeWindow.
        simPort = server.ListenTcp(0);
        ptyPath = server.OpenPty();
        // The simulator runs on its own thread while the test pumps the GUI loop on this one.
        serverThread = std::thread([this] { server.Run(); });
        // By default no serial port is listed, so only a test that calls usePorts scans one.
        usePorts({});
    }
    ~ConnectEndToEnd() override
    {
        // The window goes first, closing its links while the simulator still runs; the serial port
        // list is reset last.
        window.reset();
        stopServer();
        setSerialPortProvider(nullptr);
    }

    void usePorts(std::vector<std::string> ports)
    {
        // Replaces the process-wide serial port list with exactly these names; each test calls it
        // before makeWindow.
        setSerialPortProvider(std::make_unique<FixedSerialPorts>(std::move(ports)));
    }
    void makeWindow()
    {
        window = std::make_unique<TestMainWindow>(bus, simPort);
        // The monitor's list is where the trace lines read by anyLine come from.
        window->monitor->Show();
    }
    void stopServer()
    {
        server.Stop();
        // The joinable check lets the destructor call this again after a test has already stopped
        // the server; the second join is skipped.
        if (serverThread.joinable())
            serverThread.join();
    }
    bool online(std::source_location where = std::source_location::current())
    {
        // Waits until the dispatcher reports online, up to kWaitLimit; the caller's source
        // location is passed on for the failure report.
        return pumpUntil([&] { return window->dispatcher.state().online; }, "online", kWaitLimit, where);
    }
    bool anyLine(const std::string& prefix) const
    {
        const auto lines = window->traceLines();
        // rfind from position 0 matches only at the start, so this is a prefix test on each trace
        // line.
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    }

    // The server refers to the responder and the responder to the core, so they are declared in
    // that order; bus is declared before window and outlives it.
    sim::DeviceCore core;
    sim::Responder responder{core};
    sim::SimServer server{responder};
    std::uint16_t simPort = 0;
    std::string ptyPath;
    std::thread serverThread;
    hid::FakeHidBus bus;
    std::unique_ptr<TestMainWindow> window;
};

TEST_F(ConnectEndToEnd, TheScanFindsTheProcessorOverTcpOnLoopbackAndGoesOnline)
{
    makeWindow();
    window->deviceAddress = kLoopback;
    window->startScan();
    ASSERT_TRUE(online());
    EXPECT_EQ(window->router.Kind(), LinkKind::Net);
    EXPECT_EQ(window->scan->lblScan->Caption(), "Connecting IP:127.0.0.1");
    EXPECT_TRUE(pumpUntil([&] { return !window->scan->Visible(); }, "the dialog to close on success"));
    // The W line is the request the program writes and the R line is the simulator's reply, each
    // matched by its leading bytes.
    EXPECT_TRUE(anyLine("NET W 10 02 00 01 01 10 ")) << "the device information request";
    EXPECT_TRUE(anyLine("NET R 10 02 01 00 ")) << "its answer";
}

TEST_F(ConnectEndToEnd, TheScanFindsTheProcessorOnAPseudoTerminal)
{
    // The port list must be set before the window is made and scans.
    usePorts({ptyPath});
    makeWindow();
    window->startScan();
    ASSERT_TRUE(online());
    EXPECT_EQ(window->router.Kind(), LinkKind::Serial);
    EXPECT_EQ(window->comPortName, ptyPath);
    EXPECT_TRUE(anyLine("COM R 10 02 01 00 "));
}

TEST_F(ConnectEndToEnd, UsbThroughTheFakeHidBusLeadsTheScan)
{
    // A core of its own gives the USB processor device state apart from the one behind TCP and the
    // pty.
    sim::DeviceCore usbCore;
    sim::Responder usbResponder{usbCore};
    sim::FakeHidProcessor processor(bus, usbResponder);
    makeWindow();
    // The device change makes the controller enumerate now, so the port holds the fake device
    // before the scan starts.
    window->controller->DeviceChange();
    ASSERT_TRUE(window->HasHidDevice());
    window->startScan();
    // The caption shows the scan trying USB first while a HID device is present.
    EXPECT_EQ(window->scan->lblScan->Caption(), "Scan USB");
    ASSERT_TRUE(online());
    EXPECT_EQ(window->router.Kind(), LinkKind::Usb);
    EXPECT_TRUE(anyLine("USB W 00  10 02 00 01 01 10 "));
    EXPECT_TRUE(anyLine("USB R 00  10 02 01 00 "));
}

struct ModelCase
{
    const char* model;
    const char* error;
};

// Makes gtest print a case by its model string.
void PrintTo(const ModelCase& c, std::ostream* os) { *os << c.model; }

class ConnectModelCheck : public ConnectEndToEnd, public ::testing::WithParamInterface<ModelCase>
{
};

TEST_P(ConnectModelCheck, AWrongModelOrVersionIsRefusedAndTheLinkDropped)
{
    // The simulator takes the model before the window exists, so the device information it answers
    // already carries it.
    core.SetModel(GetParam().model);
    makeWindow();
    window->deviceAddress = kLoopback;
    window->startScan();
    ASSERT_TRUE(pumpUntil([&] { return window->shown(GetParam().error); }));
    ASSERT_TRUE(pumpUntil([&] { return window->router.Kind() == LinkKind::None; }, "the link to be dropped"));
    EXPECT_FALSE(window->dispatcher.state().online);
    EXPECT_TRUE(anyLine("NET W 10 02 00 01 01 11 ")) << "the end of the connection was sent first";
    EXPECT_TRUE(pumpUntil([&] { return window->shown("offline"); }));
}

// Cases are named by index: the first is WrongModel and the second WrongVersion.
INSTANTIATE_TEST_SUITE_P(Models, ConnectModelCheck,
                         ::testing::Values(ModelCase{"QX-99Z V012", "SID_INFO_ERROR_UNIT"},
                                           ModelCase{"QX-73B V011", "SID_INFO_ERROR_VERSION"}),
                         [](const auto& p) { return std::string(p.index == 0 ? "WrongModel" : "WrongVersion"); });

TEST_F(ConnectEndToEnd, ALinkFailureReturnsTheUserToTheScanDialog)
{
    makeWindow();
    window->deviceAddress = kLoopback;
    window->startScan();
    ASSERT_TRUE(online());
    ASSERT_TRUE(pumpUntil([&] { return !window->scan->Visible(); }));
    // After the dialog has closed on success, stopping the simulator takes the processor away; the
    // link failure must then bring the dialog back.
    stopServer(); // the processor goes away
    ASSERT_TRUE(pumpUntil([&] { return window->scan->Visible(); }));
    EXPECT_EQ(window->router.Kind(), LinkKind::None);
    EXPECT_TRUE(window->shown("offline"));
    EXPECT_TRUE(pumpUntil([&] { return window->scan->lblScan->Caption() == "Link Broken"; }));
    EXPECT_FALSE(window->scan->IsConnected());
}

TEST_F(ConnectEndToEnd, DemoWorksOfflineWithNothingToFind)
{
    makeWindow();
    window->startScan();
    // The Exit button becoming enabled marks the end of the scan.
    ASSERT_TRUE(pumpUntil([&] { return window->scan->btnExit->Enabled(); }));
    EXPECT_EQ(window->scan->lblScan->Caption(), "No Device found.");
    clickThroughWindow(*window->scan->btnExit);
    EXPECT_FALSE(window->scan->Visible());
    EXPECT_TRUE(window->shown("link controls enabled"));
    EXPECT_EQ(window->router.Kind(), LinkKind::None);
    EXPECT_FALSE(window->socket->Active());
    // With nothing to find, no frame was ever sent or received.
    EXPECT_TRUE(window->traceLines().empty());
}

// A device that refuses to open shows why under the scan's result, with its
// path and what to do; a node just plugged in is tried again briefly first.
class DeviceAccess : public ConnectEndToEnd
{
protected:
    // The access line under the scan's result, where a refused open is explained.
    std::string accessLine() const { return window->scan->lblAccess->Caption(); }
    // A scan of that one serial port.
    void scanPort(const std::string& port)
    {
        usePorts({port});
        makeWindow();
        window->startScan();
    }
    bool showsLine(const std::string& text, std::source_location where = std::source_location::current())
    {
        // Waits until the access line contains the text anywhere in it.
        return pumpUntil([&] { return accessLine().find(text) != std::string::npos; }, text, kWaitLimit, where);
    }
    // The processor on the fake HID bus, refusing opens as told before the
    // program first sees it.
    void plugRefusingUsb(int error, int count, bool mayRetry)
    {
        usbProcessor = std::make_unique<sim::FakeHidProcessor>(bus, usbResponder);
        // The refusals are set before the window is made, so they also apply to the opens made
        // while the device is first enumerated.
        usbProcessor->Device().refuseOpens(error, count, mayRetry);
        makeWindow();
        window->controller->DeviceChange();
        ASSERT_TRUE(window->HasHidDevice());
        // Counting from here leaves only the opens the scan itself makes in scanAttempts.
        attemptsBefore = usbProcessor->Device().openAttempts(); // the check-out's own look at the device
    }
    std::size_t scanAttempts() const { return usbProcessor->Device().openAttempts() - attemptsBefore; }

    sim::DeviceCore usbCore;
    sim::Responder usbResponder{usbCore};
    std::unique_ptr<sim::FakeHidProcessor> usbProcessor;
    std::size_t attemptsBefore = 0;
};

TEST_F(DeviceAccess, ASerialPortWithoutRightsIsNamedWithTheGroupToJoin)
{
    // Mode 0 removes all rights on the pty node; the assertion stops the test if chmod fails.
    ASSERT_EQ(::chmod(ptyPath.c_str(), 0), 0);
    WithoutOverrides user;
    scanPort(ptyPath);
    ASSERT_TRUE(showsLine(ptyPath + ": permission denied. Join the dialout group"));
    EXPECT_TRUE(pumpUntil([&] { return window->scan->lblScan->Caption() == "Link Broken"; }));
    // Once the line shows and the scan ends, no open retry may remain scheduled.
    EXPECT_FALSE(window->scan->tmOpenRetry->Enabled()) << "no retry is left pending";
    EXPECT_EQ(window->router.Kind(), LinkKind::None);
    // With QX_SCREENSHOT_DIR set the dialog is kept there as scan-permission.png.
    if (const char* dir = std::getenv("QX_SCREENSHOT_DIR"))
        window->scan->Widget()->grab().toImage().save(QString::fromStdString(std::string(dir) + "/scan-permission.png"),
                                                      "PNG");
}

TEST_F(DeviceAccess, ASerialPortGettingItsRightsJustAfterPlugInConnects)
{
    ASSERT_EQ(::chmod(ptyPath.c_str(), 0), 0); // a node udev has not set up yet
    WithoutOverrides user;
    scanPort(ptyPath);
    // Rights are given back only after a refused open has scheduled a retry, so the connection
    // must come from that retry.
    ASSERT_TRUE(pumpUntil([&] { return window->scan->tmOpenRetry->Enabled(); }, "a refused open"));
    ASSERT_EQ(::chmod(ptyPath.c_str(), 0660), 0); // udev's rule applied
    ASSERT_TRUE(online());
    EXPECT_EQ(window->router.Kind(), LinkKind::Serial);
    EXPECT_EQ(accessLine(), "");
}

TEST_F(DeviceAccess, ASerialPortHeldByAnotherProgramIsNamedAsBusy)
{
    // While this port stays open, the scan's own open of the same pty is refused.
    SerialPort other; // opened for exclusive use, as the editor opens a port
    ASSERT_TRUE(other.open(ptyPath)) << other.error();
    WithoutOverrides user;
    scanPort(ptyPath);
    ASSERT_TRUE(showsLine(ptyPath + " is in use by another program. Close that program"));
    EXPECT_TRUE(pumpUntil([&] { return window->scan->lblScan->Caption() == "Link Broken"; }));
}

TEST_F(DeviceAccess, ASerialPortUnpluggedSinceItWasListedIsNamedAsGone)
{
    // Listed, then gone: a name in a folder of the test's own, which no other
    // process can take in between as it could a freed pseudo-terminal number.
    TempDir folder;
    const std::string name = (folder / "ttyUSB0").string();
    // The test checks the name does not exist before scanning it.
    ASSERT_NE(::access(name.c_str(), F_OK), 0);
    scanPort(name);
    ASSERT_TRUE(showsLine(name + " was unplugged during the scan"));
}

TEST_F(DeviceAccess, TheUsbDeviceGettingItsRightsJustAfterPlugInConnects)
{
    // Three refused opens, each marked as worth retrying, then an open that succeeds.
    plugRefusingUsb(EACCES, 3, true);
    window->startScan();
    ASSERT_TRUE(online()) << accessLine();
    EXPECT_EQ(window->router.Kind(), LinkKind::Usb);
    EXPECT_EQ(accessLine(), "");
    // At least four: the three refusals plus the successful open, all counted after
    // plugRefusingUsb.
    EXPECT_GE(scanAttempts(), 4u) << "three refusals, then the open that stays";
}

struct UsbRefusal
{
    const char* name;
    int error;
    bool mayRetry;
    const char* line;
};

void PrintTo(const UsbRefusal& c, std::ostream* os) { *os << c.name; }

class UsbAccess : public DeviceAccess, public ::testing::WithParamInterface<UsbRefusal>
{
};

TEST_P(UsbAccess, ARefusedUsbDeviceEndsTheScanWithItsLineAndIsNotTriedForever)
{
    // With these settings no open succeeds during the test; the case's error and retry flag decide
    // which line shows.
    plugRefusingUsb(GetParam().error, -1, GetParam().mayRetry);
    window->startScan();
    ASSERT_TRUE(showsLine(std::string("/fake/qx73b") + GetParam().line));
    ASSERT_TRUE(pumpUntil([&] { return window->scan->btnExit->Enabled(); }, "the end of the scan"));
    EXPECT_EQ(window->scan->lblScan->Caption(), "No Device found.");
    const std::size_t attempts = scanAttempts();
    // For example PermissionDenied may retry, so it expects 1 + kOpenRetries opens; Busy, Gone and
    // OtherError expect exactly one.
    EXPECT_EQ(attempts, GetParam().mayRetry ? 1u + TfmNetwork::kOpenRetries : 1u);
    // Pumps messages for four retry intervals; any retry still scheduled would raise the count
    // checked below.
    const auto later = std::chrono::steady_clock::now() + std::chrono::milliseconds(4 * TfmNetwork::kOpenRetryMs);
    while (std::chrono::steady_clock::now() < later)
        Application->ProcessMessages();
    EXPECT_EQ(scanAttempts(), attempts) << "nothing is tried after the line shows";
    EXPECT_FALSE(window->dispatcher.state().online);
}

// Each case pairs an errno with the text expected after the fake device's path, and is named by
// its name field.
INSTANTIATE_TEST_SUITE_P(
    Refusals, UsbAccess,
    ::testing::Values(
        UsbRefusal{"PermissionDenied", EACCES, true,
                   ": permission denied. Install the udev rule 70-qx73b-editor.rules, then plug the processor in again."},
        UsbRefusal{"Busy", EBUSY, false, " is in use by another program. Close that program, then scan again."},
        UsbRefusal{"Gone", ENODEV, false, " was unplugged during the scan. Plug it in, then scan again."},
        UsbRefusal{"OtherError", EIO, false, " cannot be opened: Input/output error."}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace qx::test
