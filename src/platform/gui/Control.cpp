/*
 * Wraps Qt widgets in a control hierarchy: each TControl owns one QWidget, hidden at construction,
 * and keeps its own geometry, visibility, font, colour, hint and cursor state, which it pushes
 * into that widget. Most state changes travel as messages: a setter calls Perform, which builds a
 * TMessage and passes it through WndProc to Dispatch, where the change is applied and a virtual
 * hook runs. TWinControl holds the child list (drawn controls first, then windowed ones, in
 * stacking order) and a tab list of windowed children. It lays out aligned and anchored children
 * in AlignControls and sends keys through the parent form. It also owns a message queue,
 * registered with the global pump, through which other code can post or send messages. Inherited
 * font, colour and hint flow downward through CM_PARENT messages, sent when a parent changes or a
 * child is inserted.
 */
#include "platform/gui/Control.h"

#include "platform/gui/Application.h"
#include "platform/gui/ControlWidget.h"
#include "platform/gui/Form.h"
#include "platform/gui/Keys.h"
#include "platform/gui/MessagePump.h"
#include "platform/gui/Screen.h"
#include "platform/gui/canvas/Canvas.h"
#include "platform/sync/MessageQueue.h"

#include <QCursor>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <stdexcept>

#include <QFont>
#include <QPainter>

namespace qx {

namespace {

// Starts null; only setPopupPresenter changes it and only popupPresenter reads it.
PopupPresenter gPopupPresenter = nullptr;

// The colour goes through argbFromColor, so the QColor carries the alpha that function produces.
QColor qColor(TColor color) { return QColor::fromRgba(argbFromColor(color)); }

} // namespace

// Several cursor numbers share one Qt shape, for example both the north-south size cursor and the
// vertical split give SizeVerCursor; any number not listed falls back to the arrow.
Qt::CursorShape qtCursor(int cursor)
{
    switch (cursor) {
    case crNone: return Qt::BlankCursor;
    case crCross: return Qt::CrossCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crSizeNESW: return Qt::SizeBDiagCursor;
    case crSizeNS: case crVSplit: return Qt::SizeVerCursor;
    case crSizeNWSE: return Qt::SizeFDiagCursor;
    case crSizeWE: case crHSplit: return Qt::SizeHorCursor;
    case crUpArrow: return Qt::UpArrowCursor;
    case crHourGlass: case crSQLWait: return Qt::WaitCursor;
    case crDrag: case crMultiDrag: return Qt::DragCopyCursor;
    case crNoDrop: case crNo: return Qt::ForbiddenCursor;
    case crAppStart: return Qt::BusyCursor;
    case crHelp: return Qt::WhatsThisCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    case crSizeAll: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
    }
}


// Finds the control for a widget by looking for the ControlBridge that the TControl constructor
// creates as the widget's child; only direct children are searched, and a null widget or a widget
// without a bridge gives nullptr.
TControl* controlOf(const QWidget* widget)
{
    for (QObject* child : widget ? widget->children() : QObjectList{})
        if (auto* bridge = dynamic_cast<ControlBridge*>(child))
            return bridge->control();
    return nullptr;
}

void setPopupPresenter(PopupPresenter presenter) { gPopupPresenter = presenter; }
PopupPresenter popupPresenter() { return gPopupPresenter; }

} // namespace qx

// ---- TControl ----

TControl::TControl(TComponent* AOwner) : TControl(AOwner, new qx::ControlWidget) {}

// The widget stays hidden until InsertControl applies visible_, because SetVisible touches the
// widget only when the control has a parent. The bridge is a Qt child of the widget, so controlOf
// can find it. At this point the widget has no parent and is not polished, so applyColor marks the
// colour as owed instead of setting a palette.
TControl::TControl(TComponent* AOwner, QWidget* AWidget) : TComponent(AOwner), widget_(AWidget)
{
    widget_->hide();
    bridge_ = new qx::ControlBridge(this, widget_);
    applyColor();
}

TControl::~TControl()
{
    // The canvas is released before the widget it may draw on is deleted.
    canvas_.reset();
    MarkDestroying();
    // Detaching first keeps the parent's child and tab lists from holding this pointer; while the
    // parent itself is being destroyed, RemoveControl leaves the widget alone.
    if (parent_)
        parent_->RemoveControl(this);
    // Deleting the widget also deletes its Qt children, the bridge among them.
    delete widget_;
}

void TControl::SetParent(TWinControl* AParent)
{
    if (AParent == parent_)
        return;
    // Only a control naming itself as its direct parent is rejected here.
    if (AParent == this)
        throw std::invalid_argument("A control cannot be its own parent");
    // parent_ is not changed here: RemoveControl clears it and InsertControl sets it.
    if (parent_)
        parent_->RemoveControl(this);
    if (AParent)
        AParent->InsertControl(this);
}

