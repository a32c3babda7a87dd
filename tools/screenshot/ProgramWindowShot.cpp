#include "ProgramWindowShot.h"

#include "app/FMain.h"
#include "app/ProgramStart.h"
#include "platform/gui/Application.h"
#include "platform/gui/Control.h"
#include "platform/gui/Form.h"
#include "platform/gui/MenuItem.h"
#include "platform/gui/Timer.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <stdexcept>

namespace qx {
namespace {

constexpr std::chrono::seconds kOpenLimit{10};
constexpr int kTickMs = 10;

std::vector<TForm*> programWindows()
{
    std::vector<TForm*> forms;
    for (int i = 0; i < Application->ComponentCount(); ++i)
        if (auto* form = dynamic_cast<TForm*>(Application->Components(i)))
            forms.push_back(form);
    return forms;
}

TForm* programWindow(const std::string& className)
{
    for (TForm* form : programWindows())
        if (form->ClassName() == className)
            return form;
    throw std::runtime_error(className + " is not a window the program makes");
}

// The control of that name in a shown dialog, else in the shown main window.
TControl* shownControl(const std::string& name)
{
    TControl* inMain = nullptr;
    for (TForm* form : programWindows()) {
        if (!form->Visible())
            continue;
        if (auto* control = findComponent<TControl>(*form, name); control && control->Widget()->isVisible()) {
            if (form != fmMain)
                return control;
            inMain = control;
        }
    }
    return inMain;
}

// A left click at the control's centre, posted to the widget there as the
// window system would deliver it; it is handled once the caller returns.
void postClick(TControl& control)
{
    QWidget* widget = control.Widget();
    const QPoint centre = widget->rect().center();
    QWidget* under = widget->childAt(centre);
    QWidget* target = under ? under : widget;
    const QPointF at = target->mapFrom(widget, centre);
    const QPointF global = target->mapToGlobal(at);
    QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                        Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                                        Qt::NoButton, Qt::NoModifier));
}

// Takes the steps one at a time on short single-shot timers, which keep
// firing inside the modal loops the steps open, and grabs the window once it
// has shown through one more pass of the loop.
class Opening
{
public:
    Opening(TForm& window, const std::vector<std::string>& steps)
        : window_(window), steps_(steps), giveUp_(std::chrono::steady_clock::now() + kOpenLimit)
    {
    }

    QImage run()
    {
        later();
        Application->Run();
        if (!error_.empty())
            throw std::runtime_error(error_);
        return image_;
    }

private:
    void later()
    {
        QTimer::singleShot(kTickMs, [this] { tick(); });
    }
    void finish(std::string error = {})
    {
        error_ = std::move(error);
        Application->Terminate();
    }

    void tick()
    {
        if (Application->Terminated())
            return;
        if (window_.Visible()) {
            if (seenShown_) {
                image_ = window_.Widget()->grab().toImage();
                finish();
                return;
            }
            seenShown_ = true;
            later();
            return;
        }
        if (std::chrono::steady_clock::now() > giveUp_) {
            finish(next_ < steps_.size() ? "no control " + steps_[next_] + " to click"
                                         : window_.ClassName() + " did not open");
            return;
        }
        // The next tick is due before this step runs: a step may open a modal loop.
        later();
        if (steps_.empty() && !shownModally_) {
            shownModally_ = true;
            window_.ShowModal();
            return;
        }
        if (next_ >= steps_.size())
            return;
        const std::string& name = steps_[next_];
        if (auto* item = findComponent<TMenuItem>(*fmMain, name)) {
            ++next_;
            item->Click();
        } else if (TControl* control = shownControl(name)) {
            ++next_;
            postClick(*control);
        }
    }

    TForm& window_;
    const std::vector<std::string>& steps_;
    std::chrono::steady_clock::time_point giveUp_;
    std::size_t next_ = 0;
    bool shownModally_ = false;
    bool seenShown_ = false;
    QImage image_;
    std::string error_;
};

} // namespace

QImage ProgramWindowShot::render(const std::string& className, const std::vector<std::string>& steps,
                                 const std::function<void()>& prepare)
{
    createWindows();
    // A picture opens no connection by itself: a step may press the link button.
    if (auto* start = findComponent<TTimer>(*fmMain, "tmStartConnect"))
        start->SetEnabled(false);
    if (prepare)
        prepare();
    fmMain->Show();
    return Opening(*programWindow(className), steps).run();
}

} // namespace qx
