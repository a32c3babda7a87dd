// The modal loop guard at work: a dialog that is never activated, a wait
// inside a modal loop for a step that never comes, and a message box that
// nobody answers fail at the test's time limit instead of hanging, and the
// next test runs its modal loop as usual.
//
// Disabled in a plain run, as the first three fail by design. CTest runs them
// with a short limit (tests/support/CMakeLists.txt) and passes when the
// guard's failures appear and the next test passes.

#include "PumpUntil.h"

#include "platform/gui/Form.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/QtDialogService.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Stands for a window system that never activates a window: the form it is
// set on never hears of an activation. (A form that takes no activation
// would not do: Qt hands a modal window the activation itself.)
class NoActivation final : public QObject
{
protected:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::WindowActivate; }
};

// A dialog that ends on its activation waits for ever when the activation
// never comes.
TEST(ModalLoopGuard, DISABLED_ADialogNeverActivatedEndsAtTheTestsLimit)
{
    TForm dialog(nullptr);
    dialog.SetName("dlgNeverActive");
    dialog.SetCaption("Never activated");
    dialog.AfterConstruction();
    NoActivation never;
    dialog.Widget()->installEventFilter(&never);
    dialog.OnActivate = [&](TObject*) { dialog.SetModalResult(mrOk); };
    EXPECT_EQ(dialog.ShowModal(), mrOk);
}

// A wait inside a modal loop, with its own limit of a minute, ends at the
// test's limit, and so does the loop it runs in.
TEST(ModalLoopGuard, DISABLED_AWaitInsideAModalLoopEndsAtTheTestsLimit)
{
    TForm dialog(nullptr);
    dialog.SetName("dlgWaiting");
    dialog.SetCaption("Waiting");
    dialog.AfterConstruction();
    bool stepCame = false;
    QTimer::singleShot(0, [&] { qx::test::pumpUntil([&] { return stepCame; }, "a step that never comes"); });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
}

// A message box runs Qt's own modal loop, not a form's: nobody answers this
// one, and it ends at the test's limit too.
TEST(ModalLoopGuard, DISABLED_AMessageBoxNobodyAnswersEndsAtTheTestsLimit)
{
    qx::QtDialogService dialogs;
    dialogs.messageBox("Nobody answers this box", "Unanswered", MB_OK);
}

TEST(ModalLoopGuard, DISABLED_TheNextTestRunsItsModalLoop)
{
    TForm dialog(nullptr);
    dialog.AfterConstruction();
    QTimer::singleShot(10, [&] { dialog.SetModalResult(mrOk); });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
}

} // namespace
