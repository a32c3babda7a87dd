#pragma once
// The answer check the password dialogs run after sending a password: every
// 100 ms their check timer looks at the reply state, which the processor's
// answer sets, and gives up after 30 checks without one.

#include <cstdint>

class TTimer;

namespace qx {

class PasswordCheck
{
public:
    static constexpr std::uint8_t kRefused = 0;
    static constexpr std::uint8_t kAccepted = 1;
    static constexpr std::uint8_t kWaiting = 255;
    // Checks without an answer before the dialog gives up.
    static constexpr int kMaxChecks = 30;

    enum class Step
    {
        Refused,    // tell the user and let them try again
        Accepted,   // go on
        CheckAgain, // no answer yet: start the check timer again
        TimedOut,   // no answer after kMaxChecks: give up
        None,       // an answer that is no verdict: nothing more happens
    };

    // A password was sent: the counter starts again and the answer is awaited.
    void Start()
    {
        CheckCount = 0;
        ReplyState = kWaiting;
    }
    // One tick of the check timer.
    Step Next();
    // The same as the dialogs' check timer runs it: the check timer stops,
    // and starts again while no answer has come; an accepted password starts
    // the command timer. The dialog does the rest of what the step asks.
    Step Tick(TTimer& check, TTimer& command);

    std::uint8_t ReplyState = kRefused;
    int CheckCount = 0;
};

// The message boxes of the check.
void showPasswordRefused();
void showCheckTimedOut();

} // namespace qx