// Anything that is not a TWinControl, null included, throws, so this path cannot detach a control;
// SetParent(nullptr) does that.
void TControl::SetParentComponent(TComponent* AParent)
{
    auto* parent = dynamic_cast<TWinControl*>(AParent);
    if (!parent)
        throw std::invalid_argument(ClassName() + " can only be placed on a windowed control, not on a " +
                                    (AParent ? AParent->ClassName() : std::string("nil")));
    SetParent(parent);
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // Negative sizes become 0, so SetBounds(5, 5, -10, 20) stores a width of 0; bounds left
    // unchanged return before any side effect.
    AWidth = std::max(AWidth, 0);
    AHeight = std::max(AHeight, 0);
    const bool resized = AWidth != width_ || AHeight != height_;
    if (!resized && ALeft == left_ && ATop == top_)
        return;
    left_ = ALeft;
    top_ = ATop;
    width_ = AWidth;
    height_ = AHeight;
    applyGeometry();
    // While the parent is aligning, its AlignControls is the one placing this control, so the
    // anchor distances are not measured again and Realign is not entered again.
    if (parent_ && !parent_->aligning_) {
        parent_->childAnchorsFixed(this);
        if (align_ != alNone)
            parent_->Realign();
    }
    // OnResize fires only when the size changed, never for a move alone, and not while loading.
    if (resized && !Loading())
        Resize();
}

// Adds the border around the client area: with width 100, ClientWidth 90 and Value 200, this calls
// SetWidth(210). In TWinControl ClientWidth equals the width, so the border there is 0.
void TControl::SetClientWidth(int Value) { SetWidth(Value + (width_ - ClientWidth())); }
void TControl::SetClientHeight(int Value) { SetHeight(Value + (height_ - ClientHeight())); }

void TControl::applyGeometry()
{
    // A child's coordinates are relative to its parent's client area, so they are shifted by the
    // parent's ClientOffset before they reach the widget.
    if (parent_) {
        const TPoint origin = parent_->ClientOffset();
        widget_->setGeometry(left_ + origin.X, top_ + origin.Y, width_, height_);
    }
    else if (widget_->isWindow()) {
        // Moving a shown window reports its old size back at once: the new size is kept aside.
        const int width = width_, height = height_;
        widget_->move(left_, top_);
        widget_->resize(width, height);
    }
}

void TControl::SetAlign(TAlign Value)
{
    if (Value == align_)
        return;
    // Only the parent's Realign moves the control into its aligned place; without a parent the
    // value is just stored.
    align_ = Value;
    if (parent_)
        parent_->Realign();
}

void TControl::SetAnchors(TAnchors Value)
{
    // Storing new anchors measures the current edge distances again, but nothing moves until the
    // parent's next alignment.
    anchors_ = Value;
    if (parent_)
        parent_->childAnchorsFixed(this);
}

void TControl::SetVisible(bool Value)
{
    if (Value == visible_)
        return;
    // visible_ is stored even without a parent, and InsertControl applies it later;
    // CM_VISIBLECHANGED is sent in both cases.
    visible_ = Value;
    if (parent_) {
        widget_->setVisible(Value);
        if (align_ != alNone)
            parent_->Realign();
    }
    Perform(CM_VISIBLECHANGED, Value);
}

// Qt's isVisible is false while any ancestor is hidden, so this can be false even when visible_ is
// true.
bool TControl::Showing() const { return widget_->isVisible(); }

void TControl::SetEnabled(bool Value)
{
    if (Value == enabled_)
        return;
    enabled_ = Value;
    // The widget is updated here; the CM_ENABLEDCHANGED handler only runs the hook and repaints.
    widget_->setEnabled(Value);
    Perform(CM_ENABLEDCHANGED);
}

void TControl::SetText(const std::string& Value)
{
    if (Value == text_)
        return;
    text_ = Value;
    Perform(CM_TEXTCHANGED);
}

void TControl::SetFont(const TFont& Value)
{
    // Setting a font stops following the parent's font even when the value is unchanged.
    parentFont_ = false;
    if (Value == font_)
        return;
    font_ = Value;
    Perform(CM_FONTCHANGED);
}

void TControl::SetParentFont(bool Value)
{
    // Turning this on copies the parent's font at once; turning it off keeps the font the control
    // has now.
    parentFont_ = Value;
    if (Value && parent_)
        Perform(CM_PARENTFONTCHANGED);
}

void TControl::SetColor(TColor Value)
{
    // Setting a colour stops following the parent's colour even when the value is unchanged.
    parentColor_ = false;
    if (Value == color_)
        return;
    color_ = Value;
    Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool Value)
{
    parentColor_ = Value;
    if (Value && parent_)
        Perform(CM_PARENTCOLORCHANGED);
}

void TControl::SetHint(const std::string& Value)
{
    hint_ = Value;
    applyHint();
}

void TControl::SetShowHint(bool Value)
{
    showHint_ = Value;
    // An explicit ShowHint stops following the parent's setting.
    parentShowHint_ = false;
    applyHint();
}

void TControl::SetParentShowHint(bool Value)
{
    parentShowHint_ = Value;
    // The parent's value is copied once here; InsertControl calls this again when the control
    // moves to a new parent.
    if (Value && parent_)
        showHint_ = parent_->ShowHint();
    applyHint();
}

void TControl::applyHint()
{
    // The hint text up to a '|' is the short hint shown over the control.
    const std::string shortHint = hint_.substr(0, hint_.find('|'));
    widget_->setToolTip(showHint_ ? QString::fromStdString(shortHint) : QString());
}

void TControl::SetCursor(TCursor Value)
{
    cursor_ = Value;
    // crDefault clears the widget's own cursor so that Qt uses the parent widget's cursor; other
    // numbers are looked up in the Screen's cursor table.
    if (Value == crDefault)
        widget_->unsetCursor();
    else
        widget_->setCursor(Screen()->Cursors(Value)); // registered numbers too
}

void TControl::SetPopupMenu(TPopupMenu* Value)
{
    // The menu is only stored; nothing here attaches it to the widget.
    popupMenu_ = Value;
}

