#pragma once

#include "platform/gui/Control.h"
#include "platform/gui/Strings.h"

#include <memory>

class QTableWidget;

using TSelectCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)>;

/// A grid of key and value columns under a title row. Strings holds one
/// "key=value" line per row; rows count from the title row, so the first
/// line is row 1. The grid always has a current cell once it has rows: the
/// key of row 1 to begin with. OnSelectCell is raised before the current
/// cell moves, and only for a selection by the user (a left click on a
/// cell, also on the current one; a key that moves to another cell; a drag
/// onto another cell) or a Row or Col written from code; showing the grid or
/// giving it the focus raises nothing. A handler that clears CanSelect keeps
/// the old cell.
class TValueListEditor : public TWinControl
{
public:
    explicit TValueListEditor(TComponent* AOwner);
    ~TValueListEditor() override;

    TStrings* Strings() const { return strings_.get(); }
    /// The captions of the key and value columns.
    TStrings* TitleCaptions() const { return titles_.get(); }
    /// The two column widths in pixels, as lines ("69", "125").
    TStrings* ColWidths() const { return colWidths_.get(); }
    int RowCount() const { return Strings()->Count() + 1; }

    /// The key or value of row ARow (from 1); ACol 0 is the key column.
    std::string Cells(int ACol, int ARow) const;
    std::string Keys(int ARow) const { return Cells(0, ARow); }
    /// The value of the first row with that key, empty when none has it.
    std::string Values(const std::string& Key) const;

    /// The current cell; Row is 0 while the grid has no rows.
    int Row() const;
    int Col() const;
    /// Moves the current cell to another row or column, through
    /// OnSelectCell; std::out_of_range for a cell the grid does not have.
    void SetRow(int Value);
    void SetCol(int Value);

    TSelectCellEvent OnSelectCell;

protected:
    virtual bool SelectCell(int ACol, int ARow);

private:
    QTableWidget* table() const;
    void refill();
    void applyTitles();
    void applyWidths();
    void moveTo(int ACol, int ARow);
    bool userSelects(int ACol, int ARow);

    std::unique_ptr<TStringList> strings_;
    std::unique_ptr<TStringList> titles_;
    std::unique_ptr<TStringList> colWidths_;
};
