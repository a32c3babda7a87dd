/*
 * Tests how pictures land on a canvas, pixel by pixel. Colour keys and two-colour masks leave
 * parts of the canvas showing, copy modes combine source and destination bit by bit, and
 * rectangles copy within one canvas, mirrored or stretched. Scan lines read and write the bitmap's
 * rows, 32-bit premultiplied rows blend, and clips of several rectangles, set on the canvas or
 * lent by a painter, limit where the picture lands. Each test draws through the fixture's canvas
 * and checks pixels with at() or with row strings, in which # marks a pixel of the asked colour
 * between the two x bounds.
 */
#include "CanvasFixture.h"

#include <QPaintEngine>
#include <QPainter>

namespace {

class CanvasBlit : public CanvasFixture
{
protected:
    // 4 x 4: left half red, right half magenta (the key colour).
    static TBitmap keyed()
    {
        TBitmap picture(4, 4);
        picture.Canvas().Brush().Color = clRed;
        picture.Canvas().FillRect(Rect(0, 0, 2, 4));
        picture.Canvas().Brush().Color = clFuchsia;
        picture.Canvas().FillRect(Rect(2, 0, 4, 4));
        return picture;
    }
};

TEST_F(CanvasBlit, ColourKeyedPictureLeavesTheKeyOut)
{
    TBitmap picture = keyed();
    picture.Transparent = true;
    picture.SetTransparentColor(clFuchsia);
    canvas().Draw(2, 2, picture);
    // Drawn at x 2, the red columns 0 and 1 land on x 2 and 3. The keyed columns would land on x 4
    // and 5, but they are left out, so those pixels stay white.
    EXPECT_EQ(row(3, clRed, 0, 8), "..##....");
    EXPECT_EQ(row(3, clWhite, 0, 8), "##..####");

    TBitmap automatic = keyed();
    // With no colour set, the key is taken from pixel (0, 3), which is red. Drawn at x 10, the red
    // columns x 10 and 11 are dropped and the magenta ones land on x 12 and 13.
    automatic.Transparent = true; // tmAuto: the bottom-left pixel's colour, here red
    EXPECT_EQ(automatic.TransparentColor(), clRed);
    canvas().Draw(10, 10, automatic);
    EXPECT_EQ(row(11, clFuchsia, 8, 16), "....##..");
}

TEST_F(CanvasBlit, TwoColourMaskKeepsTheCanvasUnderWhite)
{
    const TBitmap picture = keyed();
    // The mask is white where the picture has the key colour and black elsewhere, as the next two
    // checks read back.
    const TBitmap mask = picture.CreateMask(clFuchsia);
    EXPECT_EQ(mask.Image().pixel(3, 0) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(mask.Image().pixel(0, 0) & 0xFFFFFF, 0u);
    canvas().Brush().Color = clGreen;
    canvas().FillRect(Rect(0, 0, 8, 8));
    // The 4-pixel source is stretched onto 8 pixels at x 1. Red covers x 1 to 4, and the masked
    // half, x 5 to 8, keeps the canvas: green up to x 7, and white at x 8, past the green fill.
    canvas().BlitMasked(Rect(1, 1, 9, 9), picture, Rect(0, 0, 4, 4), mask); // stretched twice
    EXPECT_EQ(row(2, clRed, 0, 10), ".####.....");
    EXPECT_EQ(row(2, clGreen, 0, 10), "#....###..");
}

TEST_F(CanvasBlit, CopyModesCombineSourceAndDestination)
{
    TBitmap source(2, 1);
    source.Canvas().SetPixel(0, 0, RGB(0xF0, 0x0F, 0xFF));
    source.Canvas().SetPixel(1, 0, RGB(0x00, 0x00, 0x00));
    const struct
    {
        TCopyMode mode;
        // The destination is 0x55 in each channel, so each expected value is plain bitwise
        // arithmetic on the source. For example, with cmSrcAnd, 0xF0 & 0x55 gives 0x50, and with
        // cmSrcInvert, 0xF0 ^ 0x55 gives 0xA5.
        TColor expected; // over a destination of 0x55, 0x55, 0x55
    } table[] = {{cmSrcCopy, RGB(0xF0, 0x0F, 0xFF)},      {cmSrcAnd, RGB(0x50, 0x05, 0x55)},
                 {cmSrcPaint, RGB(0xF5, 0x5F, 0xFF)},     {cmSrcInvert, RGB(0xA5, 0x5A, 0xAA)},
                 {cmNotSrcCopy, RGB(0x0F, 0xF0, 0x00)},   {cmDstInvert, RGB(0xAA, 0xAA, 0xAA)},
                 {cmBlackness, clBlack},                  {cmWhiteness, clWhite}};
    for (const auto& entry : table) {
        // The mode is set back to a plain copy before the grey fill, so that the fill is not
        // combined with what the previous entry left behind.
        canvas().CopyMode = cmSrcCopy;
        canvas().Brush().Color = RGB(0x55, 0x55, 0x55);
        canvas().FillRect(Rect(0, 0, 2, 1));
        canvas().CopyMode = entry.mode;
        canvas().CopyRect(Rect(0, 0, 2, 1), source.Canvas(), Rect(0, 0, 2, 1));
        EXPECT_EQ(at(0, 0), entry.expected) << std::hex << entry.mode;
    }
}

TEST_F(CanvasBlit, CopyRectWithinOneCanvasAndMirrored)
{
    canvas().SetPixel(0, 0, clRed);
    canvas().SetPixel(1, 0, clBlue);
    canvas().CopyRect(Rect(2, 0, 4, 1), canvas(), Rect(0, 0, 2, 1));
    EXPECT_EQ(at(2, 0), clRed);
    EXPECT_EQ(at(3, 0), clBlue);
    // Left 6 and right 4 give a width of -2. The two source pixels land on x 4 and 5 in reverse
    // order.
    canvas().CopyRect(Rect(6, 0, 4, 1), canvas(), Rect(0, 0, 2, 1)); // negative width mirrors
    EXPECT_EQ(at(4, 0), clBlue);
    EXPECT_EQ(at(5, 0), clRed);
}

// The whole canvas copied onto itself one pixel further on: read before it
// is written, so nothing smears along the row.
TEST_F(CanvasBlit, WholeCanvasCopiedOntoItselfShifted)
{
    canvas().SetPixel(0, 0, clRed);
    canvas().SetPixel(1, 0, clBlue);
    canvas().CopyRect(Rect(1, 0, kSize + 1, kSize), canvas(), Rect(0, 0, kSize, kSize));
    // If pixels were read as they were written, the red at x 0 would be copied along the whole
    // row. Instead x 1 takes red and x 2 takes blue.
    EXPECT_EQ(row(0, clRed, 0, 4), "##..");
    EXPECT_EQ(row(0, clBlue, 0, 4), "..#.");
}

TEST_F(CanvasBlit, StretchDrawScalesByNearestPixel)
{
    const TBitmap picture = keyed();
    // Widths double and heights halve. Row 0 comes from the red rows and row 1 from the magenta
    // ones, and nothing reaches x 8.
    canvas().StretchDraw(Rect(0, 0, 8, 2), picture);
    EXPECT_EQ(row(0, clRed, 0, 9), "####.....");
    EXPECT_EQ(row(1, clFuchsia, 0, 9), "....####.");
}

TEST_F(CanvasBlit, ScanLinesReadAndWriteWhatTheCanvasDraws)
{
    canvas().Brush().Color = clBtnShadow;
    canvas().FillRect(Rect(2, 1, 4, 2));
    canvas().Brush().Color = RGB(0x10, 0x20, 0x30);
    canvas().FillRect(Rect(4, 1, 5, 2));
    const TBitmap& drawn = bitmap;
    const auto line = drawn.ScanLine(1);
    ASSERT_EQ(line.size(), std::size_t{kSize});
    EXPECT_EQ(line[2], qx::rgbQuadFromColor(clBtnShadow)) << "a system colour resolved";
    // The fields are stored blue first, then green, red and alpha, the reverse of the RGB()
    // argument order.
    EXPECT_EQ((TRGBQuad{0x30, 0x20, 0x10, 0xFF}), line[4]) << "blue, green, red, alpha";
    EXPECT_EQ(qx::colorFromRgbQuad(line[5]), clWhite);

    const auto out = bitmap.ScanLine(3);
    // Writing through the row a scan line returns shows up at once in the pixels the canvas reads
    // back.
    out[0] = {0x30, 0x20, 0x10, 0xFF};
    out[kSize - 1] = qx::rgbQuadFromColor(clTeal);
    EXPECT_EQ(at(0, 3), RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(at(kSize - 1, 3), clTeal);
    EXPECT_EQ(at(1, 3), clWhite);

    EXPECT_THROW(bitmap.ScanLine(kSize), std::out_of_range);
    EXPECT_THROW(drawn.ScanLine(-1), std::out_of_range);
    EXPECT_THROW(TBitmap().ScanLine(0), std::out_of_range) << "an empty bitmap has no rows";
}

TEST_F(CanvasBlit, ThirtyTwoBitRowsArePremultipliedAndBlendWhenTheAlphaCounts)
{
    TBitmap picture(2, 1);
    picture.SetPixelFormat(pf32bit);
    const auto line = picture.ScanLine(0);
    line[0] = {0, 0, 0x80, 0x80}; // red at half cover, premultiplied
    line[1] = {};                 // nothing
    // The stored red of 0x80 at alpha 0x80 is divided back by its alpha, which gives 0xFF, full
    // red.
    EXPECT_EQ(qx::colorFromRgbQuad(line[0]), clRed) << "the colour shown, divided back by its alpha";
    EXPECT_EQ(qx::colorFromRgbQuad(line[1]), clBlack);

    canvas().Brush().Color = clBlue;
    canvas().FillRect(Rect(0, 0, 2, 2));
    picture.AlphaFormat = afPremultiplied;
    canvas().Draw(0, 0, picture);
    // Half cover mixes the colours: red gives 0x80, and blue keeps 0xFF times (1 - 0x80/0xFF),
    // which is 0x7F.
    EXPECT_EQ(at(0, 0), RGB(0x80, 0, 0x7F)) << "half red over blue";
    EXPECT_EQ(at(1, 0), clBlue) << "a transparent pixel leaves the canvas";
    picture.AlphaFormat = afIgnored;
    canvas().Draw(0, 1, picture);
    EXPECT_EQ(at(1, 1), clBlack) << "ignored alpha: a block copy";
    // A copy of the bitmap keeps its alpha format.
    EXPECT_EQ(TBitmap(picture).AlphaFormat, afIgnored);
}

TEST_F(CanvasBlit, PartOfABitmapBlitsWithTheCopyMode)
{
    const TBitmap picture = keyed();
    // Source columns 1 and 2, one red and one magenta, land on x 0 and 1. The canvas at x 2 is
    // left as it was.
    canvas().BlitImage(Rect(0, 0, 2, 1), picture, Rect(1, 0, 3, 1));
    EXPECT_EQ(row(0, clRed, 0, 3), "#..");
    EXPECT_EQ(row(0, clFuchsia, 0, 3), ".#.");
}

TEST_F(CanvasBlit, AMasksRegionHoldsItsBlackPixels)
{
    const TBitmap mask = keyed().CreateMask(clFuchsia);
    // The region is made of the mask's black pixels, the non-key half: x 0 to 1 over all four
    // rows. Points outside the bitmap, and any point of an empty bitmap, fall outside it.
    const TRegion region = TRegion::FromMask(mask);
    struct Case { int x, y; bool inside; };
    for (const Case& c : {Case{0, 0, true}, Case{1, 3, true}, Case{2, 0, false}, Case{3, 3, false},
                          Case{4, 0, false}, Case{0, 4, false}, Case{-1, 0, false}})
        EXPECT_EQ(region.Contains({c.x, c.y}), c.inside) << c.x << ", " << c.y;
    EXPECT_EQ(region.BoundingRect(), Rect(0, 0, 2, 4));
    EXPECT_TRUE(TRegion::FromMask(TBitmap()).IsEmpty());
}

// A clip of several rectangles: the picture lands in them only, whole or in part, stretched or
// not, and the clip is the same afterwards.
TEST_F(CanvasBlit, APictureUnderAClipOfSeveralRectanglesLandsInThemOnly)
{
    TBitmap picture(8, 8);
    picture.Canvas().Brush().Color = clRed;
    picture.Canvas().FillRect(Rect(0, 0, 8, 8));
    // The clip covers x 2 to 4 on rows 3 to 5, x 7 to 8 on row 3, and x 3 to 11 on row 8. Nothing
    // is clipped in on rows 6 and 7.
    const TRegion clip = TRegion::FromRect(Rect(2, 3, 5, 6))
                             .United(TRegion::FromRect(Rect(7, 3, 9, 4)))
                             .United(TRegion::FromRect(Rect(3, 8, 12, 9)));
    struct Case
    {
        TRect dest, src;
        const char* row3;
        const char* row8;
    } table[] = {
        {Rect(0, 0, 8, 12), Rect(0, 0, 8, 8), "..###..#....", "...#####...."},  // stretched
        {Rect(1, 1, 9, 9), Rect(0, 0, 8, 8), "..###..##...", "...######..."},   // whole
        {Rect(4, 3, 10, 9), Rect(2, 2, 8, 8), "....#..##...", "....######.."},  // a part
        {Rect(0, 4, 12, 12), Rect(0, 0, 8, 8), "............", "...#########"}, // below two of them
    };
    for (const Case& c : table) {
        TBitmap target(kSize, kSize); // a canvas whose clip was never taken away and set again
        TCanvas& on = target.Canvas();
        on.Brush().Color = clWhite;
        on.FillRect(Rect(0, 0, kSize, kSize));
        // Shifting the origin by 1 while moving dest left by 1 puts the picture at c.dest in
        // device pixels. The clip stays where it is in device pixels.
        on.MoveOrigin(1, 0); // the clip is in device pixels, the picture moves with the origin
        on.SelectClipRegion(&clip);
        on.BlitImage(Rect(c.dest.Left - 1, c.dest.Top, c.dest.Right - 1, c.dest.Bottom), picture, c.src);
        on.MoveOrigin(-1, 0);
        const auto line = [&](int y, TColor colour) {
            std::string s;
            for (int x = 0; x < 12; ++x)
                s += on.Pixel(x, y) == colour ? '#' : '.';
            return s;
        };
        EXPECT_EQ(line(3, clRed), c.row3) << c.dest.Left << ", " << c.dest.Top;
        EXPECT_EQ(line(8, clRed), c.row8) << c.dest.Left << ", " << c.dest.Top;
        EXPECT_EQ(line(6, clRed), "............") << "between the rectangles";
        on.Brush().Color = clBlue;
        on.FillRect(Rect(0, 0, kSize, kSize));
        // The fill is limited to the same rectangles as before. This shows the blit left the clip
        // unchanged.
        EXPECT_EQ(line(3, clBlue), "..###..##...") << "the clip kept";
    }
}

// The same under a painter lent by a paint handler whose device clip (a window's exposed
// region) is several rectangles: the pixels of Qt's own clipped draw.
TEST_F(CanvasBlit, APictureUnderASystemClipOfSeveralRectanglesHasQtsPixels)
{
    TBitmap picture(8, 8);
    picture.Canvas().Brush().Color = clRed;
    picture.Canvas().FillRect(Rect(0, 0, 8, 8));
    picture.Canvas().Brush().Color = clBlue;
    picture.Canvas().FillRect(Rect(2, 1, 5, 7));
    // In device pixels, the exposed region is x 1 to 4 on rows 2 to 4, x 6 to 10 on row 2, and all
    // of rows 9 and 10.
    const QRegion exposed = QRegion(1, 2, 4, 3).united(QRegion(6, 2, 5, 1)).united(QRegion(0, 9, 12, 2));
    const auto drawn = [&](bool byCanvas) {
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(Qt::white);
        image.paintEngine()->setSystemClip(exposed);
        QPainter painter(&image);
        // After this shift, the 8 by 10 picture covers device x 2 to 9 and rows 1 to 10, stretched
        // upright from 8 rows.
        painter.translate(2, 1);
        if (byCanvas) {
            TCanvas lent(painter);
            lent.BlitImage(Rect(0, 0, 8, 10), picture, Rect(0, 0, 8, 8));
            lent.Detach();
        } else {
            painter.drawImage(QRect(0, 0, 8, 10), picture.Image());
        }
        painter.end();
        return image;
    };
    const QImage byCanvas = drawn(true);
    EXPECT_TRUE(byCanvas == drawn(false));
    // Device x 3 is picture column 1, which is red, and x 4 is column 2, where the blue block
    // begins. Both lie in the first exposed rectangle.
    EXPECT_EQ(byCanvas.pixelColor(3, 3), QColor(Qt::red));
    EXPECT_EQ(byCanvas.pixelColor(4, 3), QColor(Qt::blue));
    EXPECT_EQ(byCanvas.pixelColor(5, 3), QColor(Qt::white)) << "beside the first rectangle";
    EXPECT_EQ(byCanvas.pixelColor(3, 6), QColor(Qt::white)) << "between the rectangles";
}

} // namespace