void TControl::applyFont()
{
    widget_->setFont(qx::toQFont(font_));
    // The drawing canvas keeps the same font as the widget, so Paint draws with the control's
    // font.
    if (canvas_)
        canvas_->Font() = font_;
    // Children that take their parent's font follow.
    if (auto* self = dynamic_cast<TWinControl*>(this))
        for (TControl* child : self->controls_)
            if (child->parentFont_)
                child->Perform(CM_PARENTFONTCHANGED);
}

void TControl::applyOwedColor()
{
    // Sets the palette only if applyColor put the colour off earlier.
    if (colorOwed_)
        setWidgetColor();
}

void TControl::applyColor()
{
    // A parentless, unpolished widget gets no palette yet (the constructor's case); InsertControl
    // or applyOwedColor sets it later.
    if (!widget_->parentWidget() && !widget_->testAttribute(Qt::WA_WState_Polished))
        colorOwed_ = true;
    else
        setWidgetColor();
    // Children that follow the parent's colour copy it through CM_PARENTCOLORCHANGED, and each one
    // passes it on to its own children.
    if (auto* self = dynamic_cast<TWinControl*>(this))
        for (TControl* child : self->controls_)
            if (child->parentColor_)
                child->Perform(CM_PARENTCOLORCHANGED);
}

void TControl::setWidgetColor()
{
    colorOwed_ = false;
    // Setting a palette is costly (Qt looks up the class's palette and
    // resolves it again); a colour the widget already has set is kept.
    static const QPalette::ResolveMask windowSet = [] {
        QPalette p;
        p.setColor(QPalette::Window, Qt::black);
        return p.resolveMask();
    }();
    const QColor wanted = qx::qColor(color_);
    const QPalette& current = widget_->palette();
    // A new palette is set only if the widget has no explicit palette, if its Window role was
    // never set, or if any of the three colour groups differs from the wanted colour.
    if (!widget_->testAttribute(Qt::WA_SetPalette) || (current.resolveMask() & windowSet) != windowSet ||
        current.color(QPalette::Active, QPalette::Window) != wanted ||
        current.color(QPalette::Inactive, QPalette::Window) != wanted ||
        current.color(QPalette::Disabled, QPalette::Window) != wanted) {
        // Starting from the current palette keeps every role other than Window as it is.
        QPalette palette = current;
        palette.setColor(QPalette::Window, wanted);
        widget_->setPalette(palette);
    }
}

void TControl::BringToFront()
{
    // A top-level control just raises its window.
    if (!parent_)
        return widget_->raise();
    // parent_ is set only by InsertControl, which also puts the control in this list.
    auto& list = parent_->controls_;
    list.erase(std::find(list.begin(), list.end(), this));
    // Windowed children always sit above drawn ones, so a windowed control goes to the end of the
    // list and the top of the stack.
    if (isWindowed()) {
        list.push_back(this);
        widget_->raise();
    } else {
        // A drawn control rises only to just below the first windowed sibling: with [label1,
        // label2, edit1], bringing label1 forward gives [label2, label1, edit1], with label1's
        // widget stacked under edit1's.
        auto firstWindowed = std::find_if(list.begin(), list.end(), [](TControl* c) { return c->isWindowed(); });
        if (firstWindowed == list.end())
            widget_->raise();
        else
            widget_->stackUnder((*firstWindowed)->widget_);
        list.insert(firstWindowed, this);
    }
}

void TControl::SendToBack()
{
    if (!parent_)
        return widget_->lower();
    auto& list = parent_->controls_;
    list.erase(std::find(list.begin(), list.end(), this));
    if (isWindowed()) {
        // A windowed control goes to the bottom of the windowed group, stacked under the former
        // lowest windowed sibling and so still above every drawn one; with no windowed sibling,
        // raising it puts it above the drawn ones.
        auto firstWindowed = std::find_if(list.begin(), list.end(), [](TControl* c) { return c->isWindowed(); });
        if (firstWindowed == list.end())
            widget_->raise();
        else
            widget_->stackUnder((*firstWindowed)->widget_);
        list.insert(firstWindowed, this);
    } else {
        // A drawn control goes to the front of the list and the bottom of the stack.
        list.insert(list.begin(), this);
        widget_->lower();
    }
}

// Sent as a message so that WndProc overrides see it; the CM_INVALIDATE handler calls update,
// which only schedules a repaint.
void TControl::Invalidate() { Perform(CM_INVALIDATE); }

void TControl::SetWindowRgn(const TRegion* Region)
{
    // A null region clears the mask, so the whole rectangle shows again.
    if (Region)
        widget_->setMask(Region->qRegion());
    else
        widget_->clearMask();
}

// Paints at once, but only the part of the widget rectangle that is visible; Repaint paints the
// whole widget at once.
void TControl::Update() { widget_->repaint(widget_->visibleRegion() & widget_->rect()); }

void TControl::Repaint() { widget_->repaint(); }

// True only while this widget holds Qt's mouse grab.
bool TControl::MouseCapture() const { return QWidget::mouseGrabber() == widget_; }

void TControl::SetMouseCapture(bool Value)
{
    // A hidden widget is not grabbed, and asking again while it already holds the grab does
    // nothing.
    if (Value && !MouseCapture() && widget_->isVisible())
        widget_->grabMouse();
    else if (!Value && MouseCapture())
        widget_->releaseMouse();
}

