// A read error of the HID device in the main window: the fake HID bus fails a
// read of the simulated processor's device, and the main window's data-error
// handler tells it in a message box with the system's text for the error.

#include "DeviceCore.h"
#include "FakeHidProcessor.h"
#include "MainWindowFixture.h"
#include "PumpUntil.h"
#include "Responder.h"
#include "ConnectionGuard.h"
#include "link/hid/ProcessorHidPort.h"
#include "link/hid/TJvHidDeviceController.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/ScriptedDialogService.h"
#include "platform/hid/FakeHidBus.h"

#include <cerrno>

namespace {

// The controller hands its data-error handler only to the devices it lists
// when the handler is assigned: the processor's device, found by a scan after
// the main window was made, does not carry it until it is assigned again.
TEST_F(MainWindowTest, AReadErrorOfTheHidDeviceIsToldInAMessageBox)
{
    qx::sim::DeviceCore core;
    qx::sim::Responder responder{core};
    qx::sim::FakeHidProcessor processor(qx::test::fakeHidBus(), responder);
    ASSERT_TRUE(qx::test::pumpUntil([&] { return window->HasHidDevice(); }, "the processor's HID device"));
    TJvHidDevice* device = window->HidPort->Device();
    EXPECT_FALSE(device->OnDataError()) << "found by a scan after the handler was assigned";

    const TJvHidDataErrorEvent handler = window->HidCtl->OnDeviceDataError();
    ASSERT_TRUE(handler == TJvHidDataErrorEvent::bind<&TfmMain::HidCtlDeviceDataError>(window.get()));
    window->HidCtl->SetOnDeviceDataError({});
    window->HidCtl->SetOnDeviceDataError(handler);
    ASSERT_TRUE(device->OnDataError() == handler) << "assigned again while the device is listed";

    qx::ScriptedDialogService messages;
    processor.Device().failReads(EIO, 1);
    ASSERT_TRUE(qx::test::pumpUntil([&] { return !messages.messageBoxes.empty(); }, "the message box"));
    ASSERT_EQ(messages.messageBoxes.size(), 1U);
    EXPECT_EQ(messages.messageBoxes[0].text, "READ ERROR: Input/output error");
    EXPECT_EQ(messages.messageBoxes[0].flags, MB_OK | MB_ICONINFORMATION);
    EXPECT_TRUE(window->HasHidDevice()) << "the device is kept";
}

} // namespace
