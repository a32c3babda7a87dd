/*
 * Draws a system icon for a source string onto a transparent square bitmap sized to the style's
 * small or large icon metric. A source made only of digits picks one of the style's standard
 * pixmaps. An existing file or folder gets the file icon provider's icon. Any other name gets the
 * theme icon of the MIME type its extension suggests.
 */
#include "platform/gui/SystemIcons.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace qx {

namespace {

QStyle::StandardPixmap numberedIcon(const std::string& number)
{
    // Strings longer than three digits go straight to the file icon and never reach std::stoi, so
    // "0015" gives a file, not the computer.
    const int n = number.size() > 3 ? -1 : std::stoi(number);
    switch (n) {
    case 3: return QStyle::SP_DirClosedIcon;
    case 4: return QStyle::SP_DirOpenIcon;
    case 8: return QStyle::SP_DriveHDIcon;
    case 11: return QStyle::SP_DriveCDIcon;
    case 15: return QStyle::SP_ComputerIcon;
    default: return QStyle::SP_FileIcon;
    }
}

QIcon iconOf(const std::string& source)
{
    QStyle* style = QApplication::style();
    // An empty source is not a number and falls through to the name lookups.
    const bool number = !source.empty() && std::all_of(source.begin(), source.end(), [](char c) {
        return c >= '0' && c <= '9';
    });
    if (number)
        return style->standardIcon(numberedIcon(source));
    const QString name = QString::fromStdString(source);
    const QFileInfo file(name);
    if (!name.isEmpty() && file.exists())
        return QFileIconProvider().icon(file);
    // MatchExtension judges only by the name, so a file that does not exist still gets its type's
    // icon.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    // Falls back from the type's own theme icon, to its generic theme icon, to the style's plain
    // file icon.
    return QIcon::fromTheme(type.iconName(),
                            QIcon::fromTheme(type.genericIconName(), style->standardIcon(QStyle::SP_FileIcon)));
}

} // namespace

int SystemIconExtent(SystemIconSize size)
{
    return QApplication::style()->pixelMetric(size == SystemIconSize::Small ? QStyle::PM_SmallIconSize
                                                                            : QStyle::PM_LargeIconSize);
}

TBitmap SystemIcon(const std::string& source, SystemIconSize size)
{
    const int extent = SystemIconExtent(size);
    TBitmap bitmap(extent, extent);
    bitmap.SetPixelFormat(pf32bit);
    // Pixels the icon leaves unpainted stay transparent.
    bitmap.Image().fill(Qt::transparent);
    QPainter painter(&bitmap.Image());
    iconOf(source).paint(&painter, QRect(0, 0, extent, extent));
    return bitmap;
}

} // namespace qx
