// The editor as its own program starts it, on the X display named by
// DISPLAY, for a test that takes the display away under it: it makes every
// window, shows the main window, prints "shown" once the window is on the
// display and runs until the program ends.
//   --sim-port PORT   goes online, as at a start, to the simulator on
//                     127.0.0.1 at PORT, and prints "online" once the state
//                     is loaded and the meters are polled; without it the
//                     start timer, which would open the connection scan, is
//                     stopped.
//   --hold-at-exit MS holds the process that long after the destructors
//                     exit() runs, so that a thread still running then
//                     meets whatever they destroyed.
// No HID device is opened, no serial port is scanned, and any dial but one
// to the loopback address is refused.

#include "app/FMain.h"
#include "app/FNetWorkScan.h"
#include "app/ProgramStart.h"
#include "platform/gui/Application.h"
#include "platform/gui/Component.h"
#include "platform/gui/Timer.h"
#include "platform/hid/FakeHidBus.h"
#include "platform/net/DialFilter.h"
#include "platform/net/ClientSocket.h"
#include "platform/serial/SerialPortList.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

int gHoldAtExitMs = 0;

void holdAtExit() { std::this_thread::sleep_for(std::chrono::milliseconds(gHoldAtExitMs)); }

bool shown()
{
    const QWindow* window = fmMain->Widget()->windowHandle();
    return window && window->isExposed();
}

// Loaded, the scan dialog closed and the meter poll running, which begins
// once the last parameter piece is in.
bool online()
{
    return fmMain->IsOnline() && !fmMain->IsBusy() && !fmNetwork->Visible() &&
           qx::findComponent<TTimer>(*fmMain, "tmInLevelDet")->Enabled();
}

// Prints each line once its condition holds, in order.
void reportWhen(std::vector<std::pair<const char*, std::function<bool()>>> steps)
{
    auto* poll = new QTimer(QCoreApplication::instance());
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [poll, steps = std::move(steps), next = std::size_t{0}]() mutable {
        while (next < steps.size() && steps[next].second()) {
            std::puts(steps[next++].first);
            std::fflush(stdout);
        }
        if (next == steps.size())
            poll->stop();
    });
    poll->start();
}

} // namespace

int main(int argc, char** argv)
{
    // Registered before anything of the program is made, so it runs after
    // every destructor exit() runs.
    std::atexit(holdAtExit);
    int simPort = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view name = argv[i];
        if (name == "--sim-port")
            simPort = std::atoi(argv[i + 1]);
        else if (name == "--hold-at-exit")
            gHoldAtExitMs = std::atoi(argv[i + 1]);
    }
    qx::setDialFilter([](std::uint32_t address, std::uint16_t) { return qx::isLoopback(address); });
    qx::setSerialPortProvider(std::make_unique<qx::FixedSerialPorts>(std::vector<std::string>{}));
    static qx::hid::FakeHidBus noDevices;
    qx::setMainWindowHidBackend(&noDevices);
    qx::initApplication(argc, argv);
    qx::registerEditorClasses();
    qx::createWindows();
    std::vector<std::pair<const char*, std::function<bool()>>> steps{{"shown", shown}};
    if (simPort > 0) {
        fmMain->SetDeviceAddress(0x7F000001);
        fmMain->ClientSocket->SetAddress("127.0.0.1");
        fmMain->ClientSocket->SetPort(simPort);
        steps.emplace_back("online", online);
    } else {
        qx::findComponent<TTimer>(*fmMain, "tmStartConnect")->SetEnabled(false);
    }
    reportWhen(std::move(steps));
    Application->Run();
    qx::doneApplication();
    return 0;
}
