/*
 * Translates between Qt key codes and the virtual-key codes of Keys.h. Digits, letters, function
 * keys and keypad digits are converted with arithmetic, and the two tables cover the rest. kKeypad
 * is searched only when keypad is set, and before the general table. Several Qt keys share one
 * code, so the reverse lookup returns the first table match. PostKeyDown uses the reverse mapping
 * to queue a key press on a control's widget.
 */
#include "platform/gui/Keys.h"

#include "platform/gui/Control.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>
#include <Qt>

#include <iterator>

namespace qx {

namespace {

// One Qt key and its virtual-key code; a table may list the same code more than once.
struct KeyPair
{
    int qt;
    Word vk;
};

const KeyPair kKeys[] = {
    {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB}, {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN}, {Qt::Key_Enter, VK_RETURN}, {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU}, {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_CapsLock, VK_CAPITAL}, {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR}, {Qt::Key_PageDown, VK_NEXT}, {Qt::Key_End, VK_END}, {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT}, {Qt::Key_Up, VK_UP}, {Qt::Key_Right, VK_RIGHT}, {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Insert, VK_INSERT}, {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Minus, 0xBD}, {Qt::Key_Plus, 0xBB}, {Qt::Key_Equal, 0xBB}, {Qt::Key_Comma, 0xBC},
    {Qt::Key_Period, 0xBE}, {Qt::Key_Slash, 0xBF}, {Qt::Key_Semicolon, 0xBA},
};

const KeyPair kKeypad[] = {
    {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_ADD}, {Qt::Key_Minus, VK_SUBTRACT},
    {Qt::Key_Period, VK_DECIMAL}, {Qt::Key_Comma, VK_DECIMAL}, {Qt::Key_Slash, VK_DIVIDE},
};

} // namespace

Word virtualKeyFromQt(int qtKey, bool keypad)
{
    if (keypad) {
        // Keypad digits map onto VK_NUMPAD0 onward, so Key_5 gives VK_NUMPAD0 + 5.
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return static_cast<Word>(VK_NUMPAD0 + (qtKey - Qt::Key_0));
        for (const KeyPair& k : kKeypad)
            if (k.qt == qtKey)
                return k.vk;
    }
    // Qt's codes for these keys equal their ASCII values, and so do the virtual-key codes, so they
    // pass through unchanged.
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return static_cast<Word>(qtKey);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return static_cast<Word>(VK_F1 + (qtKey - Qt::Key_F1));
    for (const KeyPair& k : kKeys)
        if (k.qt == qtKey)
            return k.vk;
    // 0 means there is no mapping.
    return 0;
}

int qtKeyFromVirtualKey(Word vk)
{
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z'))
        return vk;
    if (vk >= VK_F1 && vk <= VK_F12)
        return Qt::Key_F1 + (vk - VK_F1);
    // Keypad digits come back as plain Qt digits, because a Qt key alone cannot carry the keypad
    // flag.
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9)
        return Qt::Key_0 + (vk - VK_NUMPAD0);
    // kKeys is searched before kKeypad, and the first match wins, so VK_TAB gives Key_Tab, not
    // Key_Backtab, and VK_RETURN gives Key_Return.
    for (const KeyPair& k : kKeys)
        if (k.vk == vk)
            return k.qt;
    for (const KeyPair& k : kKeypad)
        if (k.vk == vk)
            return k.qt;
    return 0;
}

bool modifierKeyHeld(Word vk)
{
    // Reads the modifier state at this moment, not the state stored in an event being handled.
    const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
    switch (vk) {
    case VK_SHIFT:
        return held.testFlag(Qt::ShiftModifier);
    case VK_CONTROL:
        return held.testFlag(Qt::ControlModifier);
    case VK_MENU:
        return held.testFlag(Qt::AltModifier);
    default:
        return false;
    }
}

} // namespace qx

void PostKeyDown(TWinControl* Control, Word Key)
{
    const int qtKey = qx::qtKeyFromVirtualKey(Key);
    // A null control or an unmapped key posts nothing.
    if (!Control || qtKey == 0)
        return;
    // Qt takes ownership of the posted event and delivers it from the event loop; the event
    // carries no modifiers or text.
    QCoreApplication::postEvent(Control->Widget(), new QKeyEvent(QEvent::KeyPress, qtKey, Qt::NoModifier));
}
