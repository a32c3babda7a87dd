// The plot's output: the clipboard copy, the snapshot drawing, the image save dialog and
// printing page by page along the first X axis.

#include "controls/plot/base/iDrawing.h"
#include "controls/plot/editor/iPlotPreview.h"
#include "controls/plot/objects/iPlotAxis.h"
#include "controls/plot/objects/iPlotToolBar.h"
#include "controls/plot/plot/iPlotComponent.h"

#include "platform/gui/Application.h"
#include "platform/gui/Clipboard.h"
#include "platform/gui/OpenDialog.h"
#include "platform/gui/PrintDialog.h"
#include "platform/gui/canvas/Metafile.h"
#include "platform/gui/canvas/Picture.h"

#include <cmath>
#include <memory>
#include <stdexcept>

namespace {

constexpr const char* kCreator = "Sorvik";
// The pairs are description|pattern, and Save picks a pair by FDefaultSaveImageFormat + 1 because
// the dialog counts filters from 1. The enum's order must therefore match bmp, svg, jpg, png.
constexpr const char* kSaveFilter =
    "Bitmap (*.bmp)|*.bmp|SVG Drawing (*.svg)|*.svg|JPEG File (*.jpg)|*.jpg|PNG (*.png)|*.png";

// std::nearbyint rounds by the current floating-point mode, which by default sends ties to the
// even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
int roundHalfEven(double Value) { return static_cast<int>(std::nearbyint(Value)); }

std::string trimmed(const std::string& Text)
{
    // Input that is empty or all whitespace yields an empty string. For "  Office \n", first is 2
    // and the last non-blank is 7, so the length is 7 - 2 + 1 = 6.
    const auto first = Text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return Text.substr(first, Text.find_last_not_of(" \t\r\n") - first + 1);
}

/// Restores on every exit what a print job changes on the plot.
template <class F>
struct AtScopeExit
{
    // Runs once from the destructor, including during unwinding from a throw, so the restore steps
    // happen on every exit.
    F action;
    ~AtScopeExit() { action(); }
};
// Lets a guard be written as AtScopeExit name{lambda} without naming the lambda's type.
template <class F>
AtScopeExit(F) -> AtScopeExit<F>;

} // namespace

// Runs Action inside BeginUpdate/EndUpdate with the toolbars hidden and nothing selected.
// Afterwards the toolbars are shown again as toolbar 0 was, even if Action throws.
template <class F>
void TiPlotComponent::WithoutToolBars(F&& Action)
{
    BeginUpdate();
    // Checking the count first avoids asking for toolbar 0 when there is none; with no toolbars
    // they are restored as hidden.
    const bool toolBarVisible = ToolBarCount() > 0 && ToolBar(0).Visible();
    AtScopeExit restore{[&] {
        FMaster->ShowToolBars(toolBarVisible);
        EndUpdate();
    }};
    FMaster->ShowToolBars(false);
    FMaster->DeSelectAll();
    Action();
}

void TiPlotComponent::CopyToClipBoard()
{
    WithoutToolBars([&] {
        switch (FCopyToClipBoardFormat) {
        // FMetaFile is kept between copies and resized to the current plot each time. The inner
        // block destroys the canvas, ending the recording, before SaveToBytes reads the metafile.
        case ipefMetaFile: {
            if (!FMetaFile)
                FMetaFile = std::make_unique<TMetafile>();
            FMetaFile->SetWidth(Width());
            FMetaFile->SetHeight(Height());
            {
                TMetafileCanvas canvas(*FMetaFile, kCreator, "Strip Chart");
                iPaint(canvas);
            }
            // The bitmap is at least 1x1 even when the plot has zero width or height.
            TBitmap bitmap(std::max(Width(), 1), std::max(Height(), 1));
            iPaint(bitmap.Canvas());
            Clipboard()->SetAsSvgAndImage(FMetaFile->SaveToBytes(), bitmap.Image());
            break;
        }
        case ipefBitmap: {
            TBitmap bitmap(std::max(Width(), 1), std::max(Height(), 1));
            iPaint(bitmap.Canvas());
            Clipboard()->SetAsImage(bitmap.Image());
            break;
        }
        case ipefJPEG: {
            const std::unique_ptr<TJPEGImage> jpeg = CreateJPEGImage(100, false);
            Clipboard()->SetAsImage(jpeg->Image());
            break;
        }
        }
    });
}

// Records a new metafile on every call into the one kept picture, which replaces its previous
// graphic. The returned reference stays the same object across calls.
TPicture& TiPlotComponent::GetSnapShotPicture()
{
    if (!FSnapShotPicture)
        FSnapShotPicture = std::make_unique<TPicture>();
    auto metafile = std::make_unique<TMetafile>();
    metafile->SetWidth(Width());
    metafile->SetHeight(Height());
    {
        TMetafileCanvas canvas(*metafile, kCreator, "iPlot");
        iPaint(canvas);
    }
    FSnapShotPicture->SetGraphic(std::move(metafile));
    return *FSnapShotPicture;
}

