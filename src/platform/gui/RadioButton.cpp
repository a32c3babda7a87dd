/*
 * Runs a radio button whose checked state lives in checked_, while the Qt widget only mirrors it
 * through showChecked. A user click calls SetChecked(true). That unchecks every other TRadioButton
 * with the same parent through their own SetChecked. It then fires Click unless the control is
 * loading.
 */
#include "platform/gui/RadioButton.h"

#include "platform/gui/Application.h"
#include "platform/gui/QtConversions.h"
#include "platform/gui/WholeAreaButton.h"

#include <QRadioButton>

namespace {
QRadioButton* radio(const TControl* c) { return static_cast<QRadioButton*>(c->Widget()); }
}

TRadioButton::TRadioButton(TComponent* AOwner) : TWinControl(AOwner, new qx::WholeAreaButton<QRadioButton>)
{
    SetControlStyle(ControlStyle() - TControlStyle{csClickEvents});
    SetTabStop(true);
    // The siblings are unchecked here, through their Checked, not by Qt.
    radio(this)->setAutoExclusive(false);
    QObject::connect(radio(this), &QRadioButton::clicked, radio(this),
                     [this] { qx::guarded(this, [this] { SetChecked(true); }); });
    SetBounds(0, 0, 113, 17);
}

void TRadioButton::SetChecked(bool Value)
{
    // The widget is refreshed even when nothing changes: clicking an already checked,
    // non-exclusive Qt radio button toggles its mark off, and this puts it back.
    if (Value == checked_) {
        showChecked();
        return;
    }
    checked_ = Value;
    showChecked();
    if (!Value)
        return;
    turnSiblingsOff();
    // Turning a button off fires nothing, and while loading Click is skipped as well.
    if (!Loading())
        Click();
}

void TRadioButton::showChecked()
{
    // The blocker keeps setChecked from emitting toggled.
    const QSignalBlocker block(radio(this));
    radio(this)->setChecked(checked_);
}

void TRadioButton::turnSiblingsOff()
{
    if (!Parent())
        return;
    for (int i = 0; i < Parent()->ControlCount(); ++i)
        if (auto* sibling = dynamic_cast<TRadioButton*>(Parent()->Controls(i)); sibling && sibling != this)
            sibling->SetChecked(false);
}

void TRadioButton::SetAlignment(TAlignment Value)
{
    alignment_ = Value;
    // taLeftJustify lays the widget out right to left, which puts the caption on the left of the
    // mark.
    radio(this)->setLayoutDirection(Value == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
}

void TRadioButton::TextChanged() { radio(this)->setText(qx::toQt(Caption())); }