TPoint TControl::ClientToScreen(TPoint Point) const
{
    // Client points are first shifted by ClientOffset into widget coordinates: with an offset of
    // (2, 20), client (0, 0) maps from widget point (2, 20).
    const TPoint origin = ClientOffset();
    const QPoint p = widget_->mapToGlobal(QPoint(Point.X + origin.X, Point.Y + origin.Y));
    return {p.x(), p.y()};
}

TPoint TControl::ScreenToClient(TPoint Point) const
{
    const TPoint origin = ClientOffset();
    const QPoint p = widget_->mapFromGlobal(QPoint(Point.X, Point.Y));
    // The reverse of ClientToScreen: the widget point is mapped first, then the client offset is
    // subtracted.
    return {p.x() - origin.X, p.y() - origin.Y};
}

std::intptr_t TControl::Perform(unsigned Msg, std::uintptr_t WParam, std::intptr_t LParam)
{
    // A synchronous call: Result starts at 0 and there is no attached data, unlike messages that
    // arrive through the queue.
    TMessage message{Msg, WParam, LParam, 0, nullptr};
    WndProc(message);
    return message.Result;
}

// The point where subclasses can intercept any message before Dispatch handles it.
void TControl::WndProc(TMessage& Message) { Dispatch(Message); }

void TControl::Dispatch(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_PAINT:
        // PaintWindow is virtual; the drawn controls at the end of this file run Paint there.
        PaintWindow();
        break;
    case CM_INVALIDATE:
        widget_->update();
        break;
    case CM_TEXTCHANGED:
        // Only a top-level widget has a title bar to show the text.
        if (widget_->isWindow())
            widget_->setWindowTitle(QString::fromStdString(text_));
        TextChanged();
        break;
    case CM_FONTCHANGED:
        // The widget, canvas and following children are updated before the hook runs, and the
        // repaint comes last.
        applyFont();
        FontChanged();
        Invalidate();
        break;
    case CM_PARENTFONTCHANGED:
        if (parentFont_ && parent_) {
            // The parent's font is copied and then goes through the full font path, which passes
            // it on to this control's own followers.
            font_ = parent_->font_;
            Perform(CM_FONTCHANGED);
        }
        break;
    case CM_COLORCHANGED:
        applyColor();
        ColorChanged();
        Invalidate();
        break;
    case CM_PARENTCOLORCHANGED:
        if (parentColor_ && parent_) {
            color_ = parent_->color_;
            Perform(CM_COLORCHANGED);
        }
        break;
    case CM_ENABLEDCHANGED:
        EnabledChanged();
        Invalidate();
        break;
    // Enter and leave events go only to their events, with no further handling.
    case CM_MOUSEENTER:
        qx::fire(OnMouseEnter, this);
        break;
    case CM_MOUSELEAVE:
        qx::fire(OnMouseLeave, this);
        break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MBUTTONDBLCLK:
    case WM_MOUSEWHEEL:
        handleMouse(Message);
        break;
    default:
        // Messages not handled here end in DefaultHandler, which does nothing in this class.
        DefaultHandler(Message);
    }
}

void TControl::DefaultHandler(TMessage&) {}

namespace {

TShiftState shiftFromKeys(std::uintptr_t keys)
{
    TShiftState s;
    if (keys & MK_SHIFT) s << ssShift;
    if (keys & MK_CONTROL) s << ssCtrl;
    if (keys & MK_LBUTTON) s << ssLeft;
    if (keys & MK_RBUTTON) s << ssRight;
    if (keys & MK_MBUTTON) s << ssMiddle;
    // Alt has no MK_ flag of its own and uses qx::kMkAlt in the same key word.
    if (keys & qx::kMkAlt) s << ssAlt;
    return s;
}

} // namespace

void TControl::handleMouse(TMessage& Message)
{
    // LParam packs x in the low 16 bits and y in the next 16, each signed, so a point left of the
    // control comes out negative: a low word of 0xFFFB gives x = -5.
    const int x = static_cast<std::int16_t>(Message.LParam & 0xFFFF);
    const int y = static_cast<std::int16_t>((Message.LParam >> 16) & 0xFFFF);
    // Only the low word of WParam holds key and button flags; for the wheel, the high word holds
    // the delta.
    TShiftState shift = shiftFromKeys(Message.WParam & 0xFFFF);
    switch (Message.Msg) {
    case WM_MOUSEMOVE:
        MouseMove(shift, x, y);
        return;
    case WM_MOUSEWHEEL: {
        // The signed delta: a high word of 0xFF88 gives -120.
        const int delta = static_cast<std::int16_t>((Message.WParam >> 16) & 0xFFFF);
        Message.Result = DoMouseWheel(shift, delta, TPoint{x, y}) ? 1 : 0;
        return;
    }
    default:
        break;
    }
    // This arithmetic treats the nine button messages as three consecutive groups of press,
    // release and double-click, with TMouseButton in the same order: offset 4 gives button 1 and
    // kind 1, a release.
    const unsigned offset = Message.Msg - WM_LBUTTONDOWN;
    const TMouseButton button = static_cast<TMouseButton>(offset / 3);
    switch (offset % 3) {
    case 0:
        // A click is armed only by a left press on a control whose style includes csClickEvents.
        clickPending_ = button == mbLeft && controlStyle_.Contains(csClickEvents);
        MouseDown(button, shift, x, y);
        break;
    case 1: {
        // The release must land inside the control: with width 80, a release at x = 80 gives no
        // click. Every release disarms the click.
        const bool click = clickPending_ && button == mbLeft && x >= 0 && y >= 0 && x < width_ && y < height_;
        clickPending_ = false;
        MouseUp(button, shift, x, y);
        if (click)
            Click();
        break;
    }
    default:
        if (controlStyle_.Contains(csDoubleClicks)) {
            // The second press of a double click: no click follows its release.
            if (button == mbLeft && controlStyle_.Contains(csClickEvents))
                DblClick();
            MouseDown(button, shift << ssDouble, x, y);
        } else {
            clickPending_ = button == mbLeft && controlStyle_.Contains(csClickEvents);
            MouseDown(button, shift, x, y);
        }
    }
}

