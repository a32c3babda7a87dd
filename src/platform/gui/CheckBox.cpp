/*
 * Wraps a Qt check box whose click runs userToggled, which picks the next state from state_ and
 * AllowGrayed and passes it to SetState. SetState writes the widget with its signals blocked,
 * keeps state_, and raises Click only when the state changed and no load is running.
 */
#include "platform/gui/CheckBox.h"

#include "platform/gui/Application.h"
#include "platform/gui/QtConversions.h"
#include "platform/gui/WholeAreaButton.h"

#include <QCheckBox>

namespace {
QCheckBox* box(const TControl* c) { return static_cast<QCheckBox*>(c->Widget()); }
}

TCheckBox::TCheckBox(TComponent* AOwner) : TWinControl(AOwner, new qx::WholeAreaButton<QCheckBox>)
{
    SetControlStyle(ControlStyle() - TControlStyle{csClickEvents});
    SetTabStop(true);
    QObject::connect(box(this), &QCheckBox::clicked, box(this), [this] { qx::guarded(this, [this] { userToggled(); }); });
    SetBounds(0, 0, 97, 17);
}

// Checked goes to grayed with AllowGrayed and to unchecked without it; grayed always goes back to
// unchecked.
void TCheckBox::userToggled()
{
    // The user's click steps through the states the box allows.
    const TCheckBoxState next = state_ == cbUnchecked ? cbChecked
                                : state_ == cbChecked && allowGrayed_ ? cbGrayed
                                                                      : cbUnchecked;
    SetState(next);
}

void TCheckBox::SetState(TCheckBoxState Value)
{
    {
        // The widget is written even when the state is unchanged, because Qt has already moved the
        // box to its own next state by the time clicked arrives, and this overrides it.
        const QSignalBlocker block(box(this));
        box(this)->setCheckState(Value == cbChecked ? Qt::Checked : Value == cbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
    }
    if (Value == state_)
        return;
    state_ = Value;
    if (!Loading())
        Click();
}

void TCheckBox::SetAllowGrayed(bool Value)
{
    allowGrayed_ = Value;
    box(this)->setTristate(Value);
}

void TCheckBox::SetAlignment(TAlignment Value)
{
    alignment_ = Value;
    // Left-justified puts the caption to the left of the box by laying the widget out right to
    // left.
    box(this)->setLayoutDirection(Value == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
}

void TCheckBox::TextChanged() { box(this)->setText(qx::toQt(Caption())); }
