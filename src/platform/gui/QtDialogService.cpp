#include "platform/gui/QtDialogService.h"

#include "platform/gui/Application.h"
#include "platform/gui/Form.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/WindowManagerHint.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QSpacerItem>
#include <QWindow>

namespace qx {

namespace {

QString toQt(const std::string& s)
{
    return QString::fromStdString(s);
}

// Qt reads the patterns from the last parenthesised group of each entry.
QStringList qtFilters(const std::vector<FileFilter>& filters)
{
    QStringList list;
    for (const FileFilter& f : filters)
        list << toQt(f.description) + " (" + toQt(f.patterns).replace(';', ' ') + ")";
    return list;
}

QColor qtColor(std::uint32_t rgb)
{
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

std::uint32_t colorValue(const QColor& c)
{
    return static_cast<std::uint32_t>(c.red()) | static_cast<std::uint32_t>(c.green()) << 8
        | static_cast<std::uint32_t>(c.blue()) << 16;
}

struct ButtonSet
{
    unsigned flags;
    std::vector<std::pair<QMessageBox::StandardButton, int>> buttons;
};

// A box is at least as wide as its title needs in the window's title bar:
// the caption in a bold face of the window font, the title bar's icon and
// buttons beside it. A short message would otherwise cut the title.
void widenForTitle(QMessageBox& box)
{
    QFont titleFont = box.font();
    titleFont.setBold(true);
    constexpr int kTitleBarExtras = 150; // icon, buttons and margins of a title bar
    const int needed = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + kTitleBarExtras;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(needed, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0,
                      1, grid->columnCount());
}

const std::vector<ButtonSet>& buttonSets()
{
    static const std::vector<ButtonSet> sets = {
        {MB_OK, {{QMessageBox::Ok, IDOK}}},
        {MB_OKCANCEL, {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}},
        {MB_ABORTRETRYIGNORE, {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}}},
        {MB_YESNOCANCEL, {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}}},
        {MB_YESNO, {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}},
        {MB_RETRYCANCEL, {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}}},
    };
    return sets;
}

QMessageBox::Icon qtIcon(unsigned flags)
{
    switch (flags & MB_ICONMASK) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

bool shownWindow(const QWidget* window) { return window && window->isWindow() && window->isVisible(); }

// Whether a modal window of the program blocks `window`: one runs, and the
// window is neither it nor a window opened from it (its transients, which Qt
// lets take input). A dialog named after a blocked window would be stacked
// with that window, beneath the modal one.
bool blockedByModal(const QWidget* window)
{
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal || window == modal)
        return false;
    const QWindow* modalWindow = modal->windowHandle();
    const QWindow* handle = window->windowHandle();
    return !(modalWindow && handle && modalWindow->isAncestorOf(handle));
}

// A window a dialog can be opened from: shown, and taking input.
bool usableOpener(const QWidget* window) { return shownWindow(window) && !blockedByModal(window); }

// The window the last dialog was opened from.
QPointer<QWidget>& lastOpener()
{
    static QPointer<QWidget> opener;
    return opener;
}

// The shown window of the program a dialog is opened from, which the window
// manager then stacks and lists it with: the active window; else, as while a
// file dialog that has just closed hands the activation back, the window the
// last dialog was opened from; else the innermost modal window; else the main
// form. A window a modal window blocks is never taken: while a modal window
// runs and another program is active, the window the last dialog was opened
// from may be one it blocks, and the dialog then names the innermost modal
// window (mostly the form that asked for it). Never none while a window of
// the program is shown, as a dialog of no shown window names the program's
// hidden leader window to the manager, and a manager may then list it on the
// task bar.
QWidget* dialogOpener()
{
    QWidget* main = Application && Application->MainForm() ? Application->MainForm()->Widget() : nullptr;
    QWidget* modal = QApplication::activeModalWidget();
    for (QWidget* opener : {QApplication::activeWindow(), lastOpener().data(), modal, main})
        if (usableOpener(opener)) {
            lastOpener() = opener;
            return opener;
        }
    return nullptr;
}

