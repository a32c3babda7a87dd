// The editor as its own program starts it, on the X display named by
// DISPLAY, for a test that takes the display away under it: it makes every
// window, shows the main window, prints "shown" once the window is on the
// display and runs until the program ends. Its start timer, which would open
// the connection scan, is stopped, no HID device is opened and any dial but
// one to the loopback address is refused.

#include "app/FMain.h"
#include "app/ProgramStart.h"
#include "platform/gui/Application.h"
#include "platform/gui/Component.h"
#include "platform/gui/Timer.h"
#include "platform/hid/FakeHidBus.h"
#include "platform/net/DialFilter.h"

#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>

int main(int argc, char** argv)
{
    qx::setDialFilter([](std::uint32_t address, std::uint16_t) { return qx::isLoopback(address); });
    static qx::hid::FakeHidBus noDevices;
    qx::setMainWindowHidBackend(&noDevices);
    qx::initApplication(argc, argv);
    qx::registerEditorClasses();
    qx::createWindows();
    qx::findComponent<TTimer>(*fmMain, "tmStartConnect")->SetEnabled(false);
    QTimer shown;
    shown.setInterval(20);
    QObject::connect(&shown, &QTimer::timeout, [&shown] {
        const QWindow* window = fmMain->Widget()->windowHandle();
        if (!window || !window->isExposed())
            return;
        shown.stop();
        std::puts("shown");
        std::fflush(stdout);
    });
    shown.start();
    Application->Run();
    qx::doneApplication();
    return 0;
}