void TControl::Click() { qx::fire(OnClick, this); }
void TControl::DblClick() { qx::fire(OnDblClick, this); }

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    qx::fire(OnMouseDown, this, Button, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    qx::fire(OnMouseUp, this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) { qx::fire(OnMouseMove, this, Shift, X, Y); }

bool TControl::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos)
{
    bool handled = false;
    // The handler sets handled by reference; handleMouse turns true into a Result of 1.
    qx::fire(OnMouseWheel, this, Shift, WheelDelta, MousePos, handled);
    return handled;
}

void TControl::Resize() { qx::fire(OnResize, this); }

void TControl::SetFillsBackground(bool Value)
{
    // Only the widget's Qt background filling changes; the control's colour is not touched.
    if (widget_)
        widget_->setAutoFillBackground(Value);
}

bool TControl::CanvasOnOwnWindow() const
{
    // True only when the control has a canvas whose device is currently this control's own widget.
    const TCanvas* canvas = qx::controlCanvas(this);
    return canvas && canvas->Device() == widget_;
}

// ---- TWinControl ----

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) { init(); }

TWinControl::TWinControl(TComponent* AOwner, QWidget* AWidget) : TControl(AOwner, AWidget) { init(); }

void TWinControl::init()
{
    // A windowed control fills its background with its palette's Window colour, which
    // setWidgetColor keeps equal to the control's colour.
    widget_->setAutoFillBackground(true);
    // Each queued WindowMessage becomes a TMessage pointing at the message's data, runs through
    // WndProc, and returns its Result to the sender.
    queue_ = std::make_unique<qx::MessageQueue>([this](const qx::WindowMessage& m) {
        TMessage message{m.id, m.wParam, m.lParam, 0, &m.data};
        WndProc(message);
        return message.Result;
    });
    qx::MessagePump::instance().add(queue_.get());
}

TWinControl::~TWinControl()
{
    MarkDestroying();
    // The queue leaves the pump before it is destroyed, so the pump never reaches a freed queue.
    qx::MessagePump::instance().remove(queue_.get());
    queue_.reset();
    // Children are deleted from the top of the stack down; each child's destructor removes it from
    // controls_ through RemoveControl, which shrinks the list and ends the loop. Because this
    // control is marked as destroying, no widget is reparented and no realignment runs.
    while (!controls_.empty())
        delete controls_.back();
}

void TWinControl::InsertControl(TControl* AControl)
{
    // Inserting a control that is already a child does nothing.
    if (ContainsControl(AControl))
        return;
    AControl->parent_ = this;
    AControl->widget_->setParent(widget_);
    // A widget that was a top-level window becomes an ordinary embedded child.
    AControl->widget_->setWindowFlags(Qt::Widget);
    // A colour that the constructor put off is set now, using this control's colour when the child
    // follows it.
    if (AControl->colorOwed_) {
        // The colour it takes from this control, set once (the message below
        // then finds it set).
        if (AControl->parentColor_)
            AControl->color_ = color_;
        AControl->setWidgetColor();
    }
    if (AControl->isWindowed()) {
        // A windowed child goes to the top of the stack and the end of the tab order, chained
        // after the last tab stop in Qt.
        controls_.push_back(AControl);
        AControl->widget_->raise();
        if (!tabList_.empty())
            QWidget::setTabOrder(tabList_.back()->widget_, AControl->widget_);
        // Only windowed children enter the tab list; the cast relies on isWindowed being true only
        // for TWinControl.
        tabList_.push_back(static_cast<TWinControl*>(AControl));
    } else {
        // A drawn child goes after the other drawn children and under the lowest windowed one,
        // which keeps drawn controls first in the list.
        auto firstWindowed = std::find_if(controls_.begin(), controls_.end(), [](TControl* c) { return c->isWindowed(); });
        if (firstWindowed != controls_.end())
            AControl->widget_->stackUnder((*firstWindowed)->widget_);
        controls_.insert(firstWindowed, AControl);
    }
    // Geometry is applied only now that the parent's client offset is known, then visibility, then
    // the anchor distances.
    AControl->applyGeometry();
    AControl->widget_->setVisible(AControl->visible_);
    childAnchorsFixed(AControl);
    // Inherited font, colour and hint are pulled from the new parent.
    if (AControl->parentFont_)
        AControl->Perform(CM_PARENTFONTCHANGED);
    if (AControl->parentColor_)
        AControl->Perform(CM_PARENTCOLORCHANGED);
    if (AControl->parentShowHint_)
        AControl->SetParentShowHint(true);
    if (AControl->align_ != alNone)
        Realign();
}

void TWinControl::RemoveControl(TControl* AControl)
{
    auto it = std::find(controls_.begin(), controls_.end(), AControl);
    // A control that is not a child is ignored.
    if (it == controls_.end())
        return;
    controls_.erase(it);
    tabList_.erase(std::remove(tabList_.begin(), tabList_.end(), AControl), tabList_.end());
    AControl->parent_ = nullptr;
    // While this control is being destroyed, the widget is not hidden or unparented and nothing is
    // realigned; the child's own destructor deletes its widget.
    if (!ComponentState().Contains(csDestroying)) {
        AControl->widget_->hide();
        AControl->widget_->setParent(nullptr);
        if (AControl->align_ != alNone)
            Realign();
    }
}

