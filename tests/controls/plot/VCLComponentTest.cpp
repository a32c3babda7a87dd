// The platform control layer: the internal timer, image exports and painting into another
// canvas.

#include "PlotTestComponent.h"
#include "TempDir.h"

#include "platform/gui/Messages.h"
#include "platform/gui/Panel.h"
#include "platform/gui/Timer.h"
#include "platform/gui/canvas/Bitmap.h"
#include "platform/gui/canvas/Picture.h"
#include "platform/sync/Clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <functional>

namespace {

// Timers run on an injected manual clock so ticks land at exact times; the system clock is put
// back at the end so other tests are unaffected.
TEST(VCLComponentTimer, FirstDelayThenRepeatInterval)
{
    qx::ManualClock clock(10'000);
    qx::setTimerClock(clock);
    {
        struct Case { int first, interval; std::vector<int> tickTimes; };
        // An interval of 0 never starts the timer. A first delay of 0 means the first tick comes
        // after one interval. {1000, 250} ticks at 1000, then every 250.
        const Case cases[] = {
            {0, 0, {}},
            {0, 500, {500, 1000, 1500}},
            {1000, 250, {1000, 1250, 1500}},
        };
        for (const Case& c : cases) {
            TTestVCLComponent control(nullptr);
            std::vector<int> ticks;
            int now = 0;
            // The handler records the loop's current time, so ticks holds the moments each firing
            // happened.
            control.OnInternalTimer = [&](TObject*) { ticks.push_back(now); };
            control.StartInternalTimer(c.first, c.interval);
            EXPECT_EQ(control.InternalTimerActive(), !c.tickTimes.empty());
            if (control.InternalTimerActive())
                control.StartInternalTimer(10, 10); // a running timer is left alone
            // Advances 50 ms at a time up to 1500 and fires whatever is due after each step.
            for (now = 50; now <= 1500; now += 50) {
                clock.advance(50);
                qx::fireDueTimers();
            }
            EXPECT_EQ(ticks, c.tickTimes) << c.first << "/" << c.interval;
            control.StopInternalTimer();
            EXPECT_FALSE(control.InternalTimerActive());
        }
    }
    qx::setTimerClock(qx::Clock::system());
}

TEST(VCLComponentExport, CompressionRangesAndThePngSignature)
{
    qx::test::TempDir dir;
    TTestVCLComponent control(nullptr);
    control.SetBounds(0, 0, 30, 20);
    struct Case { std::function<void()> call; const char* message; };
    // Each out-of-range value must throw EiPlotError with this exact text, and before any file is
    // written, as the two exists checks after the loop confirm.
    const Case cases[] = {
        {[&] { control.SaveImageToJPEG((dir / "a.jpg").string(), 0, false); }, "Compression must be in the range of 1-100"},
        {[&] { control.SaveImageToJPEG((dir / "a.jpg").string(), 101, true); }, "Compression must be in the range of 1-100"},
        {[&] { control.SaveImageToPNG((dir / "a.png").string(), 10); }, "Compression must be in the range of 0-9"},
        {[&] { control.GetBytesPNG(-1); }, "Compression must be in the range of 0-9"},
        {[&] { control.CreateJPEGImage(101, false); }, "Compression must be in the range of 1-100"},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const EiPlotError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "a.jpg"));
    EXPECT_FALSE(std::filesystem::exists(dir / "a.png"));
    // Level 0 is inside the PNG range and must still write a file larger than the 8-byte
    // signature.
    control.SaveImageToPNG((dir / "b.png").string(), 0);
    EXPECT_GT(std::filesystem::file_size(dir / "b.png"), 8u);
    const auto png = control.GetBytesPNG(9);
    ASSERT_GE(png.size(), 8u);
    // The eight bytes every PNG file starts with.
    EXPECT_EQ(std::vector<std::uint8_t>(png.begin(), png.begin() + 8),
              (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}));
    const auto jpeg = control.GetBytesJPEG(80, false);
    ASSERT_GE(jpeg.size(), 2u);
    // FF D8 is the JPEG start-of-image marker.
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);

    // The JPEG picture holds the control's drawing at its size, with the quality and the
    // progressive encoding asked for.
    control.SetBackGroundColor(clBlue);
    const std::unique_ptr<TJPEGImage> picture = control.CreateJPEGImage(90, true);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 30);
    EXPECT_EQ(picture->Height(), 20);
    EXPECT_EQ(picture->CompressionQuality, 90);
    EXPECT_TRUE(picture->ProgressiveEncoding);
    const QRgb middle = picture->Image().pixel(15, 10);
    EXPECT_LT(qRed(middle), 16);
    EXPECT_GT(qBlue(middle), 239);
    const qx::Bytes saved = picture->SaveToBytes();
    // FF C2 marks a progressive frame in JPEG, so finding it proves ProgressiveEncoding reached
    // the saved bytes.
    const std::uint8_t progressiveFrame[] = {0xFF, 0xC2};
    EXPECT_NE(std::search(saved.begin(), saved.end(), std::begin(progressiveFrame), std::end(progressiveFrame)),
              saved.end());
}

