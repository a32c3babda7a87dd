// The main window's side of the exchanges: the progress and information
// windows and the meters.

#include "MainWindowFixture.h"

#include "app/SmallWindows.h"
#include "controls/buttons/rz/RzBorder.h"
#include "response/LProgressBar.h"
#include "controls/buttons/rz/RzBmpBtn.h"
#include "platform/gui/Label.h"
#include "platform/gui/StatusBar.h"

#include <string>

namespace {

// Makes one of the small windows for a test and forgets it afterwards.
template <class T>
class ScopedWindow
{
public:
    // The class holds a reference to the program's global pointer, so code that reads the global
    // finds this test's form.
    explicit ScopedWindow(T*& global) : global_(global) { global_ = qx::newForm<T>(nullptr); }
    ~ScopedWindow()
    {
        // The form is deleted and the global nulled, so later code finds no window rather than a
        // freed one.
        delete global_;
        global_ = nullptr;
    }
    // Copies are refused because two copies would delete the same form.
    ScopedWindow(const ScopedWindow&) = delete;
    ScopedWindow& operator=(const ScopedWindow&) = delete;

private:
    T*& global_;
};

TEST_F(MainWindowTest, TheProgressWindowIsNotShownOnceItsExchangeHasEnded)
{
    ScopedWindow<TfmProcess> progress(fmProcess);
    window->SetTimerEnabled(qx::ExchangeTimer::ProcessShow, true);
    window->tmProcessShowTimer(nullptr); // nothing under way: it must not open with no way out
    EXPECT_FALSE(fmProcess->Visible());
    EXPECT_FALSE(find<TTimer>("tmProcessShow")->Enabled());

    window->SetTimerEnabled(qx::ExchangeTimer::ProcessShow, true);
    // Closing the progress window also disables a show that is still pending.
    window->CloseProgressWindow();
    EXPECT_FALSE(find<TTimer>("tmProcessShow")->Enabled()) << "a pending show is dropped with the transfer";
}

TEST_F(MainWindowTest, ProgressPositionIsClampedToTheBar)
{
    ScopedWindow<TfmProcess> progress(fmProcess);
    window->SetProgressMax(600);
    // Positions outside 0 to 600 are clamped: 601 reads back as 600 and -5 as 0.
    const std::pair<int, int> cases[] = {{0, 0}, {300, 300}, {600, 600}, {601, 600}, {-5, 0}};
    for (const auto& [written, read] : cases) {
        window->SetProgressPosition(written);
        EXPECT_EQ(window->ProgressPosition(), read) << written;
    }
    // The status id is translated before it reaches the progress window's status bar.
    window->SetStatusText("SID_PROCESS");
    EXPECT_EQ(fmProcess->StatusBar->SimpleText(), "Process");
}

TEST_F(MainWindowTest, TheInformationDialogTellsTheTranslatedText)
{
    ScopedWindow<TfmInformation> information(fmInformation);
    // The timer presses OK from the event loop while ShowInformation waits. It turns itself off
    // first so it fires once, and it copies the texts before the click closes the dialog.
    TTimer pressOk(nullptr);
    pressOk.SetEnabled(false);
    pressOk.SetInterval(1);
    std::string caption, button, message;
    pressOk.OnTimer = [&](TObject*) {
        pressOk.SetEnabled(false);
        caption = fmInformation->Caption();
        button = fmInformation->btnOK->Caption();
        message = fmInformation->lbMessage->Caption();
        fmInformation->btnOK->Click();
    };
    pressOk.SetEnabled(true);
    window->ShowInformation("SID_INFO_CON_FIRST");
    EXPECT_EQ(caption, "Information");
    EXPECT_EQ(button, "OK");
    // The message is compared with the window's own translation of the same id.
    EXPECT_EQ(message, window->Translate("SID_INFO_CON_FIRST"));
    EXPECT_FALSE(fmInformation->Visible());
}

} // namespace

namespace {

TEST_F(MainWindowTest, AMeterReplyFillsTheBarsAndTheShownDynamicsChannel)
{
    qx::MeterFrame frame;
    frame.level[1] = 5;  // input B
    frame.level[6] = 7;  // output 3
    frame.compEngaged[2] = true;
    frame.compReduction[2] = 4;
    // Index 6 is the level set above for output 3, which the comp page then follows.
    window->ShownCompOutput = 6;
    window->ShowMeters(frame);
    EXPECT_EQ(find<LProgressBar>("pbLevelInB")->GetPosition(), 5);
    EXPECT_EQ(find<LProgressBar>("pbLevelBackupInB")->GetPosition(), 5);
    EXPECT_EQ(find<LProgressBar>("pbLevelGateIn")->GetPosition(), 0) << "the gate page follows input A";
    EXPECT_EQ(find<LProgressBar>("pbLevelOut3")->GetPosition(), 7);
    EXPECT_EQ(find<LProgressBar>("pbLevelCompOut")->GetPosition(), 7) << "the comp page follows output 3";
    EXPECT_EQ(find<LProgressBar>("pbLimitOut3")->GetPosition(), 1);
    EXPECT_EQ(find<TRzMeter>("rzmGrCompOut3")->Value(), 4);
    EXPECT_EQ(find<TRzMeter>("rzmGrLimitOut3")->Value(), 0) << "the limiter is not engaged";

    // Clearing zeroes the bars, including the page that follows an output, and the gain-reduction
    // meters.
    window->ClearMeters();
    EXPECT_EQ(find<LProgressBar>("pbLevelOut3")->GetPosition(), 0);
    EXPECT_EQ(find<LProgressBar>("pbLevelCompOut")->GetPosition(), 0);
    EXPECT_EQ(find<TRzMeter>("rzmGrCompOut3")->Value(), 0);
}

} // namespace