// Keeps Qt's dialogs, and any dialog they open in turn, off the task bar,
// which lists the main window: each is told so on its show event, which comes
// before its map, and Qt adds its own states (modal) to what the window
// already has as it maps it. The program's forms are no Qt dialogs and keep
// their own rule.
class QtDialogsOffTaskBar final : public QObject
{
public:
    // Watches every dialog of the application from now on; once per
    // application, and only under X11.
    static void installOnce()
    {
        if (!x11Connection() || qApp->findChild<QObject*>(QLatin1String(kName), Qt::FindDirectChildrenOnly))
            return;
        qApp->installEventFilter(new QtDialogsOffTaskBar);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && dialog->isWindow() && dialog->windowHandle())
                prepareWindowState(*dialog->windowHandle(), false);
        return false;
    }

private:
    static constexpr const char* kName = "qx_qt_dialogs_off_task_bar";

    QtDialogsOffTaskBar() : QObject(qApp) { setObjectName(QLatin1String(kName)); }
};

} // namespace

std::optional<FileDialogResult> QtDialogService::runFileDialog(const FileDialogRequest& request)
{
    QtDialogsOffTaskBar::installOnce();
    QFileDialog dialog(dialogOpener(), toQt(request.title), toQt(request.initialDir));
    const QStringList filters = qtFilters(request.filters);
    dialog.setNameFilters(filters);
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog.selectNameFilter(filters[request.filterIndex - 1]);
    // The overwrite question is asked by the save dialog class itself, so
    // that it behaves the same with the test's stand-in.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (request.save)
        dialog.setFileMode(QFileDialog::AnyFile);
    else
        dialog.setFileMode(request.allowMultiSelect ? QFileDialog::ExistingFiles
                                                    : request.fileMustExist ? QFileDialog::ExistingFile
                                                                            : QFileDialog::AnyFile);
    if (!request.fileName.empty() && request.fileName.find('*') == std::string::npos)
        dialog.selectFile(toQt(request.fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    FileDialogResult result;
    for (const QString& file : dialog.selectedFiles())
        result.files.push_back(file.toStdString());
    result.filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    if (result.filterIndex < 1)
        result.filterIndex = request.filterIndex;
    return result;
}

std::optional<std::uint32_t> QtDialogService::chooseColor(std::uint32_t initial)
{
    QtDialogsOffTaskBar::installOnce();
    const QColor chosen = QColorDialog::getColor(qtColor(initial), dialogOpener());
    if (!chosen.isValid())
        return std::nullopt;
    return colorValue(chosen);
}

std::optional<FontChoice> QtDialogService::chooseFont(const FontChoice& initial)
{
    QtDialogsOffTaskBar::installOnce();
    QFont font(toQt(initial.name));
    if (initial.height != 0)
        font.setPixelSize(initial.height < 0 ? -initial.height : initial.height);
    font.setBold(initial.bold);
    font.setItalic(initial.italic);
    font.setUnderline(initial.underline);
    font.setStrikeOut(initial.strikeOut);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, dialogOpener());
    if (!ok)
        return std::nullopt;
    FontChoice result = initial;
    result.name = chosen.family().toStdString();
    if (chosen.pixelSize() > 0)
        result.height = -chosen.pixelSize();
    else if (chosen.pointSizeF() > 0)
        result.height = -static_cast<int>(chosen.pointSizeF() * 96.0 / 72.0 + 0.5);
    result.bold = chosen.bold();
    result.italic = chosen.italic();
    result.underline = chosen.underline();
    result.strikeOut = chosen.strikeOut();
    return result;
}

int QtDialogService::messageBox(const std::string& text, const std::string& caption, unsigned flags)
{
    QtDialogsOffTaskBar::installOnce();
    QMessageBox box(qtIcon(flags), toQt(caption), toQt(text), QMessageBox::NoButton, dialogOpener());
    const auto& sets = buttonSets();
    const auto set = std::find_if(sets.begin(), sets.end(),
                                  [&](const ButtonSet& s) { return s.flags == (flags & MB_TYPEMASK); });
    const auto& buttons = set != sets.end() ? set->buttons : sets.front().buttons;
    for (const auto& [button, id] : buttons)
        box.addButton(button);
    widenForTitle(box);
    box.exec();
    const auto pressed = box.standardButton(box.clickedButton());
    for (const auto& [button, id] : buttons)
        if (button == pressed)
            return id;
    return IDCANCEL;
}

bool QtDialogService::runPrintDialog(QPrinter& printer)
{
    QtDialogsOffTaskBar::installOnce();
    QPrintDialog dialog(&printer, dialogOpener());
    return dialog.exec() == QDialog::Accepted;
}

} // namespace qx
