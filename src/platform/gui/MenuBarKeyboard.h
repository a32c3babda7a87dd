#pragma once

#include <QObject>

class QMenuBar;

namespace qx {

/// The keyboard road through a form's menu bar, as on the desktop. F10, or
/// Alt pressed and released alone, highlights the first shown item; Left and
/// Right move along every shown item, plain commands included, and wrap; Down
/// or Enter opens the highlighted menu or chooses the highlighted command;
/// Escape goes from an open menu back to the bar, then out, and the focus
/// goes back where it was. The arrows go on from a menu opened by a click too.
/// A child of the bar, it goes with it.
class MenuBarKeyboard final : public QObject
{
public:
    explicit MenuBarKeyboard(QMenuBar* bar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Switches the bar's keyboard mode on or off, as Alt alone does.
    void toggle();
    /// Leaves the bar: any menu closes, nothing stays highlighted.
    void leave();
    /// A bar left with no focus to give back (none was anywhere when it took
    /// it) gives it up, so that it does not hold the form's keys unseen.
    void giveUpIdleFocus();

    QMenuBar* bar_;
};

} // namespace qx
