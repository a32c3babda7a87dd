/*
 * Tests the RTF reader and the rich edit control that draws Qt text documents. The reader cases
 * check paragraphs, alignment, bold, colour-table colours, italic, code-page bytes, skipped
 * destinations and exact line spacing, and that malformed input reads without crashing. The rich
 * edit cases draw into a rectangle given in twips on a white image, then count non-white pixels to
 * see where the ink landed and where drawing stopped.
 */
#include "platform/gui/RichEdit.h"
#include "platform/gui/RtfReader.h"
#include "platform/gui/canvas/Canvas.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QWidget>
#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A QTextCursor reports the format of the character before its position, so the cursor moves one
// past the wanted character; position 0 thus reads the first character. The const_cast only
// satisfies QTextCursor's constructor, and the cursor only reads.
QTextCharFormat formatAt(const QTextDocument& doc, int position)
{
    QTextCursor cursor(const_cast<QTextDocument*>(&doc));
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

TEST(RtfReaderTest, ReadsParagraphsFormatsColoursAndCodePageBytes)
{
    const char* rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\fnil\\fcharset134 SimSun;}}"
        "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
        "{\\*\\generator Some Writer;}\\viewkind4\\uc1"
        "\\pard\\qc\\b Title\\b0\\par"
        "\\pard Caf\\'e9 \\cf1 red\\cf0  \\i it\\i0\\line x\\u8364?\\par"
        "\\f1 \\'d6\\'d0\\f0\\par}";
    QTextDocument doc;
    qx::RtfReader::read(rtf, doc);

    // Four blocks: the title, the mixed line, the code-page line, and the empty block after the
    // final \par.
    ASSERT_EQ(doc.blockCount(), 4);
    const QTextBlock title = doc.firstBlock();
    EXPECT_EQ(title.text(), "Title");
    EXPECT_EQ(title.blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_EQ(formatAt(doc, 0).fontWeight(), QFont::Bold);

    const QTextBlock second = title.next();
    EXPECT_EQ(second.text(), QString::fromUtf8("Caf\xC3\xA9 red it\xE2\x80\xA8x\xE2\x82\xAC"));
    EXPECT_EQ(second.blockFormat().alignment(), Qt::AlignLeft) << "\\pard resets the alignment";
    // The offset within the block plus the block's start gives the document position that formatAt
    // expects.
    const int red = second.position() + second.text().indexOf("red");
    EXPECT_EQ(formatAt(doc, red).foreground().color(), QColor(255, 0, 0));
    // \b0 after the title turns bold off for all later text.
    EXPECT_NE(formatAt(doc, red).fontWeight(), QFont::Bold);
    EXPECT_TRUE(formatAt(doc, second.position() + second.text().indexOf("it")).fontItalic());

    EXPECT_EQ(second.next().text(), QString::fromUtf8("\xE4\xB8\xAD")) << "bytes of a GB2312 font";
    EXPECT_EQ(doc.toPlainText().indexOf("Some Writer"), -1) << "skipped destination";
}

// Exact line spacing (\sl with a negative twips value) places lines whatever the font's own
// height; \pard returns to single spacing.
TEST(RtfReaderTest, ExactLineSpacingPlacesTheLines)
{
    QTextDocument doc;
    // \fs40 is 20-point text, taller than either spacing, so the tops reflect the exact spacing
    // rather than the font. a and b get 18 pixels each and c gets 30, giving tops 0, 18, 36 and
    // 66. b keeps a's spacing because no \pard comes between them.
    qx::RtfReader::read("{\\rtf1\\fs40\\pard\\sl-270 a\\par b\\par\\pard\\sl-450\\slmult0 c\\par\\pard d}", doc);
    // With a zero margin the first block starts at 0, so the tops are the spacing alone.
    doc.setDocumentMargin(0);
    ASSERT_EQ(doc.blockCount(), 4);
    std::vector<qreal> tops;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        tops.push_back(doc.documentLayout()->blockBoundingRect(b).top());
    EXPECT_EQ(tops, (std::vector<qreal>{0, 18, 36, 66})) << "270 twips are 18 pixels, 450 are 30";
    EXPECT_EQ(doc.lastBlock().blockFormat().lineHeightType(), QTextBlockFormat::SingleHeight);
}

