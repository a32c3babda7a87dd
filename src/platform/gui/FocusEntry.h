#pragma once
// Which control of a form the focus has entered. Platform code only.

#include <QPointer>
#include <QWidget>

class TWinControl;

namespace qx {

/// The control of a form whose OnEnter ran last, with no OnExit since.
/// OnEnter and OnExit follow the focus from one control of the form to
/// another; the window system taking the focus away from the window and
/// giving it back raises neither, while the control that takes the focus
/// when the form shows is entered (the form forgets its control when it hides).
class FocusEntry
{
public:
    /// The focus came to `control`. A control other than the one the form had
    /// entered is entered, after that one's exit (owed when the focus moved on
    /// while the window was inactive).
    void focusIn(TWinControl& control);
    /// The focus left `control`; `windowSwitch` when it left with the window.
    void focusOut(TWinControl& control, bool windowSwitch);
    /// The form hid: the control that takes the focus at the next show is entered.
    void forget() { entered_ = nullptr; }

private:
    QPointer<QWidget> entered_;
};

} // namespace qx
