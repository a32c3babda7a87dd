// qx_picture_compare: compares each picture of one folder with the picture of the same name
// in another by their decoded pixels, so that two PNG files compressed differently but
// showing the same compare equal.
// Usage: qx_picture_compare MADE_DIR COMMITTED_DIR
// Prints a line for each picture of MADE_DIR that COMMITTED_DIR lacks or holds with other
// pixels (how many, and the rectangle they lie in), and exits 1 when there is any.

#include <QDir>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <string>

namespace {

// What differs between the two pictures, or nothing when they show the same.
std::string difference(const QImage& made, const QImage& committed)
{
    if (committed.isNull())
        return "not committed, or not a picture";
    if (made.size() != committed.size())
        return "is " + std::to_string(made.width()) + " x " + std::to_string(made.height()) + ", committed " +
               std::to_string(committed.width()) + " x " + std::to_string(committed.height());
    const QImage a = made.convertToFormat(QImage::Format_ARGB32);
    const QImage b = committed.convertToFormat(QImage::Format_ARGB32);
    long count = 0;
    QRect within;
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if (rowA[x] != rowB[x]) {
                ++count;
                within |= QRect(x, y, 1, 1);
            }
    }
    if (count == 0)
        return {};
    return std::to_string(count) + " pixels differ, within x " + std::to_string(within.left()) + ".." +
           std::to_string(within.right()) + ", y " + std::to_string(within.top()) + ".." +
           std::to_string(within.bottom());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: qx_picture_compare MADE_DIR COMMITTED_DIR\n");
        return 2;
    }
    const QDir made(QString::fromLocal8Bit(argv[1])), committed(QString::fromLocal8Bit(argv[2]));
    const QStringList names = made.entryList({"*.png"}, QDir::Files, QDir::Name);
    if (names.isEmpty()) {
        std::fprintf(stderr, "no picture in %s\n", argv[1]);
        return 2;
    }
    int differing = 0;
    for (const QString& name : names) {
        const QImage picture(made.filePath(name));
        if (picture.isNull()) {
            std::printf("%s: cannot be read\n", qPrintable(name));
            ++differing;
            continue;
        }
        const std::string what = difference(picture, QImage(committed.filePath(name)));
        if (!what.empty()) {
            std::printf("%s: %s\n", qPrintable(name), what.c_str());
            ++differing;
        }
    }
    std::printf("%d of %lld pictures differ from %s\n", differing, static_cast<long long>(names.size()), argv[2]);
    return differing == 0 ? 0 : 1;
}
