/*
 * Draws the table pages of the control-code document as pictures and lists the texts each one
 * shows. Both public functions build the same Table for a page through table(), so a picture and
 * its text list always agree. Pages 2 to 9 come from command(), which adds the row names and the
 * shared heading row.
 */
#include "ProtocolPages.h"

#include <QFont>
#include <QPainter>
#include <QString>

namespace qx::art {

namespace {

// One table of the document: a title bar, then rows of cells, the first row a heading row;
// with rowNames the first column names the rows. Note lines may follow the table.
struct Table
{
    QString title;
    std::vector<std::vector<QString>> rows;
    // Column widths in pixels; only as many cells of a row are drawn as there are widths.
    std::vector<int> widths; // column widths in pixels, summing to the page's inner width
    std::vector<QString> notes;
    bool rowNames = true;
};

QString s(const char* utf8) { return QString::fromUtf8(utf8); }

// Cells start at x = 2, so the 626 inner pixels end at 628, inside the right frame.
constexpr int kInner = 626; // the page is 630 wide with a 2-pixel frame
constexpr int kNameColumn = 86;

// Gives the name column (left out when first is 0), then splits what is left evenly, with the
// remainder going one pixel each to the leading columns. For example, evenColumns(0, 6) leaves 626
// = 6 × 104 + 2, giving 105, 105, 104, 104, 104, 104.
std::vector<int> evenColumns(int first, int count)
{
    std::vector<int> w;
    if (first > 0)
        w.push_back(first);
    const int rest = kInner - first;
    for (int i = 0; i < count; ++i)
        w.push_back(rest / count + (i < rest % count ? 1 : 0));
    return w;
}

// A command's three data bytes: what each means and the values it takes.
Table command(int page, const char* code, std::vector<QString> meaning, std::vector<QString> values,
              std::vector<QString> notes = {})
{
    // The row names are put in front here, so callers pass only the three data-byte cells; the
    // heading row's first cell names the byte column.
    meaning.insert(meaning.begin(), s("Meaning"));
    values.insert(values.begin(), s("Value"));
    return {QString::number(page) + s("  CMD ") + s(code),
            {{s("Packet byte"), s("4: Data1"), s("5: Data2"), s("6: Data3")}, meaning, values},
            evenColumns(kNameColumn, 3),
            std::move(notes)};
}

// Any page number other than 1 to 9, including 0 or 11, falls through to the
// communication-parameters page. Only that page depends on chinese.
Table table(int page, bool chinese)
{
    const QString inOut = s("In/Out"), inOutValues = s("In 0, Out 1"), channel = s("Channel"), channels = s("0-7"),
                  fixed = s("fixed"), filler = s("0x30");
    switch (page) {
    case 1:
        return {s("1  Packet: 9 bytes from the controller to the processor"),
                {{s("Byte"), s("0"), s("1"), s("2"), s("3"), s("4"), s("5"), s("6"), s("7"), s("8")},
                 {s("Name"), s("DLE"), s("STX"), s("Address"), s("CMD"), s("Data1"), s("Data2"), s("Data3"), s("STX"),
                  s("DLE")},
                 {s("Value"), s("0x7B"), s("0x7D"), s("1-254"), s("0x41-0x4A"), s("by CMD"), s("by CMD"), s("by CMD"),
                  s("0x7D"), s("0x7B")}},
                evenColumns(kNameColumn, 9),
                {s("Address: the device ID of the processor the packet is for. CMD: the command."),
                 s("Data1 to Data3: the command's three data bytes, as its table below gives them.")}};
    case 2: return command(2, "0x41", {inOut, channel, s("+/-")}, {inOutValues, channels, s("+ 0, - 1")});
    case 3: return command(3, "0x42", {inOut, channel, s("No/Yes")}, {inOutValues, channels, s("No 0, Yes 1")});
    case 4: return command(4, "0x43", {s("Factory/User"), s("Preset"), fixed}, {s("F 0, U 1"), s("0-30"), filler});
    case 5:
    case 6:
        return command(page, page == 5 ? "0x44" : "0x45", {channel, s("Volume, high byte"), s("Volume, low byte")},
                       {channels, s("high 8 bits"), s("low 8 bits")},
                       {s("The volume is a 16-bit number: Data2 carries its high byte, Data3 its low byte.")});
    case 7:
    case 8:
        return command(page, page == 7 ? "0x48" : "0x49", {inOut, channel, fixed}, {inOutValues, channels, filler},
                       {s("Data3 carries no value: it is always 0x30.")});
    case 9:
        return command(9, "0x4A", {fixed, fixed, fixed}, {filler, filler, filler},
                       {s("No data byte carries a value: each is 0x30.")});
    default: break;
    }
    // The parameter pages have no row names (rowNames false), so only their first row is shaded as
    // a heading.
    if (chinese)
        return {s("10  \u901a\u8baf\u53c2\u6570"),
                {{s("\u6ce2\u7279\u7387"), s("\u6570\u636e\u4f4d"), s("\u6821\u9a8c\u4f4d"), s("\u505c\u6b62\u4f4d"),
                  s("\u6570\u636e\u5305\u95f4\u9694"), s("\u8bbe\u5907 ID")},
                 {s("115200"), s("8"), s("\u65e0"), s("1"), s("\u81f3\u5c11 20 ms"), s("1 (\u9ed8\u8ba4)")}},
                evenColumns(0, 6),
                {s("\u8bbe\u5907 ID\uff1a\u6bcf\u4e2a\u6570\u636e\u5305\u5b57\u8282 2 \u4e2d\u7684\u5730\u5740\uff1b"
                   "\u5904\u7406\u5668\u7684 ID \u9ed8\u8ba4\u4e3a 1\u3002")},
                false};
    return {s("10  Communication parameters"),
            {{s("Baud rate"), s("Data bits"), s("Parity"), s("Stop bits"), s("Between packets"), s("Device ID")},
             {s("115200"), s("8"), s("None"), s("1"), s("at least 20 ms"), s("1 (default)")}},
            evenColumns(0, 6),
            {s("Device ID: the address in byte 2 of every packet; a processor's ID is 1 by default.")},
            false};
}

// Latin text in the document's sans-serif face; Chinese characters from the fallback face
// the package installs.
QFont pageFont(int pixels, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Droid Sans Fallback")});
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

} // namespace

QImage paintProtocolPage(int page, bool chinese, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0xFF, 0xFF, 0xFF));
    // A page number outside 1 to 9 gives page 10, never an empty table.
    const Table t = table(page, chinese);
    QPainter p(&image);
    // Antialiasing is off so the one-pixel cell borders and the frame stay sharp.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);

