#include "platform/gui/ValueListEditor.h"

#include "platform/gui/Application.h"
#include "platform/gui/QtConversions.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTableWidget>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

constexpr int kRowPitch = 18 + 1;

std::pair<std::string, std::string> keyAndValue(const std::string& line)
{
    const auto eq = line.find('=');
    if (eq == std::string::npos)
        return {line, {}};
    return {line.substr(0, eq), line.substr(eq + 1)};
}

/// The grid's view. The cell a user's click, drag or key would make current
/// is offered to `selecting` first, and refused input leaves the current cell
/// as it was. The view never picks a cell by itself (Qt's view takes the
/// first cell when it gets the focus without a current one).
class GridView final : public QTableWidget
{
public:
    GridView() : QTableWidget(0, 2) {}

    /// Whether the user may make (column, row) current; row 0 is the first
    /// line, under the title row.
    std::function<bool(int column, int row)> selecting;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        // Only the left button selects, and a click on the current cell
        // selects it again.
        const QModelIndex at = indexAt(event->position().toPoint());
        if (at.isValid() && (event->button() != Qt::LeftButton || !selecting(at.column(), at.row()))) {
            event->accept();
            return;
        }
        QTableWidget::mousePressEvent(event);
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        // A drag with the left button held selects each cell it enters.
        if (event->buttons() & Qt::LeftButton) {
            const QModelIndex at = indexAt(event->position().toPoint());
            if (at.isValid() && at != currentIndex() && !selecting(at.column(), at.row())) {
                event->accept();
                return;
            }
        }
        QTableWidget::mouseMoveEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        const QScopedValueRollback keying(keying_, true);
        QTableWidget::keyPressEvent(event);
    }
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        if (!keying_)
            return {};
        const QModelIndex target = QTableWidget::moveCursor(action, modifiers);
        if (!target.isValid() || target == currentIndex() || selecting(target.column(), target.row()))
            return target;
        return currentIndex();
    }
    // Typed letters do not move the current cell.
    void keyboardSearch(const QString&) override {}

private:
    bool keying_ = false;
};

} // namespace

TValueListEditor::TValueListEditor(TComponent* AOwner)
    : TWinControl(AOwner, new GridView),
      strings_(std::make_unique<TStringList>()),
      titles_(std::make_unique<TStringList>()),
      colWidths_(std::make_unique<TStringList>())
{
    SetControlStyle(ControlStyle() - TControlStyle{csClickEvents, csSetCaption});
    SetTabStop(true);
    SetColor(clWindow);
    QTableWidget* t = table();
    t->verticalHeader()->hide();
    // Tab and Shift+Tab leave the grid for the next control, as a grid
    // without its tabs option does; they never move the current cell.
    t->setTabKeyNavigation(false);
    // Rows (and the title row) of the class library's grid: 18 pixels and
    // the grid line below, whatever the style would make of the font.
    t->verticalHeader()->setMinimumSectionSize(1);
    t->verticalHeader()->setDefaultSectionSize(kRowPitch);
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->horizontalHeader()->setFixedHeight(kRowPitch);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    static_cast<GridView*>(t)->selecting = [this](int column, int row) {
        return userSelects(column, row + 1);
    };
    titles_->SetLines({"Key", "Value"});
    colWidths_->SetLines({"150", "150"});
    strings_->OnChange = [this](TObject*) { refill(); };
    titles_->OnChange = [this](TObject*) { applyTitles(); };
    colWidths_->OnChange = [this](TObject*) { applyWidths(); };
    applyTitles();
    applyWidths();
    SetBounds(0, 0, 306, 300);
}

TValueListEditor::~TValueListEditor() = default;

QTableWidget* TValueListEditor::table() const { return static_cast<QTableWidget*>(Widget()); }

void TValueListEditor::refill()
{
    const QSignalBlocker block(table());
    table()->setRowCount(strings_->Count());
    for (int row = 0; row < strings_->Count(); ++row) {
        const auto [key, value] = keyAndValue(strings_->Get(row));
        table()->setItem(row, 0, new QTableWidgetItem(qx::toQt(key)));
        table()->setItem(row, 1, new QTableWidgetItem(qx::toQt(value)));
    }
    // A grid with rows has a current cell, the first one to begin with.
    if (table()->currentRow() < 0 && table()->rowCount() > 0)
        table()->setCurrentCell(0, 0);
}

void TValueListEditor::applyTitles()
{
    QStringList labels;
    for (int i = 0; i < 2; ++i)
        labels << (i < titles_->Count() ? qx::toQt(titles_->Get(i)) : QString());
    table()->setHorizontalHeaderLabels(labels);
}

void TValueListEditor::applyWidths()
{
    for (int i = 0; i < 2 && i < colWidths_->Count(); ++i) {
        try {
            table()->setColumnWidth(i, std::stoi(colWidths_->Get(i)));
        } catch (const std::exception&) {
            throw std::invalid_argument("'" + colWidths_->Get(i) + "' is not a column width");
        }
    }
}

std::string TValueListEditor::Cells(int ACol, int ARow) const
{
    if (ARow == 0)
        return ACol >= 0 && ACol < titles_->Count() ? titles_->Get(ACol) : std::string();
    if (ARow < 1 || ARow > strings_->Count() || ACol < 0 || ACol > 1)
        return {};
    const auto [key, value] = keyAndValue(strings_->Get(ARow - 1));
    return ACol == 0 ? key : value;
}

std::string TValueListEditor::Values(const std::string& Key) const
{
    for (int i = 0; i < strings_->Count(); ++i) {
        const auto [key, value] = keyAndValue(strings_->Get(i));
        if (qx::sameText(key, Key))
            return value;
    }
    return {};
}

int TValueListEditor::Row() const { return table()->currentRow() + 1; }
int TValueListEditor::Col() const { return std::max(table()->currentColumn(), 0); }

void TValueListEditor::SetRow(int Value)
{
    moveTo(Col(), Value);
}

void TValueListEditor::SetCol(int Value)
{
    moveTo(Value, Row());
}

void TValueListEditor::moveTo(int ACol, int ARow)
{
    if (ARow < 1 || ARow >= RowCount() || ACol < 0 || ACol > 1)
        throw std::out_of_range("Grid index out of range (column " + std::to_string(ACol) + ", row " +
                                std::to_string(ARow) + ")");
    if ((ACol != Col() || ARow != Row()) && SelectCell(ACol, ARow))
        table()->setCurrentCell(ARow - 1, ACol);
}

bool TValueListEditor::userSelects(int ACol, int ARow)
{
    // A handler that fails keeps the old cell.
    bool accepted = false;
    qx::guarded(this, [&] { accepted = SelectCell(ACol, ARow); });
    return accepted;
}

bool TValueListEditor::SelectCell(int ACol, int ARow)
{
    bool canSelect = true;
    qx::fire(OnSelectCell, this, ACol, ARow, canSelect);
    return canSelect;
}
