/*
 * Tests how windows of the GUI layer receive messages: posted ones wait in a queue until a pass of
 * the application loop, and a send on the GUI thread runs at once. A send from a worker thread
 * blocks until the GUI thread handles it, a stop is requested or the window is destroyed.
 * TMessageForm records every message at or above WM_USER that it dispatches and answers with twice
 * WParam, so each test can check what was handled, in which order and with what reply. Several
 * tests open modal dialogs to show that nested loops still handle queued messages and timers, and
 * runUntil drives passes of the loop until a condition holds.
 */
#include "ModalLoopGuard.h"
#include "WaitUntil.h"
#include "platform/gui/Application.h"
#include "platform/gui/Timer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <stop_token>
#include <thread>

namespace {

// The tests expect TMessageForm to record both of these, so both must be at or above WM_USER.
constexpr unsigned WM_LINK_FRAME = 1360;
constexpr unsigned WM_LINK_ERROR = 1361;

/// A window that records the messages it handles; a hook may act on them.
class TMessageForm : public TForm
{
public:
    using TForm::TForm;

    // Messages below WM_USER go to TForm unchanged and are not recorded. User messages are logged
    // in arrival order, their payload is kept and the result is set to twice WParam (21 gives 42)
    // before the hook runs, so the hook sees the result already set.
    void Dispatch(TMessage& Message) override
    {
        if (Message.Msg < WM_USER) {
            TForm::Dispatch(Message);
            return;
        }
        handled.push_back(Message.Msg);
        // A message without payload leaves the bytes of an earlier message in lastData.
        if (Message.Data)
            lastData = *Message.Data;
        Message.Result = static_cast<std::intptr_t>(Message.WParam * 2);
        if (onMessage)
            onMessage(Message);
    }

    std::vector<unsigned> handled;
    std::vector<std::uint8_t> lastData;
    // Runs after the message is recorded and its result set; when empty, nothing more is done.
    std::function<void(TMessage&)> onMessage;
};

// Runs the loop until done() holds; every pass waits for something to
// handle and handles it.
template <class F>
void runUntil(F done, std::source_location where = std::source_location::current())
{
    // where defaults to the caller's location, so what waitUntil reports points at the test that
    // called runUntil rather than at this helper.
    qx::test::waitUntil(done, "the messages to be handled", [] { Application->HandleMessage(); },
                        qx::test::kWaitLimit, where);
}

// The message is posted before the send but handled after it, because only ProcessMessages empties
// the queue. The send runs Dispatch inline and returns its Result, 21 doubled.
TEST(WindowMessages, PostIsHandledAtTheNextPassSendAtOnce)
{
    TMessageForm form(nullptr);
    PostMessage(&form, WM_LINK_ERROR, 3, 0);
    EXPECT_TRUE(form.handled.empty()) << "a posted message waits for the loop";
    EXPECT_EQ(SendMessage(&form, WM_USER + 1, 21, 0), 42) << "a send on the GUI thread is a direct call";
    EXPECT_EQ(form.handled, std::vector<unsigned>{WM_USER + 1});
    Application->ProcessMessages();
    EXPECT_EQ(form.handled, (std::vector<unsigned>{WM_USER + 1, WM_LINK_ERROR}));
}

// A worker started from the dialog's OnShow sends WParam 5 and three payload bytes while ShowModal
// runs. The handler finds the dialog modal, which shows the nested loop served the send, and its
// mrOk ends that loop. The worker receives 10, five doubled, and the payload arrives unchanged.
TEST(WindowMessages, CrossThreadSendIsHandledInsideANestedModalLoop)
{
    TMessageForm mainForm(nullptr);
    TForm dialog(nullptr);
    dialog.AfterConstruction();
    bool handledWhileModal = false;
    mainForm.onMessage = [&](TMessage& m) {
        if (m.Msg != WM_LINK_FRAME)
            return;
        handledWhileModal = dialog.Modal();
        dialog.SetModalResult(mrOk); // a reply closes the progress window
    };

    std::optional<std::intptr_t> result;
    // Joined explicitly after ShowModal, so result is read only after the worker has written it.
    std::jthread worker;
    dialog.OnShow = [&](TObject*) {
        // Started only once the dialog shows, so the send arrives while the modal loop is already
        // running.
        worker = std::jthread([&](std::stop_token stop) {
            result = mainForm.sendMessage(qx::WindowMessage{WM_LINK_FRAME, 5, 17, {0x10, 0x02, 0x01}}, stop);
        });
    };
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    worker.join();
    EXPECT_TRUE(handledWhileModal);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, 10);
    EXPECT_EQ(mainForm.lastData, (std::vector<std::uint8_t>{0x10, 0x02, 0x01}));
    EXPECT_FALSE(dialog.Visible());
}

