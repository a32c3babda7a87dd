#pragma once
// A radio button clicked as a user clicks it: on its dot and caption, the
// only part of it that takes a click (a radio may be laid out wider than its
// caption, and a click on the empty part is ignored). Needs Qt6::Test.

#include "WindowSystemInput.h"

#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace qx::test {

inline void clickRadioThroughWindow(QRadioButton* radio)
{
    QStyleOptionButton option;
    option.initFrom(radio);
    option.text = radio->text();
    clickThroughWindow(radio, radio->style()->subElementRect(QStyle::SE_RadioButtonClickRect, &option, radio).center());
}

} // namespace qx::test
