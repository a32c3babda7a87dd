/*
 * Starts and ends the program for tests with its connections fenced: the main window gets one
 * shared fake HID bus, and sockets may dial loopback only.
 */
#include "ConnectionGuard.h"
#include "LoopbackDialFilter.h"
#include "ModalLoopGuard.h"

#include "app/FMain.h"
#include "app/ProgramStart.h"
#include "platform/gui/Application.h"
#include "platform/hid/FakeHidBus.h"

namespace qx::test {

hid::FakeHidBus& fakeHidBus()
{
    // Function-local static: every caller gets the same bus, built on first use.
    static hid::FakeHidBus bus;
    return bus;
}

void guardConnections()
{
    setMainWindowHidBackend(&fakeHidBus());
    dialLoopbackOnly();
}

void releaseConnections()
{
    removeDialFilter();
    setMainWindowHidBackend(nullptr);
}

void startProgram()
{
    static int argc = 1;
    static char name[] = "qx_app_program_tests";
    static char* argv[] = {name, nullptr};
    initApplication(argc, argv);
    ModalLoopGuard::install();
    registerEditorClasses();
    // Runs before createWindows, so the windows are built with the fake bus and dial filter
    // already in place.
    guardConnections();
    createWindows();
    // The test's time counts from here: the test's own steps keep it all.
    ModalLoopGuard::startTestTimeNow();
}

void endProgram()
{
    releaseConnections();
    doneApplication();
}

} // namespace qx::test