// The image format follows the last three characters of the chosen name, not the filter index.
// "chart.png" calls SaveImageToPNG, while a name such as "chart.PNG", or one shorter than three
// characters, saves nothing.
void TiPlotComponent::Save()
{
    if (!FSaveDialog)
        FSaveDialog = std::make_unique<TSaveDialog>(nullptr);
    TSaveDialog& dialog = *FSaveDialog;
    dialog.SetInitialDir(FDefaultSaveImageDirectory);
    dialog.SetFilter(kSaveFilter);
    dialog.SetFileName("Untitled");
    dialog.SetFilterIndex(static_cast<int>(FDefaultSaveImageFormat) + 1);
    if (!dialog.Execute())
        return;
    FMaster->DeSelectAll();
    const std::string& name = dialog.FileName();
    const std::string ending = name.size() >= 3 ? name.substr(name.size() - 3) : std::string();
    if (ending == "bmp")
        SaveImageToBitmap(name);
    else if (ending == "svg")
        SaveImageToMetaFile(name);
    else if (ending == "jpg")
        SaveImageToJPEG(name, 100, true);
    else if (ending == "png")
        SaveImageToPNG(name, 9);
}

// Any running document is ended before orientation and title are set. Cancelling the dialog prints
// nothing. The printed range is X axis 0's current Min to Max. Every std::exception, including the
// missing-axis one, is rethrown as EiPlotError with the printing-error text in front.
void TiPlotComponent::PrintChart()
{
    TPrinter& printer = *Printer();
    if (printer.Printing())
        printer.EndDoc();
    printer.SetOrientation(FPrintOrientation);
    printer.SetTitle(FPrintDocumentName);
    if (FPrintShowDialog) {
        TPrintDialog dialog(nullptr);
        if (!dialog.Execute())
            return;
    }
    try {
        BeginUpdate();
        // Declared inside the try, so EndUpdate runs during unwinding before the catch rewraps the
        // error.
        AtScopeExit endUpdate{[&] { EndUpdate(); }};
        if (XAxisCount() == 0)
            throw EiPlotError("The plot has no X axis");
        FPrintXStart = XAxis(0).Min();
        FPrintXStop = XAxis(0).Max();
        PrintPages();
    } catch (const std::exception& error) {
        throw EiPlotError(std::string(iPlotPrintText::ErrorPrinting) + error.what());
    }
}