// The first timer tick posts one message, and the form's hook closes the dialog. ShowModal
// returning therefore proves that both the timer and the posted message ran inside the modal loop.
// Later ticks post nothing, so exactly one message is recorded.
TEST(WindowMessages, PostedMessagesAndTimersRunInsideAModalLoop)
{
    TMessageForm mainForm(nullptr);
    TForm dialog(nullptr);
    dialog.AfterConstruction();
    TTimer timer(nullptr);
    timer.SetInterval(1);
    int ticks = 0;
    timer.OnTimer = [&](TObject*) {
        if (++ticks == 1)
            PostMessage(&mainForm, WM_LINK_ERROR, 0, 0);
    };
    mainForm.onMessage = [&](TMessage&) { dialog.Close(); };
    EXPECT_EQ(dialog.ShowModal(), mrCancel) << "Close on a modal form sets mrCancel";
    EXPECT_GE(ticks, 1);
    EXPECT_EQ(mainForm.handled, std::vector<unsigned>{WM_LINK_ERROR});
}

// A program that ends its application and makes another (tests do) still
// has posted messages handled inside a modal loop, also when the new
// application lands where the old one was.
TEST(WindowMessages, AnApplicationMadeAgainHandlesPostedMessagesInsideAModalLoop)
{
    // Kept static so they outlive every application made from them, as Qt requires of argc and
    // argv.
    static int argc = 1;
    static char name[] = "qx_platform_gui_tests";
    static char* argv[] = {name, nullptr};
    // Three rounds give a new application the chance to land at the address of the one just freed.
    for (int round = 0; round < 3; ++round) {
        qx::doneApplication();
        qx::initApplication(argc, argv);
        qx::test::ModalLoopGuard::install(); // the guard's timer went with the old application
        TMessageForm mainForm(nullptr);
        TForm dialog(nullptr);
        dialog.AfterConstruction();
        TTimer post(nullptr);
        post.SetInterval(1);
        post.OnTimer = [&](TObject*) {
            // Disabled first, so only one message is posted however many ticks fall before the
            // dialog closes.
            post.SetEnabled(false);
            PostMessage(&mainForm, WM_LINK_ERROR, 0, 0);
        };
        // If the posted message never arrives, this long timer closes the dialog, so a failing
        // round ends instead of hanging.
        TTimer giveUp(nullptr);
        giveUp.SetInterval(10000);
        giveUp.OnTimer = [&](TObject*) { dialog.Close(); };
        mainForm.onMessage = [&](TMessage&) { dialog.Close(); };
        dialog.ShowModal();
        EXPECT_EQ(mainForm.handled, std::vector<unsigned>{WM_LINK_ERROR}) << "round " << round;
        EXPECT_TRUE(giveUp.Enabled()) << "round " << round << ": the message closed the dialog";
    }
}

// The first message opens a modal dialog from inside its handler. The two messages queued behind
// it must be handled by that nested loop, and the one with WParam 3 closes the dialog with mrOk.
// runUntil waits for all three messages and for the dialog to leave modal state.
TEST(WindowMessages, AModalLoopOpenedByAHandlerHandlesTheMessagesQueuedBehindIt)
{
    TMessageForm form(nullptr);
    TForm dialog(nullptr);
    dialog.AfterConstruction();
    form.onMessage = [&](TMessage& m) {
        if (m.WParam == 1)
            dialog.ShowModal(); // the information dialog of a failed reply
        else if (m.WParam == 3)
            dialog.SetModalResult(mrOk);
    };
    PostMessage(&form, WM_USER, 1, 0);
    PostMessage(&form, WM_USER, 2, 0);
    PostMessage(&form, WM_USER, 3, 0);
    runUntil([&] { return form.handled.size() == 3 && !dialog.Modal(); });
    EXPECT_EQ(dialog.ModalResult(), mrOk);
}

// The worker's send is queued, then a stop is requested: sendMessage returns empty, and the queued
// message is dropped rather than handled on the next pass.
TEST(WindowMessages, CancellingReleasesAWorkerBlockedInSend)
{
    TMessageForm form(nullptr);
    std::stop_source owner;
    std::atomic<bool> returned{false};
    // Starts non-empty, so an empty optional afterwards proves that sendMessage returned nothing
    // rather than the value never being assigned.
    std::optional<std::intptr_t> result = 1;
    std::thread worker([&] {
        result = form.sendMessage(qx::WindowMessage{WM_LINK_FRAME, 1, 0, {}}, owner.get_token());
        returned = true;
    });
    // Waiting for the queued count makes the stop land while the worker is blocked, not before it
    // has sent.
    qx::test::waitUntil([&] { return form.PendingMessages() != 0; }, "the worker's send to be queued");
    EXPECT_FALSE(returned);
    owner.request_stop(); // the link closes: its worker must not wait for the GUI thread
    worker.join();
    EXPECT_FALSE(result.has_value());
    Application->ProcessMessages();
    EXPECT_TRUE(form.handled.empty()) << "a cancelled send that had not started is never handled";
}

