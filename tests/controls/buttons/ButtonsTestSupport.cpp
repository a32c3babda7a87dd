/*
 * Paints controls onto bitmaps and sends synthetic Qt input straight to a control's widget, so
 * tests can check pixels and reactions without a real pointer or keyboard. Input goes through
 * QApplication::sendEvent, which delivers at once, so its effects are visible when the helper
 * returns. FormFixture shows a 400 by 300 form, waits for it to become active, and can hand
 * activation to a second form.
 */
#include "ButtonsTestSupport.h"

#include "platform/gui/Control.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QTest>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

namespace qx::test {

TBitmap render(TControl& control, TColor background)
{
    // Filling first means any pixel the control leaves unpainted keeps the background colour,
    // which the tests read as what shows through.
    TBitmap bitmap(control.Width(), control.Height());
    bitmap.Canvas().Brush().Color = background;
    bitmap.Canvas().FillRect({0, 0, control.Width(), control.Height()});
    // The bitmap's own canvas lets go of the image before the control's canvas draws into it.
    // After the paint the control's canvas is detached again, so it is not left drawing into this
    // bitmap.
    bitmap.Canvas().Detach();
    TCanvas* canvas = controlCanvas(&control);
    canvas->Attach(&bitmap.Image());
    control.Perform(WM_PAINT);
    canvas->Detach();
    return bitmap;
}

TColor pixel(const TBitmap& bitmap, int x, int y)
{
    const QRgb p = bitmap.Image().pixel(x, y);
    // Only the colour channels are kept; alpha is dropped.
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

namespace {

void sendMouse(TControl& control, QEvent::Type type, int x, int y, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QWidget* w = control.Widget();
    const QPointF local(x, y);
    // The screen position is mapped from the widget, so the event carries matching local and
    // global coordinates.
    QMouseEvent event(type, local, w->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

void sendKey(TWinControl& control, QEvent::Type type, int qtKey, const std::string& text)
{
    QKeyEvent event(type, qtKey, Qt::NoModifier, QString::fromStdString(text));
    QApplication::sendEvent(control.Widget(), &event);
}

} // namespace

void mousePress(TControl& control, int x, int y, Qt::MouseButton button)
{
    // The pressed button is also the only button held.
    sendMouse(control, QEvent::MouseButtonPress, x, y, button, button);
}

void mouseMove(TControl& control, int x, int y, Qt::MouseButtons buttons)
{
    sendMouse(control, QEvent::MouseMove, x, y, Qt::NoButton, buttons);
}

void mouseRelease(TControl& control, int x, int y, Qt::MouseButton button)
{
    // After the release no button is held.
    sendMouse(control, QEvent::MouseButtonRelease, x, y, button, Qt::NoButton);
}

void click(TControl& control, int x, int y)
{
    mousePress(control, x, y);
    mouseRelease(control, x, y);
}

void keyDown(TWinControl& control, int qtKey, const std::string& text) { sendKey(control, QEvent::KeyPress, qtKey, text); }
void keyUp(TWinControl& control, int qtKey, const std::string& text) { sendKey(control, QEvent::KeyRelease, qtKey, text); }

void typeKey(TWinControl& control, int qtKey, const std::string& text)
{
    keyDown(control, qtKey, text);
    keyUp(control, qtKey, text);
}

void wheel(TControl& control, int delta)
{
    QWidget* w = control.Widget();
    const QPointF local(5, 5);
    // A vertical angle delta at (5, 5), with no pixel delta.
    QWheelEvent event(local, w->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &event);
}

FormFixture::FormFixture() : form(std::make_unique<TForm>(nullptr))
{
    // The pointer rests away from the window, so no control starts under it.
    QCursor::setPos(2000, 2000);
    form->SetBounds(0, 0, 400, 300);
    form->Show();
    // Focus follows the active window; the tests press buttons that take the focus.
    (void)QTest::qWaitForWindowActive(form->Widget());
}

FormFixture::~FormFixture() = default;

bool FormFixture::anotherWindowActive()
{
    // The second form is kept in otherWindow, so it stays open for the rest of the test.
    otherWindow = std::make_unique<TForm>(nullptr);
    otherWindow->SetBounds(500, 0, 100, 100);
    otherWindow->Show();
    otherWindow->Widget()->activateWindow();
    // True only when the other window became active and the form lost activation.
    return QTest::qWaitForWindowActive(otherWindow->Widget()) && !form->Widget()->isActiveWindow();
}

} // namespace qx::test