TEST(VCLComponentPaintTo, TransparentPaintingLeavesTheCanvasBackgroundVisible)
{
    TTestVCLComponent control(nullptr);
    control.SetBounds(0, 0, 10, 10);
    control.SetBackGroundColor(clBlue);
    control.draw = [](TCanvas& c) { c.SetPixel(5, 5, clRed); };
    // The lime fill shows through only when painting is transparent; otherwise the blue background
    // covers the control's area.
    for (bool transparent : {false, true}) {
        TBitmap target(40, 40);
        target.Canvas().Brush().Color = clLime;
        target.Canvas().FillRect({0, 0, 40, 40});
        // The 10×10 control is painted at offset 20,20: its pixel (5,5) lands at (25,25), (2,2) at
        // (22,22), and (35,35) lies outside it.
        control.iPaintToCanvas(20, 20, transparent, target.Canvas());
        EXPECT_EQ(target.Canvas().Pixel(25, 25), clRed) << transparent;
        EXPECT_EQ(target.Canvas().Pixel(22, 22), transparent ? clLime : clBlue) << transparent;
        EXPECT_EQ(target.Canvas().Pixel(35, 35), clLime) << "outside the control";
    }
}

} // namespace

namespace {

TEST(VCLComponentMessages, KeysFocusColourSizeAndWheelReachTheHooks)
{
    TTestVCLComponent control(nullptr);
    EXPECT_TRUE(control.Perform(WM_GETDLGCODE) & DLGC_WANTALLKEYS);
    EXPECT_EQ(control.Perform(WM_ERASEBKGND), 1);
    control.Perform(WM_SETFOCUS);
    EXPECT_TRUE(control.HasFocus());
    control.Perform(WM_KILLFOCUS);
    EXPECT_FALSE(control.HasFocus());

    // Bounds that do not change must not repaint, so a second identical SetBounds leaves the count
    // at 1.
    control.repaints = 0;
    control.SetBounds(1, 2, 30, 40);
    EXPECT_EQ(control.repaints, 1);
    control.SetBounds(1, 2, 30, 40);
    EXPECT_EQ(control.repaints, 1);
    control.Perform(CM_COLORCHANGED);
    EXPECT_EQ(control.repaints, 2);

    bool libraryWheelEvent = false;
    control.OnMouseWheel = [&](TObject*, TShiftState, int, TPoint, bool&) { libraryWheelEvent = true; };
    // The wheel delta of 120 goes in the high word of wParam. The component's own hook counts it
    // and returns 1, and the library's OnMouseWheel event must not be called.
    EXPECT_EQ(control.Perform(WM_MOUSEWHEEL, std::uintptr_t{120} << 16, 0), 1);
    EXPECT_EQ(control.wheels, 1);
    EXPECT_FALSE(libraryWheelEvent);
}

} // namespace

namespace {

TEST(VCLComponentTransparency, ShowsTheParentBeneathAndCapturesAgainAfterAMove)
{
    TPanel parent(nullptr);
    parent.SetBounds(0, 0, 100, 60);
    parent.SetColor(clYellow);
    TTestVCLComponent control(nullptr);
    control.SetParent(&parent);
    // At (10,10) inside a yellow parent; a transparent control shows the parent's colour where it
    // draws nothing.
    control.SetBounds(10, 10, 20, 20);
    control.SetBackGroundColor(clBlue);
    control.draw = [](TCanvas& c) { c.SetPixel(5, 5, clRed); };
    TBitmap shot(20, 20);
    control.PaintTo(shot.Canvas());
    EXPECT_EQ(shot.Canvas().Pixel(1, 1), clBlue);
    control.SetTransparent(true);
    control.PaintTo(shot.Canvas());
    EXPECT_EQ(shot.Canvas().Pixel(1, 1), clYellow);
    EXPECT_EQ(shot.Canvas().Pixel(5, 5), clRed);
    // The parent's new colour must not appear yet: the captured background is reused until the
    // control moves.
    parent.SetColor(clAqua);
    control.PaintTo(shot.Canvas());
    EXPECT_EQ(shot.Canvas().Pixel(1, 1), clYellow) << "the capture is kept until a move";
    // A 2-pixel move forces a fresh capture, which now shows aqua.
    control.SetBounds(12, 10, 20, 20);
    control.PaintTo(shot.Canvas());
    EXPECT_EQ(shot.Canvas().Pixel(1, 1), clAqua);
    control.SetTransparent(false);
    control.PaintTo(shot.Canvas());
    EXPECT_EQ(shot.Canvas().Pixel(1, 1), clBlue);
    control.SetParent(nullptr);
}

} // namespace