bool TWinControl::ContainsControl(const TControl* AControl) const
{
    return std::find(controls_.begin(), controls_.end(), AControl) != controls_.end();
}

void TWinControl::SetTabStop(bool Value)
{
    tabStop_ = Value;
    Qt::FocusPolicy policy = widget_->focusPolicy();
    // With focus taken in MouseDown, clicks never give focus: a tab stop gives TabFocus only, and
    // no tab stop gives NoFocus.
    if (focusTakenInMouseDown_)
        policy = Value ? Qt::TabFocus : Qt::NoFocus;
    else if (Value)
        policy = Qt::StrongFocus;
    else
        policy = (policy & Qt::ClickFocus) ? Qt::ClickFocus : Qt::NoFocus;
    widget_->setFocusPolicy(policy);
}

void TWinControl::SetFocusTakenInMouseDown()
{
    // Without the click focus the press comes to the control unfocused, and
    // its MouseDown raises OnMouseDown before it takes the focus (OnExit of
    // the control left, then OnEnter). The window system offers the click's
    // focus to the containers below the pointer instead; a drawn container
    // takes it only with a tab stop of its own, which none of the editor's
    // windows gives one.
    focusTakenInMouseDown_ = true;
    // Applies the focus policy at once for the current tab stop.
    SetTabStop(tabStop_);
}

int TWinControl::TabOrder() const
{
    // A control with no parent has no tab position and answers -1.
    if (!parent_)
        return -1;
    const auto& list = parent_->tabList_;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::SetTabOrder(int Value)
{
    if (Loading()) {
        // While loading, the value waits in readTabOrder_ until the parent's Loaded places it.
        readTabOrder_ = Value;
        return;
    }
    if (!parent_)
        return;
    auto& list = parent_->tabList_;
    list.erase(std::find(list.begin(), list.end(), this));
    // The index is clamped to the list without this control: with three other siblings, 10 becomes
    // 3 (last) and -2 becomes 0.
    Value = std::clamp(Value, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + Value, this);
    parent_->applyTabOrder();
}

void TWinControl::applyTabOrder()
{
    // Chains Qt's tab order pairwise along the list, so Qt follows tabList_ from the first to the
    // last control.
    for (std::size_t i = 1; i < tabList_.size(); ++i)
        QWidget::setTabOrder(tabList_[i - 1]->widget_, tabList_[i]->widget_);
}

bool TWinControl::Focused() const { return widget_->hasFocus(); }

bool TWinControl::CanFocus() const
{
    // Any hidden or disabled control on the way up to the top blocks focus; the stored flags are
    // checked, not Qt's visibility.
    for (const TControl* c = this; c; c = c->parent_)
        if (!c->visible_ || !c->enabled_)
            return false;
    return true;
}

void TWinControl::SetFocus()
{
    if (!CanFocus())
        throw std::runtime_error("Cannot focus a disabled or invisible window");
    widget_->setFocus(Qt::OtherFocusReason);
}

// A windowed control has no border here, so the client area is the whole control.
int TWinControl::ClientWidth() const { return width_; }
int TWinControl::ClientHeight() const { return height_; }

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // Uses the same clamping as the base class, so the result matches what it stores; the base
    // realigns the parent, and this realigns this control's own children.
    const bool resized = std::max(AWidth, 0) != width_ || std::max(AHeight, 0) != height_;
    TControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (resized)
        Realign();
}

void TWinControl::EnableAlign()
{
    // A disable counter: only the call that brings it back to 0 realigns, and calls made at 0 are
    // ignored.
    if (alignDisabled_ > 0 && --alignDisabled_ == 0)
        Realign();
}

// Example: a tab list [a, b, c] where only b was read with order 0 gives unordered [a, c] and
// ordered [b]; inserting b at 0 gives [b, a, c]. An order larger than the list appends at the end.
// Realign runs here because it was skipped while loading.
void TWinControl::Loaded()
{
    TControl::Loaded();
    // Children read with a tab order take those places; the others keep the
    // order they were made in.
    std::vector<TWinControl*> unordered;
    std::vector<TWinControl*> ordered;
    for (TWinControl* c : tabList_)
        (c->readTabOrder_ >= 0 ? ordered : unordered).push_back(c);
    if (ordered.empty()) {
        Realign();
        return;
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](TWinControl* a, TWinControl* b) { return a->readTabOrder_ < b->readTabOrder_; });
    tabList_ = unordered;
    for (TWinControl* c : ordered) {
        const auto at = std::min<std::size_t>(static_cast<std::size_t>(c->readTabOrder_), tabList_.size());
        tabList_.insert(tabList_.begin() + static_cast<std::ptrdiff_t>(at), c);
        // Cleared so that later calls see no pending order from loading.
        c->readTabOrder_ = -1;
    }
    applyTabOrder();
    Realign();
}

void TWinControl::Realign()
{
    // A layout being read is laid out once it is complete.
    if (alignDisabled_ > 0 || aligning_ || Loading())
        return;
    aligning_ = true;
    try {
        AlignControls();
    } catch (...) {
        aligning_ = false;
        throw;
    }
    aligning_ = false;
}

