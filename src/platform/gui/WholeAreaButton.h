#pragma once
// Platform code only.

#include <QPoint>

namespace qx {

/// A toolkit check box or radio button that takes a click anywhere in its
/// window, as the system's buttons do; the toolkit's own take it only on the
/// mark and the caption.
template <class Button>
class WholeAreaButton : public Button
{
protected:
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

} // namespace qx
