/*
 * Checks the canvas wrapper's text drawing against fixed pixel and measurement expectations. It
 * covers font names mapped onto installed free fonts, point size and pixel height conversion,
 * DrawText alignment, measuring, ellipsis and prefix flags, TextOut with brush and rotation, and
 * TextOutKept matching TextOut. Each fixture test starts from the font set in the CanvasText
 * constructor, so measured heights and widths come from the same face and size. Pixel checks read
 * the fixture's canvas through its at and row helpers, and the tests expect that canvas to start
 * white.
 */
#include "CanvasFixture.h"

#include <QFont>
#include <QFontInfo>
#include <QImage>

namespace {

class CanvasText : public CanvasFixture
{
protected:
    // Fixes a known face, an 11-pixel height and black ink before each test, so TextHeight and
    // TextWidth give the same results in every test.
    CanvasText()
    {
        canvas().Font().Name = "Tahoma";
        canvas().Font().SetHeight(-11);
        canvas().Font().Color = clBlack;
    }
};

TEST_F(CanvasText, FontNamesMapToInstalledFreeFonts)
{
    // Each name must map to the listed family without regard to case, as the VERDANA row shows,
    // and a name with no entry of its own falls back to Liberation Sans.
    const struct
    {
        const char* name;
        const char* family;
    } table[] = {{"Tahoma", "Liberation Sans"},
                 {"MS Sans Serif", "Liberation Sans"},
                 {"Arial", "Liberation Sans"},
                 {"Verdana", "DejaVu Sans"},
                 {"Times New Roman", "Liberation Serif"},
                 {"Some Other Font", "Liberation Sans"},
                 {"VERDANA", "DejaVu Sans"}};
    for (const auto& entry : table) {
        TFont font;
        font.Name = entry.name;
        // The first check tests only the name table; the second asks Qt which family it actually
        // resolved, so it fails when the font is not installed even if the table is right.
        EXPECT_EQ(qx::mappedFontFamily(entry.name), entry.family);
        EXPECT_EQ(QFontInfo(qx::toQFont(font)).family().toStdString(), entry.family)
            << entry.family << " must be installed (tools/install-deps.sh)";
    }
}

TEST_F(CanvasText, SizeAndHeightConvertAt96Dpi)
{
    // At 96 dpi a height is the point size times 96 / 72, rounded and negated: 8 pt gives 10.67,
    // so -11; 10 pt gives 13.33, so -13. Height -16 gives 16 x 72 / 96 = 12 pt, and the Qt font
    // gets a 16-pixel size.
    TFont font;
    font.SetSize(8);
    EXPECT_EQ(font.Height(), -11);
    font.SetSize(10);
    EXPECT_EQ(font.Height(), -13);
    font.SetHeight(-16);
    EXPECT_EQ(font.Size(), 12);
    EXPECT_EQ(qx::toQFont(font).pixelSize(), 16);
}

TEST_F(CanvasText, SingleLineVerticalCentringRoundsTowardTheTop)
{
    // Two rect heights, one with an even spare and one with an odd spare, show that integer
    // halving puts the extra row below the text: with th 13, heights 19 and 20 both give top = 1 +
    // 3 = 4 and a return value of 16.
    const int th = canvas().TextHeight("x");
    canvas().Brush().Color = clYellow;
    for (const int height : {th + 6, th + 7}) {
        // The canvas is cleared to white on each pass, so the yellow cell from the first pass
        // cannot satisfy the checks of the second.
        canvas().Brush().Color = clWhite;
        canvas().FillRect(Rect(0, 0, kSize, kSize));
        canvas().Brush().Color = clYellow;
        TRect r = Rect(0, 1, kSize, 1 + height);
        const int result = canvas().DrawText("x", r, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        const int top = 1 + (height - th) / 2;
        EXPECT_EQ(result, top - 1 + th) << "offset from the top to the bottom of the text";
        // The row above the cell and the row just past its last row must stay white, which pins
        // both ends of the th-row cell.
        EXPECT_EQ(at(0, top - 1), clWhite) << "height " << height;
        EXPECT_EQ(at(0, top), clYellow) << "the text cell starts on the centred row";
        EXPECT_EQ(at(0, top + th - 1), clYellow);
        EXPECT_EQ(at(0, top + th), clWhite);
    }
}

TEST_F(CanvasText, BottomAlignmentAndCentringAlongTheLine)
{
    const TSize extent = canvas().TextExtent("ab");
    canvas().Brush().Color = clYellow;
    TRect r = Rect(0, 0, 21, 20);
    canvas().DrawText("ab", r, DT_SINGLELINE | DT_BOTTOM | DT_CENTER);
    // The spare width is split with integer division, so an odd spare puts the extra column on the
    // right. Row 19 is the last row inside the 20-row rect, and the row just above the cell's top
    // must stay white.
    const int left = (21 - extent.cx) / 2;
    EXPECT_EQ(at(left - 1, 19), clWhite);
    EXPECT_EQ(at(left, 19), clYellow);
    EXPECT_EQ(at(left, 20 - extent.cy - 1), clWhite);
}

TEST_F(CanvasText, CalcRectMeasuresWithoutDrawing)
{
    const int lineHeight = canvas().TextHeight("W");
    TRect r = Rect(0, 0, 1000, 0);
    // CRLF and a bare LF both break lines, so three lines are measured, and the rect's right edge
    // becomes the width of the widest line, three.
    EXPECT_EQ(canvas().DrawText("one\r\ntwo\nthree", r, DT_CALCRECT), 3 * lineHeight);
    EXPECT_EQ(r.Right, canvas().TextWidth("three"));
    EXPECT_EQ(row(0, clWhite), std::string(kSize, '#')) << "nothing drawn";

    const int wordWidth = canvas().TextWidth("word");
    // Two pixels of slack fit one word but not a space plus another word, so each word gets its
    // own line, and the rect narrows to the widest line without the breaking spaces.
    r = Rect(0, 0, wordWidth + 2, 0);
    EXPECT_EQ(canvas().DrawText("word word word", r, DT_CALCRECT | DT_WORDBREAK), 3 * lineHeight);
    EXPECT_EQ(r.Width(), wordWidth);
}

TEST_F(CanvasText, EllipsisAndPrefixRules)
{
    TRect r = Rect(0, 0, 40, 0);
    // With an end ellipsis the measured width stays within the 40-pixel rect yet is wider than the
    // ellipsis alone, so part of the caption is kept in front of it.
    canvas().DrawText("a rather long caption that cannot fit", r, DT_CALCRECT | DT_SINGLELINE | DT_END_ELLIPSIS);
    EXPECT_LE(r.Width(), 40);
    EXPECT_GT(r.Width(), canvas().TextWidth("..."));

    r = Rect(0, 0, 1000, 0);
    // Without DT_NOPREFIX an ampersand marks the next character and takes no width, and a doubled
    // ampersand shows as one; with DT_NOPREFIX the text is measured as written.
    canvas().DrawText("&File", r, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(r.Width(), canvas().TextWidth("File")) << "the prefix mark is not shown";
    r = Rect(0, 0, 1000, 0);
    canvas().DrawText("&&File", r, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(r.Width(), canvas().TextWidth("&File")) << "a doubled mark shows one";
    r = Rect(0, 0, 1000, 0);
    canvas().DrawText("&File", r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(r.Width(), canvas().TextWidth("&File"));
}

TEST_F(CanvasText, TextOutPaintsTheBrushUnlessClearAndMovesThePen)
{
    canvas().Brush().Color = clYellow;
    // An opaque brush fills the text cell, so its top-left pixel turns yellow, and the pen ends at
    // the start point moved right by the text width.
    canvas().TextOut(2, 2, "i");
    EXPECT_EQ(at(2, 2), clYellow);
    EXPECT_EQ(canvas().PenPos(), Point(2 + canvas().TextWidth("i"), 2));
    // With bsClear no background is painted, so the same corner of the second cell stays white.
    canvas().Brush().Style = bsClear;
    canvas().TextOut(12, 2, "i");
    EXPECT_EQ(at(12, 2), clWhite);
}

TEST_F(CanvasText, RotatedFontWritesUpwards)
{
    // Orientation is in tenths of a degree, so 900 is a quarter turn and the text advances up the
    // screen.
    canvas().Font().Orientation = 900;
    canvas().Brush().Color = clYellow;
    canvas().TextOut(4, 20, "ii");
    const int width = canvas().TextWidth("ii");
    // The cell covers rows 19 up to 20 - width, starting at column 4; the row past its far end and
    // the column left of its start stay white.
    EXPECT_EQ(at(4, 19), clYellow) << "the text cell runs up from the start point";
    EXPECT_EQ(at(4, 20 - width - 1), clWhite);
    EXPECT_EQ(at(3, 19), clWhite);
}

TEST_F(CanvasText, KeptTextDrawsThePixelsOfPlainText)
{
    // One after another in the same canvas, as a graph's labels change: each text drawn from
    // its kept glyphs, the first time and again, must give TextOut's pixels and pen position.
    const struct
    {
        const char* text;
        int height;
        TFontStyles style;
        TBrushStyle brush;
        int orientation;
    } table[] = {{"Q:1.00", -11, 0, bsClear, 0},
                 {" 5.0Hz", -11, 0, bsClear, 0},
                 {"1.25KHz", -11, 0, bsClear, 0},
                 {"-3.0dB", -11, 0, bsSolid, 0},
                 {"14", -15, 0, bsClear, 0},
                 {"LPF", -11, fsBold, bsClear, 0},
                 {"", -11, 0, bsSolid, 0},
                 {"Ch \xe9\x80\x9a 1", -11, 0, bsClear, 0}, // a character the font lacks: more than one run
                 {"ab", -11, fsUnderline, bsClear, 0},
                 {"ab", -11, 0, bsClear, 900}};
    // Both bitmaps get the same white fill, font and brush before every draw, so any pixel or pen
    // difference comes from TextOutKept alone. The second pass draws the same entry again on the
    // same canvases.
    TBitmap plain(90, 40);
    TBitmap kept(90, 40);
    for (const auto& entry : table) {
        for (int pass = 0; pass < 2; ++pass) {
            for (TBitmap* b : {&plain, &kept}) {
                TCanvas& c = b->Canvas();
                c.Brush().Style = bsSolid;
                c.Brush().Color = clWhite;
                c.FillRect(Rect(0, 0, 90, 40));
                c.Font().SetHeight(entry.height);
                c.Font().Style = entry.style;
                c.Font().Orientation = entry.orientation;
                c.Font().Color = clNavy;
                c.Brush().Style = entry.brush;
                c.Brush().Color = clYellow;
            }
            plain.Canvas().TextOut(3, 30, entry.text);
            kept.Canvas().TextOutKept(3, 30, entry.text);
            // Whole images are compared, not a sample of pixels, so a single differing pixel
            // anywhere in the 90 by 40 bitmap fails the entry.
            EXPECT_TRUE(*plain.Canvas().Image() == *kept.Canvas().Image()) << entry.text << " pass " << pass;
            EXPECT_EQ(plain.Canvas().PenPos(), kept.Canvas().PenPos()) << entry.text;
        }
    }
}

} // namespace