void TWinControl::childAnchorsFixed(TControl* child)
{
    // The distances are measured only when the control is placed from outside, never from the
    // positions AlignControls gives it.
    if (aligning_)
        return;
    // Example: client width 300 and a child with left 200 and width 50 give anchorRight_ = 50.
    child->anchorRight_ = ClientWidth() - (child->left_ + child->width_);
    child->anchorBottom_ = ClientHeight() - (child->top_ + child->height_);
}

void TWinControl::AlignControls()
{
    // Each aligned group takes its strip from the remaining rectangle r, in the order top, bottom,
    // left, right, with the client control getting what is left.
    TRect r = ClientRect();
    AdjustClientRect(r);
    auto place = [](TControl* c, int l, int t, int w, int h) {
        // Widths and heights clamp to 0 once r is used up.
        c->SetBounds(l, t, std::max(w, 0), std::max(h, 0));
    };
    auto visibleWith = [&](TAlign align) {
        std::vector<TControl*> list;
        for (TControl* c : controls_)
            if (c->align_ == align && c->visible_)
                list.push_back(c);
        return list;
    };
    // Sorting by the current position keeps the order of controls that share an alignment; the
    // stable sort keeps list order on ties.
    auto byKey = [](std::vector<TControl*> list, auto key) {
        std::stable_sort(list.begin(), list.end(), [&](TControl* a, TControl* b) { return key(a) < key(b); });
        return list;
    };
    // Example: r with height 200 and top bars of heights 30 and 20 leaves r.Top at 50, and a
    // client control then gets a height of 150.
    for (TControl* c : byKey(visibleWith(alTop), [](TControl* c) { return c->top_; })) {
        place(c, r.Left, r.Top, r.Width(), c->height_);
        r.Top += c->height_;
    }
    // Bottom and right groups sort by their far edge, negated, so the control nearest that edge is
    // placed first.
    for (TControl* c : byKey(visibleWith(alBottom), [](TControl* c) { return -(c->top_ + c->height_); })) {
        place(c, r.Left, r.Bottom - c->height_, r.Width(), c->height_);
        r.Bottom -= c->height_;
    }
    for (TControl* c : byKey(visibleWith(alLeft), [](TControl* c) { return c->left_; })) {
        place(c, r.Left, r.Top, c->width_, r.Height());
        r.Left += c->width_;
    }
    for (TControl* c : byKey(visibleWith(alRight), [](TControl* c) { return -(c->left_ + c->width_); })) {
        place(c, r.Right - c->width_, r.Top, c->width_, r.Height());
        r.Right -= c->width_;
    }
    for (TControl* c : visibleWith(alClient))
        place(c, r.Left, r.Top, r.Width(), r.Height());

    // Anchored controls keep their distance to the right and bottom edges.
    for (TControl* c : controls_) {
        if (c->align_ != alNone)
            continue;
        const TAnchors a = c->anchors_;
        int l = c->left_, t = c->top_, w = c->width_, h = c->height_;
        // With both left and right anchors the width stretches: client width 400, anchorRight_ 50
        // and left 10 give width 340; with right only and width 100, left becomes 250.
        if (a.Contains(akRight)) {
            if (a.Contains(akLeft))
                w = ClientWidth() - c->anchorRight_ - l;
            else
                l = ClientWidth() - c->anchorRight_ - w;
        }
        if (a.Contains(akBottom)) {
            if (a.Contains(akTop))
                h = ClientHeight() - c->anchorBottom_ - t;
            else
                t = ClientHeight() - c->anchorBottom_ - h;
        }
        place(c, l, t, w, h);
    }
}

void TWinControl::Dispatch(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
        handleKey(Message);
        break;
    case WM_SETFOCUS:
        DoEnter();
        break;
    case WM_KILLFOCUS:
        DoExit();
        break;
    case WM_SIZE:
        // Children are laid out again before OnResize fires.
        Realign();
        Resize();
        break;
    case CM_DIALOGKEY:
    case CM_DIALOGCHAR:
        // Dialog keys and accelerator characters go to the children until one of them takes the
        // message.
        broadcast(Message);
        break;
    case WM_ERASEBKGND:
        // WParam carries a canvas pointer; with none, Result stays 0 and the message counts as not
        // handled. The saved state keeps the caller's brush as it was.
        if (auto* canvas = reinterpret_cast<TCanvas*>(Message.WParam)) {
            canvas->SaveState();
            canvas->Brush().Color = color_;
            canvas->Brush().Style = bsSolid;
            canvas->FillRect(ClientRect());
            canvas->RestoreState();
            Message.Result = 1;
        }
        break;
    case WM_PRINTCLIENT:
        if (DrawsNothingOfItsOwn()) {
            Message.Result = 1; // nothing to show: rendering it would only cost time
            break;
        }
        if (auto* canvas = reinterpret_cast<TCanvas*>(Message.WParam))
            if (QPainter* painter = canvas->Painter()) {
                // The control's own drawing, without background or children,
                // its client area's corner at the canvas origin.
                const TPoint origin = ClientOffset();
                // With no client offset, an empty region makes render take the whole widget;
                // otherwise only the client rectangle is taken.
                const QRegion client = origin.X == 0 && origin.Y == 0
                                           ? QRegion()
                                           : QRegion(origin.X, origin.Y, ClientWidth(), ClientHeight());
                widget_->render(painter, QPoint(), client, {});
                Message.Result = 1;
            }
        break;
    default:
        TControl::Dispatch(Message);
    }
}