void TiPlotComponent::PrintPages()
{
    TPrinter& printer = *Printer();
    // The printer is chosen by exact match on the trimmed name. The loop does not stop, so with
    // duplicate names the last match wins. An empty name keeps the current printer.
    const std::string printerName = trimmed(FPrinterName);
    if (!printerName.empty()) {
        const std::vector<std::string> names = printer.Printers();
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == printerName)
                printer.SetPrinterIndex(static_cast<int>(i));
    }
    PrinterPaperSizeInches(FPrinterPaperWidthInches, FPrinterPaperHeightInches);
    FPrinterPaperWidthCentimeters = FPrinterPaperWidthInches * 2.54;
    FPrinterPaperHeightCentimeters = FPrinterPaperHeightInches * 2.54;
    const int dpiX = printer.PixelsPerInchX();
    const int dpiY = printer.PixelsPerInchY();
    const TPoint offset = printer.PhysicalOffset();
    // For example, 8.5 inches at 600 dpi gives 5100 pixels.
    FPrinterPaperWidthPixels = roundHalfEven(dpiX * FPrinterPaperWidthInches);
    FPrinterPaperHeightPixels = roundHalfEven(dpiY * FPrinterPaperHeightInches);
    if (FPrinterPaperWidthPixels <= 0 || FPrinterPaperHeightPixels <= 0)
        throw EiPlotError("The printer's page has no size");

    // The guard is built only after BeginDoc, so EndDoc runs just for a document that began. On
    // every exit it also restores the axis window, the plot size, the outer margins and the
    // toolbars.
    printer.BeginDoc();
    TiPlotAxis& axis = XAxis(0);
    const bool toolBarVisible = ToolBarCount() > 0 && ToolBar(0).Visible();
    const double oldMin = axis.Min(), oldSpan = axis.Span();
    const int oldWidth = Width(), oldHeight = Height();
    const int oldLeft = FOuterMarginLeft, oldRight = FOuterMarginRight, oldTop = FOuterMarginTop,
              oldBottom = FOuterMarginBottom;
    AtScopeExit restore{[&] {
        FMaster->ShowToolBars(toolBarVisible);
        axis.SetMin(oldMin);
        axis.SetSpan(oldSpan);
        SetWidth(oldWidth);
        SetHeight(oldHeight);
        SetOuterMarginLeft(oldLeft);
        SetOuterMarginRight(oldRight);
        SetOuterMarginTop(oldTop);
        SetOuterMarginBottom(oldBottom);
        printer.EndDoc();
    }};

    FMaster->DeSelectAll();
    FMaster->ShowToolBars(false);
    qx::fire(OnBeforePrint, this);
    int page = 1;
    axis.SetMin(FPrintXStart);
    // Each page shows the axis window [Min, Min + Span], then moves Min on by Span. For start 0,
    // stop 100 and span 30, the pages begin at 0, 30, 60 and 90, and 90 is the last because its
    // Max of 120 is at least 100.
    while (axis.Min() < FPrintXStop) {
        if (OnBeforePrintPage)
            OnBeforePrintPage(page, axis.Max() >= FPrintXStop);
        const double areaWidth = FPrinterPaperWidthPixels - (FPrintMarginLeft + FPrintMarginRight) * dpiX;
        const double areaHeight = FPrinterPaperHeightPixels - (FPrintMarginTop + FPrintMarginBottom) * dpiY;
        if (Width() <= 0 || Height() <= 0)
            throw EiPlotError(iPlotPrintText::NoPlotSize);
        if (areaWidth <= 0 || areaHeight <= 0)
            throw EiPlotError(iPlotPrintText::NoPrintableArea);
        // The uniform scale fits the plot in the printable area and keeps its aspect. An area of
        // 4800x3000 and a plot of 800x600 give min(6, 5) = 5, so the target is 4000x3000.
        const double scale = std::min(areaWidth / Width(), areaHeight / Height());
        // Margins are in inches from the paper edge. The printer canvas starts at the physical
        // offset, so the offset is subtracted.
        const double left = dpiX * FPrintMarginLeft - offset.X;
        const double top = dpiY * FPrintMarginTop - offset.Y;
        const TRect target{roundHalfEven(left), roundHalfEven(top), roundHalfEven(left + Width() * scale),
                           roundHalfEven(top + Height() * scale)};
        // The layout is recalculated after the axis minimum moved, before this page is painted.
        ReCalcLayout();
        TMetafile metafile;
        metafile.SetWidth(Width());
        metafile.SetHeight(Height());
        {
            TMetafileCanvas canvas(metafile, kCreator, "");
            iPaint(canvas);
        }
        metafile.Draw(printer.Canvas(), target);
        // The first test also stops the loop when the span is zero, negative or too small to move
        // Min, which would otherwise repeat the same page forever.
        if (!(axis.Min() + axis.Span() > axis.Min()) || axis.Max() >= FPrintXStop)
            break;
        printer.NewPage();
        ++page;
        axis.SetMin(axis.Min() + axis.Span());
    }
    // Fired only when every page printed without a throw.
    qx::fire(OnAfterPrint, this);
}

void TiPlotComponent::PreviewChart()
{
    // The form is freed when ShowModal returns.
    std::unique_ptr<TiPlotPreviewForm> form(qx::newForm<TiPlotPreviewForm>(Application));
    form->SetPlot(this);
    form->ShowModal();
}

void TiPlotComponent::PrintSizeToFillPage()
{
    // Before the first print job there is no paper size to fill.
    if (FPrinterPaperWidthInches <= 0)
        return;
    // Gives the plot the paper's aspect ratio with its width unchanged: width 800 on 8.5 by 11
    // inch paper gives 800 × 11 / 8.5 ≈ 1035.3, truncated to 1035.
    SetHeight(static_cast<int>(std::trunc(Width() * FPrinterPaperHeightInches / FPrinterPaperWidthInches)));
    ReCalcLayout();
}

void TiPlotComponent::PrintAdjustXSpanToMinutesPerMillimeter(double MinutesPerMillimeter)
{
    // Layout comes first so the axis pixel ends are current. With no X axis, or a height of 0 or
    // less (which would divide by zero), the span is left as it is.
    ReCalcLayout();
    if (XAxisCount() == 0 || Height() <= 0)
        return;
    TiPlotAxis& axis = XAxis(0);
    const double pixels = std::abs(axis.MaxPixels() - axis.MinPixels());
    // Axis pixels × printable inches per plot pixel × 25.4 gives printed millimetres. Times
    // minutes per millimetre, divided by 1440 minutes per day, gives the span in days. For
    // example, 500 px, a height of 1000 and 10 printable inches give 127 mm; at 2 min/mm that is
    // 254 / 1440 ≈ 0.176.
    axis.SetSpan(pixels * ((FPrinterPaperHeightInches - FPrintMarginTop - FPrintMarginBottom) / Height()) * 25.4 *
                 MinutesPerMillimeter / 1440);
}

void TiPlotComponent::ToolBarOutput(int ButtonType)
{
    // Unknown button types do nothing.
    switch (ButtonType) {
    case iptbbtCopy: CopyToClipBoard(); break;
    case iptbbtSave: Save(); break;
    case iptbbtPrint: PrintChart(); break;
    case iptbbtPreview: PreviewChart(); break;
    default: break;
    }
}