// The worker takes a raw MessageTarget pointer before the form is reset. Destroying the form must
// release the blocked send with an empty result.
TEST(WindowMessages, DestroyingTheWindowReleasesAWorkerBlockedInSend)
{
    auto form = std::make_unique<TMessageForm>(nullptr);
    std::optional<std::intptr_t> result = 1;
    // The stop token is empty, so only destroying the form can release this send.
    std::thread worker([&, target = static_cast<qx::MessageTarget*>(form.get())] {
        result = target->sendMessage(qx::WindowMessage{WM_LINK_FRAME, 1, 0, {}}, {});
    });
    qx::test::waitUntil([&] { return form->PendingMessages() != 0; }, "the worker's send to be queued");
    form.reset();
    worker.join();
    EXPECT_FALSE(result.has_value());
}

// A throw in one handler goes to the exception presenter, which here collects the messages, and
// the next posted message is still handled. The expected text shows that the presenter receives
// the message with a full stop added.
TEST(WindowMessages, AnExceptionFromAHandlerIsShownAndTheLoopGoesOn)
{
    std::vector<std::string> shown;
    qx::setExceptionPresenter([&](const std::string&, const std::string& message) { shown.push_back(message); });
    TMessageForm form(nullptr);
    form.onMessage = [](TMessage& m) {
        if (m.WParam == 1)
            throw std::runtime_error("Reply too short");
    };
    PostMessage(&form, WM_USER, 1, 0);
    PostMessage(&form, WM_USER, 2, 0);
    runUntil([&] { return form.handled.size() == 2; });
    EXPECT_EQ(shown, std::vector<std::string>{"Reply too short."});
    // Cleared because the presenter lambda refers to shown, which is destroyed when the test ends.
    qx::setExceptionPresenter(nullptr);
}

// A window holds thousands of windowed controls, each with a queue; a pass
// handles what waits in the woken ones, each window's messages in order.
TEST(WindowMessages, AmongManyWindowsEachPostedMessageIsHandledInItsWindowsOrder)
{
    // 300 forms, of which only two are sent messages; the rest must stay untouched.
    std::vector<std::unique_ptr<TMessageForm>> forms;
    for (int i = 0; i < 300; ++i)
        forms.push_back(std::make_unique<TMessageForm>(nullptr));
    TMessageForm& first = *forms[3];
    TMessageForm& second = *forms[250];
    // Posts from a worker thread, alternating between the two forms; each form must see its own 50
    // messages in posting order.
    std::jthread worker([&] {
        for (unsigned m = 0; m < 50; ++m) {
            first.postMessage(qx::WindowMessage{WM_USER + m, 0, 0, {}});
            second.postMessage(qx::WindowMessage{WM_USER + 100 + m, 0, 0, {}});
        }
    });
    worker.join();
    runUntil([&] { return first.handled.size() == 50 && second.handled.size() == 50; });
    for (unsigned m = 0; m < 50; ++m) {
        EXPECT_EQ(first.handled[m], WM_USER + m);
        EXPECT_EQ(second.handled[m], WM_USER + 100 + m);
    }
    // No form other than the two targets may have handled anything.
    const std::size_t others = std::count_if(forms.begin(), forms.end(), [](const auto& f) { return !f->handled.empty(); });
    EXPECT_EQ(others, 2U);
}

// A message posted to a form that is destroyed before the loop runs is dropped, and the other form
// still handles exactly its one message.
TEST(WindowMessages, AWindowDestroyedWithMessagesWaitingDropsThemAndTheOthersGoOn)
{
    auto gone = std::make_unique<TMessageForm>(nullptr);
    TMessageForm kept(nullptr);
    PostMessage(gone.get(), WM_USER, 1, 0);
    PostMessage(&kept, WM_USER, 2, 0);
    gone.reset();
    runUntil([&] { return !kept.handled.empty(); });
    EXPECT_EQ(kept.handled, std::vector<unsigned>{WM_USER});
    // A message posted from a handler to another window comes at a later pass.
    TMessageForm relay(nullptr);
    kept.onMessage = [&](TMessage&) { PostMessage(&relay, WM_USER + 7, 0, 0); };
    PostMessage(&kept, WM_USER + 1, 0, 0);
    runUntil([&] { return !relay.handled.empty(); });
    EXPECT_EQ(relay.handled, std::vector<unsigned>{WM_USER + 7});
}

} // namespace