void TWinControl::broadcast(TMessage& Message)
{
    // Every child, bottom first, until one takes the message.
    const std::vector<TControl*> children = controls_;
    for (TControl* child : children) {
        if (!ContainsControl(child))
            continue;
        child->WndProc(Message);
        if (Message.Result != 0)
            return;
    }
}

bool TWinControl::dialogKey(Word Key, std::intptr_t KeyData)
{
    // Enter and Esc that the control does not keep go to the form's buttons.
    if (Key != VK_RETURN && Key != VK_ESCAPE)
        return false;
    // A control that asks for all keys keeps Enter and Esc for itself.
    if (Perform(WM_GETDLGCODE) & DLGC_WANTALLKEYS)
        return false;
    TForm* form = GetParentForm(this);
    // The form's non-zero Result means one of its buttons took the key.
    return form && form->Perform(CM_DIALOGKEY, Key, KeyData) != 0;
}

bool TWinControl::dialogChar(char16_t Key, std::intptr_t KeyData)
{
    TForm* form = GetParentForm(this);
    return form && form->Perform(CM_DIALOGCHAR, Key, KeyData) != 0;
}

void TWinControl::handleKey(TMessage& Message)
{
    // The form sees the key first when it previews keys; a key set to 0 stops there.
    const TShiftState shift = TShiftState::fromBits(static_cast<std::uint64_t>(Message.LParam));
    TForm* form = GetParentForm(this);
    // A form never previews its own keys.
    const bool preview = form && form != this && form->KeyPreview();
    if (Message.Msg == WM_CHAR && shift.Contains(ssAlt)) {
        // Alt with a character is no typing: it is the accelerator of a caption.
        if (dialogChar(static_cast<char16_t>(Message.WParam), Message.LParam)) {
            Message.WParam = 0;
            Message.Result = qx::kDialogKeyTaken;
        }
        // An Alt character that no form takes ends here unchanged, with no KeyPress.
        return;
    }
    if (Message.Msg == WM_CHAR) {
        char16_t key = static_cast<char16_t>(Message.WParam);
        // The form may change the key by reference or set it to 0; a key of 0 skips the control's
        // KeyPress.
        if (preview)
            form->KeyPress(key);
        if (key)
            KeyPress(key);
        // The key is written back, so the caller sees any change made by the handlers.
        Message.WParam = key;
    } else {
        Word key = static_cast<Word>(Message.WParam);
        const bool down = Message.Msg == WM_KEYDOWN;
        // Enter or Esc that a button of the form takes is that button's key
        // alone: neither the form nor the control sees it.
        if (down && dialogKey(key, Message.LParam)) {
            Message.WParam = 0;
            Message.Result = qx::kDialogKeyTaken;
            return;
        }
        if (preview)
            down ? form->KeyDown(key, shift) : form->KeyUp(key, shift);
        if (key)
            down ? KeyDown(key, shift) : KeyUp(key, shift);
        Message.WParam = key;
    }
    // Result 1 means a handler set the key to 0, so it was consumed.
    Message.Result = Message.WParam == 0 ? 1 : 0;
}

void TWinControl::KeyDown(Word& Key, TShiftState Shift) { qx::fire(OnKeyDown, this, Key, Shift); }
void TWinControl::KeyUp(Word& Key, TShiftState Shift) { qx::fire(OnKeyUp, this, Key, Shift); }
void TWinControl::KeyPress(char16_t& Key) { qx::fire(OnKeyPress, this, Key); }
void TWinControl::DoEnter() { qx::fire(OnEnter, this); }
void TWinControl::DoExit() { qx::fire(OnExit, this); }

// Queued for the owner of the queue; the call returns at once.
void TWinControl::postMessage(qx::WindowMessage Message) { queue_->postMessage(std::move(Message)); }

std::optional<std::intptr_t> TWinControl::sendMessage(qx::WindowMessage Message, std::stop_token Cancel)
{
    // The stop token is handed to the queue together with the message.
    return queue_->sendMessage(std::move(Message), std::move(Cancel));
}

bool TWinControl::isOwnerThread() const { return queue_->isOwnerThread(); }

std::size_t TWinControl::PendingMessages() const { return queue_->pendingCount(); }

void PostMessage(TWinControl* Window, unsigned Msg, std::uintptr_t WParam, std::intptr_t LParam)
{
    // Posted messages carry no data.
    Window->postMessage(qx::WindowMessage{Msg, WParam, LParam, {}});
}

std::intptr_t SendMessage(TWinControl* Window, unsigned Msg, std::uintptr_t WParam, std::intptr_t LParam)
{
    // A default stop_token can never be stopped, so this call cannot be cancelled; an empty result
    // becomes 0.
    return Window->sendMessage(qx::WindowMessage{Msg, WParam, LParam, {}}, {}).value_or(0);
}

// ---- drawn controls ----

void TControl::makeCanvas()
{
    // The canvas starts with the control's font, and applyFont keeps it in step afterwards.
    canvas_ = std::make_unique<TCanvas>();
    canvas_->Font() = font_;
}

// Gives null for controls that never called makeCanvas.
TCanvas* qx::controlCanvas(const TControl* control) { return control->canvas_.get(); }

// A TControl, not a TWinControl, that gets a canvas at construction; WM_PAINT then runs its Paint.
TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner) { makeCanvas(); }

void TGraphicControl::PaintWindow() { Paint(); }

// The windowed counterpart: it keeps TWinControl's queue, keys and children, and paints through
// Paint like TGraphicControl.
TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) { makeCanvas(); }

void TCustomControl::PaintWindow() { Paint(); }
