/*
 * Runs the password dialogs' answer check. Next counts a tick and maps the reply state to a step,
 * and Tick applies that step to the dialog's check and command timers.
 */
#include "app/lock/PasswordCheck.h"

#include "platform/gui/Application.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/Timer.h"

#include <string>

namespace qx {

PasswordCheck::Step PasswordCheck::Next()
{
    // Counted before the test, so with 30 allowed checks the 31st tick still waiting times out.
    ++CheckCount;
    switch (ReplyState) {
    case kRefused:
        return Step::Refused;
    case kAccepted:
        return Step::Accepted;
    case kWaiting:
        return CheckCount > kMaxChecks ? Step::TimedOut : Step::CheckAgain;
    default:
        // Any reply value other than the three known ones yields None.
        return Step::None;
    }
}

PasswordCheck::Step PasswordCheck::Tick(TTimer& check, TTimer& command)
{
    // The check timer is stopped first, so it runs again only on CheckAgain.
    check.SetEnabled(false);
    const Step step = Next();
    if (step == Step::CheckAgain)
        check.SetEnabled(true);
    else if (step == Step::Accepted)
        command.SetEnabled(true);
    return step;
}

void showPasswordRefused() { messageBox("Password Error!!", "Information", MB_OK | MB_ICONINFORMATION); }

void showCheckTimedOut() { messageBox("Check Time Out!", Application ? Application->Title() : std::string(), MB_OK); }

} // namespace qx