    const int rowHeight = 15, titleHeight = 16;
    p.fillRect(QRect(0, 0, width, titleHeight), QColor(0x2E, 0x4A, 0x6E));
    p.setPen(Qt::white);
    p.setFont(pageFont(12, true));
    p.drawText(QRect(8, 0, width - 16, titleHeight), Qt::AlignVCenter | Qt::AlignLeft, t.title);

    p.setFont(pageFont(11, false));
    // The rows start two pixels below the title bar.
    int y = titleHeight + 2;
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        int x = 2;
        for (std::size_t c = 0; c < t.rows[r].size() && c < t.widths.size(); ++c) {
            // Each cell is one pixel narrower and shorter than its slot, so the outlines of
            // neighbouring cells sit side by side rather than on top of each other.
            const QRect cell(x, y, t.widths[c] - 1, rowHeight - 1);
            // The first row is always a heading; the first column is a heading only on tables with
            // row names.
            const bool heading = r == 0 || (c == 0 && t.rowNames);
            p.fillRect(cell, heading ? QColor(0xDD, 0xE6, 0xF0) : QColor(0xFF, 0xFF, 0xFF));
            p.setPen(QColor(0x80, 0x90, 0xA0));
            p.drawRect(cell);
            p.setPen(Qt::black);
            p.drawText(cell.adjusted(3, 0, -3, 0), Qt::AlignCenter, t.rows[r][c]);
            x += t.widths[c];
        }
        y += rowHeight;
    }
    p.setPen(QColor(0x30, 0x30, 0x30));
    for (const QString& note : t.notes) {
        // Notes follow straight after the last row, each one a row's height tall and offset 2
        // pixels down.
        p.drawText(QRect(6, y + 2, width - 12, rowHeight), Qt::AlignVCenter | Qt::AlignLeft, note);
        y += rowHeight;
    }
    // The frame is drawn last so no cell fill covers it.
    p.setPen(QColor(0x2E, 0x4A, 0x6E));
    p.drawRect(0, 0, width - 1, height - 1);
    return image;
}

// Gives the title, then every cell row by row, then the notes, each as UTF-8. Cells beyond the
// widths list are included even though the picture leaves them out.
std::vector<std::string> protocolPageTexts(int page, bool chinese)
{
    const Table t = table(page, chinese);
    std::vector<std::string> texts{t.title.toStdString()};
    for (const auto& row : t.rows)
        for (const QString& cell : row)
            texts.push_back(cell.toStdString());
    for (const QString& note : t.notes)
        texts.push_back(note.toStdString());
    return texts;
}

} // namespace qx::art
