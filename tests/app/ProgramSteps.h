#pragma once
// A user's steps through the program's windows while its loop runs (see
// UserSteps.h), and the states of the windows that the steps wait for.

#include "UserSteps.h"
#include "WindowSystemInput.h"
#include "app/FMain.h"
#include "platform/gui/Application.h"
#include "platform/gui/Timer.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace qx::test {

using Steps = std::vector<UserSteps::Step>;

// The main window as a user finds it to act on: active and on top, with no
// modal window over it.
inline bool mainWindowReady()
{
    return readyForTheUser(*fmMain) && QApplication::activeModalWidget() == nullptr;
}

// A modal window closed and the one beneath ready for the user again.
inline bool closed(TForm& window)
{
    return !window.Visible() && modalWindowReady() && QApplication::activePopupWidget() == nullptr;
}

// The user's steps taken while the program's loop runs; the last ends the
// loop, and so does a step waited for in vain for a minute.
inline void takeSteps(Steps steps)
{
    steps.back().act = [last = steps.back().act] {
        last();
        Application->Terminate();
    };
    const UserSteps user(std::move(steps));
    TTimer deadline(nullptr);
    deadline.SetInterval(60000);
    deadline.OnTimer = [](TObject*) { Application->Terminate(); };
    deadline.SetEnabled(true);
    Application->Run();
    EXPECT_TRUE(user.done()) << "waiting for " << user.waitingFor();
}

} // namespace qx::test
