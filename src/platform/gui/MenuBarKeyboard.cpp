#include "platform/gui/MenuBarKeyboard.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenuBar>
#include <QProxyStyle>
#include <QShortcut>
#include <QStyleFactory>
#include <QStyleOption>

namespace qx {

namespace {

// The bar's style, whatever the application's: the bar is walked by the
// keyboard, and the item the keyboard highlights, while the bar holds the
// focus, is drawn highlighted as an item whose menu is open is drawn (styles
// draw a bar item highlighted only then).
class KeyboardBarStyle final : public QProxyStyle
{
public:
    explicit KeyboardBarStyle(QStyle* base) : QProxyStyle(base) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override
    {
        return hint == SH_MenuBar_AltKeyNavigation ? 1 : QProxyStyle::styleHint(hint, option, widget, data);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element != CE_MenuBarItem || item == nullptr || widget == nullptr || !widget->hasFocus() ||
            !(item->state & State_Selected)) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        QStyleOptionMenuItem shown = *item;
        shown.state |= State_Sunken;
        QProxyStyle::drawControl(element, &shown, painter, widget);
    }
};

} // namespace

// Qt's bar already walks its items in its keyboard mode, which Alt pressed
// and released alone switches: it highlights the first item, takes the focus
// and gives it back on leaving. F10 switches the same mode, and the keys the
// bar leaves alone are taken here.
//
// Both Alt and F10 lean on the bar's own handling of Alt, which Qt does not
// document: QMenuBar filters its window's events and, while the style answers
// SH_MenuBar_AltKeyNavigation (KeyboardBarStyle above), takes a lone Alt's
// ShortcutOverride and then its release as the switch; toggle() hands it
// that pair. A Qt version that handles Alt otherwise leaves the bar's
// keyboard mode unreachable, which MenuBarKeysTest.KeysWalkTheBarAsOnTheDesktop
// and MenuBarKeysTest.ABarLeftGivesUpAFocusItHadNowhereToGiveBack
// (tests/platform/gui/MenusAndDialogsTest.cpp; also run under a window manager
// as wm.menu_bar_keys) report at their first step, F10 or Alt, with no item
// highlighted.
MenuBarKeyboard::MenuBarKeyboard(QMenuBar* bar) : QObject(bar), bar_(bar)
{
    bar_->installEventFilter(this);
    auto* style = new KeyboardBarStyle(QStyleFactory::create(QApplication::style()->name()));
    style->setParent(bar_);
    bar_->setStyle(style);
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), bar_, nullptr, nullptr, Qt::WindowShortcut);
    connect(f10, &QShortcut::activated, this, [this] {
        toggle();
        giveUpIdleFocus();
    });
}

void MenuBarKeyboard::toggle()
{
    // The bar's own Alt watch (see above), given a lone Alt: its press, as the
    // ShortcutOverride that the bar reads it from, and its release.
    QKeyEvent press(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    QObject* watch = bar_;
    watch->eventFilter(bar_->window(), &press);
    watch->eventFilter(bar_->window(), &release);
}

void MenuBarKeyboard::giveUpIdleFocus()
{
    if (bar_->hasFocus() && bar_->activeAction() == nullptr && QApplication::activePopupWidget() == nullptr)
        bar_->clearFocus();
}

void MenuBarKeyboard::leave()
{
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(bar_, &escape);
}

// Keys reach the bar while it has the focus, and from its open menu the keys
// that menu does not use.
bool MenuBarKeyboard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != bar_ || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return false;
    QMetaObject::invokeMethod(this, &MenuBarKeyboard::giveUpIdleFocus, Qt::QueuedConnection);
    QAction* current = bar_->activeAction();
    if (event->type() != QEvent::KeyPress || current == nullptr)
        return false;
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        // A menu opened by a click: the bar takes the keyboard first, or it
        // would stop at a plain item, which opens nothing to take the keys.
        if (!bar_->hasFocus())
            toggle();
        return false;
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (current->menu() != nullptr || !current->isEnabled())
            return false;
        // A plain item is chosen once the bar is left, as a click chooses it.
        leave();
        current->trigger();
        return true;
    case Qt::Key_F10: // from an open menu; on the bar the shortcut takes it
        leave();
        return true;
    default:
        return false;
    }
}

} // namespace qx