TEST(RtfReaderTest, SurvivesMalformedDocuments)
{
    // Truncated escapes, a negative or huge size, colour indexes past the table, an out-of-range
    // colour value and a missing header must each read without crashing. SUCCEED only tags the
    // case.
    for (const char* rtf : {"", "{", "}", "{\\rtf1 abc", "{\\rtf1 \\'", "{\\rtf1 \\'4", "{\\rtf1 \\u",
                            "{\\rtf1 \\fs-", "{\\rtf1 \\cf99 x}", "{\\rtf1 \\fs99999999999999 x}", "plain text",
                            "{\\rtf1 {\\colortbl\\red300;}\\cf1 y}"}) {
        QTextDocument doc;
        qx::RtfReader::read(rtf, doc);
        SUCCEED() << rtf;
    }
    QTextDocument doc;
    // A colour index past the table must not lose the text it applies to.
    qx::RtfReader::read("{\\rtf1 \\cf99 x}", doc);
    EXPECT_EQ(doc.toPlainText(), "x");
}

} // namespace

namespace {

// Counts non-white pixels outside the given rectangle. An empty QRect contains no point, so
// inkedPixels counts every inked pixel.
int inkedPixelsOutside(const QImage& image, const QRect& inside)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255) && !inside.contains(x, y))
                ++count;
    return count;
}

int inkedPixels(const QImage& image) { return inkedPixelsOutside(image, QRect()); }

// The first rectangle is 300 by 200 pixels and holds all three lines, so FormatRange returns
// CharCount. The second is 30 pixels high and stops it somewhere inside the text. Neither may put
// ink outside its rectangle.
TEST(RichEditTest, RendersARangeIntoATwipsRectangleAndTellsWhereItStopped)
{
    TRichEdit edit(nullptr);
    edit.LoadFromStream("{\\rtf1 \\fs24 First line\\par Second line\\par Third line\\par}");
    const int count = edit.CharCount();
    EXPECT_EQ(edit.PlainTextContent(), "First line\nSecond line\nThird line\n");

    QImage image(400, 300, QImage::Format_RGB32);
    struct Case { TRect twips; bool allFit; };
    // 1440 twips per inch at 96 pixels per inch: 15 twips per pixel.
    const Case cases[] = {{{15 * 20, 15 * 10, 15 * 320, 15 * 210}, true}, {{15 * 20, 15 * 10, 15 * 320, 15 * 40}, false}};
    for (const Case& c : cases) {
        image.fill(Qt::white);
        TCanvas canvas(&image);
        const int next = edit.FormatRange(canvas, c.twips);
        canvas.Detach();
        const QRect target(c.twips.Left / 15, c.twips.Top / 15, c.twips.Width() / 15, c.twips.Height() / 15);
        EXPECT_EQ(inkedPixelsOutside(image, target), 0) << "nothing drawn outside the rectangle";
        EXPECT_GT(inkedPixels(image), 0) << "the text is drawn";
        if (c.allFit)
            EXPECT_EQ(next, count);
        else
            EXPECT_TRUE(next > 0 && next < count) << next;
    }
    TCanvas canvas(&image);
    // A zero rectangle returns 0, the start of the text.
    EXPECT_EQ(edit.FormatRange(canvas, {0, 0, 0, 0}), 0) << "an empty rectangle draws nothing";
    canvas.Detach();

    edit.SetBackgroundColor(clRed);
    // The background colour goes to the Base role of the widget's palette.
    EXPECT_EQ(edit.Widget()->palette().color(QPalette::Base), QColor(Qt::red));
}

// A first paragraph without text keeps its exact height when drawn: the words below it
// start where the document places them.
TEST(RichEditTest, DrawsAnEmptyFirstParagraphAtItsHeight)
{
    TRichEdit edit(nullptr);
    edit.LoadFromStream("{\\rtf1\\pard\\sl-600 \\par\\pard\\sl-270 Words\\par}");
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    TCanvas canvas(&image);
    edit.FormatRange(canvas, {0, 0, 15 * 200, 15 * 100});
    canvas.Detach();
    // The scan runs bottom to top, so top ends at the highest inked row, or stays at the image
    // height when nothing is drawn.
    int top = image.height();
    for (int y = image.height() - 1; y >= 0; --y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                top = y;
    // The empty paragraph is 600 twips, which is 40 pixels. Ink must therefore start at row 40 or
    // lower, and above row 58, within the 18-pixel line of words.
    EXPECT_GE(top, 40) << "600 twips are 40 pixels";
    EXPECT_LT(top, 58) << "the line of words is drawn";
}

} // namespace
