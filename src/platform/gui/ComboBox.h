#pragma once

#include "platform/gui/Control.h"
#include "platform/gui/Strings.h"

#include <memory>

class QComboBox;
class QEvent;
class QObject;
class QString;
class QWidget;

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

/// A combo box: a list of items to pick from, with an edit field in the
/// drop-down style.
///
/// Only the user raises events. Picking an item (with the mouse, the keys or
/// the wheel) raises OnClick and then OnSelect, or OnChange when OnSelect is
/// not assigned; typing in the edit field raises OnChange. Writing ItemIndex
/// or Text from code raises nothing. A wheel handler that sets Handled keeps
/// the wheel from changing the item.
class TComboBox : public TWinControl
{
public:
    explicit TComboBox(TComponent* AOwner);
    ~TComboBox() override;

    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle Value);

    TStrings* Items() const { return items_.get(); }
    /// The picked item, -1 for none.
    int ItemIndex() const;
    void SetItemIndex(int Value);

    int DropDownCount() const { return dropDownCount_; }
    void SetDropDownCount(int Value);
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int Value);

    /// A key typed into the closed box may open its list (the box's key handling decides).
    bool AutoDropDown() const { return autoDropDown_; }
    void SetAutoDropDown(bool Value) { autoDropDown_ = Value; }
    /// An item reached with the arrow keys in the open list is taken at once and the list
    /// closes, as if Enter had been pressed on it.
    bool AutoCloseUp() const { return autoCloseUp_; }
    void SetAutoCloseUp(bool Value) { autoCloseUp_ = Value; }

    bool DroppedDown() const;
    void SetDroppedDown(bool Value);
    /// The dropped list is at least this wide (0: the box's width).
    void SetDroppedWidth(int Value);

    /// The edit field's selection, in UTF-16 units of Text (drop-down style; the list
    /// styles have no edit field: 0 and nothing selected). With nothing selected SelStart
    /// is the caret. SetSelStart puts the caret there and selects nothing; SetSelLength
    /// selects from SelStart, a negative length backwards with the caret at its start.
    int SelStart() const;
    void SetSelStart(int Value);
    int SelLength() const;
    void SetSelLength(int Value);
    std::string SelText() const;
    void SelectAll();
    void Clear();

    TNotifyEvent OnChange;
    TNotifyEvent OnSelect;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;

protected:
    virtual void Change();
    virtual void Select();
    /// The list is about to open (by the mouse or the keys): raises OnDropDown.
    virtual void DropDown();
    /// The user closed the dropped list, choosing an item in it (before the pick's OnClick)
    /// or not (Escape, the drop button again, the focus going elsewhere).
    virtual void SelectionEnded(bool /*Chosen*/) {}
    /// An item that carried an object left the list (deleted, or the list cleared); called
    /// once it is gone, for each such item.
    virtual void ItemDeleted(TObject* /*Object*/) {}
    void TextChanged() override;
    /// Draws over the box after each of its paints, over the edit field too (a frame, a
    /// button face); the base draws nothing.
    virtual void PaintOver(TCanvas&) {}

private:
    QComboBox* combo() const;
    // Gives the box its style's edit field (or none) the first time anything
    // goes into it or it is shown; until then a style costs nothing, and a
    // list-only box never makes an edit field.
    void realize();
    void applyStyle();
    void makeEditField();
    void userPicked(int index);
    // Ends a selection that the list's closing began, once: chosen when a pick follows.
    void endSelection(bool chosen);
    void userTyped(const QString& text);
    void itemsChanged();
    // Keys pressed in the open list: a Tab goes to the box as its own key (the focus stays in
    // the box while its list is open); with AutoCloseUp an arrow key takes the item it reaches.
    bool listKey(QWidget* list, QEvent* event);

    std::unique_ptr<TStrings> items_;
    TComboBoxStyle style_ = csDropDown;
    int dropDownCount_ = 8;
    int maxLength_ = 0;
    bool autoDropDown_ = false;
    bool autoCloseUp_ = false;
    bool listWatched_ = false; // the open list's keys are watched (from its first opening)
    QObject* listFilter_ = nullptr;
    bool listKeyAgain_ = false; // an arrow key handed on to the list by listKey
    bool fromWidget_ = false;
    bool realized_ = false;
    bool listClosing_ = false; // the list has closed and no pick has followed yet
    // The item whose text Text holds as SetItemIndex wrote it; -1 once the
    // text, the items or the pick may have changed since.
    int textItem_ = -1;
    QWidget* over_ = nullptr; // the see-through layer PaintOver draws on, owned by the box
};
