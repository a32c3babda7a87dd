// The Help menu's control-code document windows (the language chooses the edition; keys and
// wheel scroll; the column is centred on resize; closing resets the size; no line of the words
// lies under a picture; the document names the control code's packet bytes and commands) and
// the Lock menu's input-FIR access dialog (the code "2963" shows the input graphs' curve
// selectors, any other is refused), each reached through the program's menus and windows.
// With QX_SCREENSHOT_DIR set the document windows are kept there, scrolled and widened.

#include "Artwork.h"
#include "ConnectionGuard.h"
#include "ProgramSteps.h"
#include "PumpUntil.h"
#include "WindowSystemInput.h"
#include "app/FInFirPassWord.h"
#include "app/FMain.h"
#include "app/FRs232Code.h"
#include "app/SmallWindows.h"
#include "controls/buttons/rz/RzBmpBtn.h"
#include "controls/skinned/AdvOfficeImage.h"
#include "controls/skinned/RTFLabel.h"
#include "platform/gui/Application.h"
#include "platform/gui/Edit.h"
#include "platform/gui/FormScroller.h"
#include "platform/gui/Label.h"
#include "platform/gui/MenuItem.h"
#include "platform/gui/RichEdit.h"
#include "platform/gui/RtfReader.h"
#include "platform/gui/Timer.h"
#include "platform/gui/canvas/Canvas.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPixmap>
#include <QScrollBar>
#include <QString>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextDocument>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

template <class T = TControl>
T* find(const std::string& name)
{
    return qx::findComponent<T>(*fmMain, name);
}

using qx::test::closed;
using qx::test::mainWindowReady;
using qx::test::takeSteps;

void key(TForm& window, Qt::Key k)
{
    window.Widget()->winId();
    QTest::keyClick(window.Widget()->windowHandle(), k);
}

// A menu entry chosen with the mouse through the main window's menu bar.
void choose(const char* entry)
{
    EXPECT_TRUE(qx::test::chooseMenuThroughWindow(*find<TMenuItem>(entry))) << entry;
}

// A point of the window where the window shows `control` (not a control in
// front of it), in the window's coordinates; (-1, -1) when none is seen.
QPoint whereSeen(TControl& control)
{
    QWidget* widget = control.Widget();
    QWidget* top = widget->window();
    const QRect seen = QRect(widget->mapTo(top, QPoint(0, 0)), widget->size()).intersected(top->rect());
    for (int y = seen.top() + 5; y < seen.bottom(); y += 10)
        for (int x = seen.right() - 5; x > seen.left(); x -= 10)
            if (QWidget* hit = top->childAt(QPoint(x, y)); hit == widget || widget->isAncestorOf(hit))
                return {x, y};
    return {-1, -1};
}

// A wheel turn of `notches` over a control as the window system gives it:
// to the window, at a point where the window shows the control.
void wheel(TControl& over, int notches)
{
    QWidget* top = over.Widget()->window();
    const QPoint at = whereSeen(over);
    ASSERT_NE(at, QPoint(-1, -1)) << over.Name() << " not in sight";
    QWheelEvent event(at, top->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(top->windowHandle(), &event);
}

// The scroll bar's thumb, or its groove, in the bar's coordinates.
QRect barPart(QScrollBar& bar, QStyle::SubControl part)
{
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar.orientation();
    if (bar.orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.singleStep = bar.singleStep();
    option.pageStep = bar.pageStep();
    option.upsideDown = bar.invertedAppearance();
    return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &bar);
}

// The vertical scroll bar's thumb dragged with the mouse to the top or the
// bottom end of its groove.
void dragThumb(TForm& window, bool toBottom)
{
    QScrollBar& bar = *window.Scroller().Bar(true);
    ASSERT_TRUE(bar.isVisible());
    const QPoint from = barPart(bar, QStyle::SC_ScrollBarSlider).center();
    const QRect groove = barPart(bar, QStyle::SC_ScrollBarGroove);
    qx::test::dragThroughWindow(&bar, from, QPoint(from.x(), toBottom ? groove.bottom() : groove.top()));
}

// A click into the vertical scroll bar's groove just below its thumb.
void clickBelowThumb(TForm& window)
{
    QScrollBar& bar = *window.Scroller().Bar(true);
    const QRect thumb = barPart(bar, QStyle::SC_ScrollBarSlider);
    qx::test::clickThroughWindow(&bar, QPoint(thumb.center().x(), thumb.bottom() + 4));
    Application->ProcessMessages();
}

// The window system's close box: its close request to the window.
void pressCloseBox(TForm& window)
{
    QCloseEvent close;
    QCoreApplication::sendEvent(window.Widget()->windowHandle(), &close);
}

void keepScreenshot(TForm& window, const std::string& name)
{
    if (const char* dir = std::getenv("QX_SCREENSHOT_DIR")) {
        Application->ProcessMessages();
        window.Widget()->grab().toImage().save(QString::fromStdString(std::string(dir) + "/" + name), "PNG");
    }
}

int vertical(TForm& window) { return window.Scroller().Position(true); }

// A new outer width, as the window system reports it back (the user's drag
// of the frame is the window manager's, outside the program's windows).
void resize(TForm& window, int width)
{
    window.SetWidth(width);
    qx::test::pumpUntil([&] { return window.Widget()->width() == width && window.Width() == width; },
                        "the window's new width");
}

std::array<TRs232CodeWindow*, 2> documentWindows() { return {fmRs232Code, fmRs232CodeEnglish}; }

void checkColumn(TRs232CodeWindow& window, int left)
{
    EXPECT_EQ(window.RTFLabel->Left(), left) << window.Width();
    for (TAdvOfficeImage* picture : window.Pictures())
        EXPECT_EQ(picture->Left(), left) << window.Width();
}

// The bands of rows with ink in an image on a white ground, each as wide as its ink, moved by
// `offset`.
std::vector<QRect> inkBands(const QImage& image, QPoint offset)
{
    std::vector<QRect> lines;
    QRect line;
    for (int y = 0; y < image.height(); ++y) {
        QRect row;
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                row |= QRect(x, y, 1, 1);
        if (row.isNull() && !line.isNull()) {
            lines.push_back(line.translated(offset));
            line = {};
        }
        line |= row;
    }
    if (!line.isNull())
        lines.push_back(line.translated(offset));
    return lines;
}

// The rectangles, in the window's coordinates, of the lines of words as the label draws
// them: each a band of rows with ink, as wide as its ink.
std::vector<QRect> drawnLines(TRs232CodeWindow& window)
{
    TRTFLabel& label = *window.RTFLabel;
    QImage image(label.Width(), label.Height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    TCanvas canvas(&image);
    label.PaintTo(canvas);
    canvas.Detach();
    return inkBands(image, QPoint(label.Left(), label.Top()));
}

// The label's document laid out as the label lays it out (one pixel in, no margin, lines
// unwrapped).
void layOut(const TRTFLabel& label, QTextDocument& document)
{
    qx::RtfReader::read(label.RichText(), document);
    document.setDocumentMargin(0);
    document.setTextWidth(-1);
}

// The same lines drawn whole: the document with no clip on a ground taller than the label.
std::vector<QRect> wholeLines(TRs232CodeWindow& window)
{
    TRTFLabel& label = *window.RTFLabel;
    QTextDocument document;
    layOut(label, document);
    QImage image(label.Width(), label.Height() + 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(1, 1);
    document.drawContents(&painter);
    painter.end();
    return inkBands(image, QPoint(label.Left(), label.Top()));
}

// Each line of words with its letters' full height (ascent and descent), in the window's
// coordinates and across the label's width.
std::vector<QRect> fullHeightLines(TRs232CodeWindow& window)
{
    TRTFLabel& label = *window.RTFLabel;
    QTextDocument document;
    layOut(label, document);
    std::vector<QRect> lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.text().trimmed().isEmpty())
            continue;
        const QRectF box = document.documentLayout()->blockBoundingRect(block);
        for (int i = 0; i < block.layout()->lineCount(); ++i) {
            const QTextLine line = block.layout()->lineAt(i);
            const qreal top = label.Top() + 1 + box.top() + line.y();
            const qreal bottom = top + line.ascent() + line.descent();
            lines.emplace_back(QPoint(label.Left(), static_cast<int>(std::floor(top))),
                               QPoint(label.Left() + label.Width() - 1, static_cast<int>(std::ceil(bottom)) - 1));
        }
    }
    return lines;
}

// The lines of the label's document that hold words.
int linesWithWords(const TRTFLabel& label)
{
    TRichEdit edit(nullptr);
    label.CopyToRichEdit(edit);
    const QString text = QString::fromStdString(edit.PlainTextContent());
    const QStringList lines = text.split('\n');
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [](const QString& l) { return !l.trimmed().isEmpty(); }));
}

// Every line of words is drawn whole (no letter cut at its top, descenders or end), apart
// from the others, and with its letters' full height inside the label and clear of every
// picture.
void checkWordsClearOfPictures(TRs232CodeWindow& window)
{
    const std::vector<QRect> lines = drawnLines(window);
    const std::vector<QRect> whole = wholeLines(window);
    const int count = linesWithWords(*window.RTFLabel);
    EXPECT_EQ(static_cast<int>(lines.size()), count)
        << window.Name() << " at width " << window.Width() << ": every line drawn, no two run together";
    EXPECT_EQ(static_cast<int>(whole.size()), count) << window.Name() << ": the lines drawn without a clip";
    for (std::size_t i = 0; i < std::min(lines.size(), whole.size()); ++i)
        EXPECT_EQ(lines[i], whole[i]) << window.Name() << " at width " << window.Width() << ": the line at y "
                                      << whole[i].top() << "-" << whole[i].bottom() << " is drawn only at y "
                                      << lines[i].top() << "-" << lines[i].bottom() << ", x to " << lines[i].right()
                                      << " of " << whole[i].right();
    TRTFLabel& label = *window.RTFLabel;
    const QRect inside(label.Left(), label.Top(), label.Width() - 2, label.Height());
    for (const QRect& line : whole)
        EXPECT_TRUE(inside.contains(line)) << window.Name() << ": the line at y " << line.top() << "-"
                                           << line.bottom() << " reaches past the label's edge";
    const std::vector<QRect> full = fullHeightLines(window);
    EXPECT_EQ(static_cast<int>(full.size()), count) << window.Name() << ": the lines laid out";
    for (const QRect& line : full) {
        EXPECT_TRUE(line.top() >= label.Top() && line.bottom() < label.Top() + label.Height())
            << window.Name() << ": the line at y " << line.top() << "-" << line.bottom() << " is cut by the label";
        for (TAdvOfficeImage* picture : window.Pictures()) {
            const QRect place(picture->Left(), picture->Top(), picture->Width(), picture->Height());
            EXPECT_FALSE(line.intersects(place))
                << window.Name() << " at width " << window.Width() << ": the line at y " << line.top() << "-"
                << line.bottom() << " lies under " << picture->Name() << " at y " << place.top() << "-"
                << place.bottom();
        }
    }
}

// Scrolls and resizes an open document window through the window system and checks it.
void exerciseDocument(TRs232CodeWindow& window, const std::string& shot)
{
    ASSERT_TRUE(window.Visible());
    ASSERT_TRUE(window.Modal());
    Application->ProcessMessages();
    EXPECT_EQ(vertical(window), 0) << "opens at the top";
    checkWordsClearOfPictures(window);
    keepScreenshot(window, shot + ".png");
    const int height = window.Height();
    key(window, Qt::Key_Down);
    EXPECT_EQ(vertical(window), 30);
    key(window, Qt::Key_PageDown);
    EXPECT_EQ(vertical(window), 30 + height) << "by the outer height";
    key(window, Qt::Key_Up);
    EXPECT_EQ(vertical(window), height);
    key(window, Qt::Key_PageUp);
    EXPECT_EQ(vertical(window), 0);
    key(window, Qt::Key_PageUp);
    EXPECT_EQ(vertical(window), 0) << "clamped";
    wheel(*window.RTFLabel, -1);
    EXPECT_EQ(vertical(window), 30) << "wheel down over the text";
    wheel(*window.AdvOfficeImage2, -1);
    EXPECT_EQ(vertical(window), 60) << "wheel down over a picture";
    wheel(*window.RTFLabel, 1);
    EXPECT_EQ(vertical(window), 30);
    for (int i = 0; i < 100; ++i)
        key(window, Qt::Key_PageDown);
    const int bottom = vertical(window);
    EXPECT_GT(bottom, 700) << "the column is taller than the window";
    QScrollBar& bar = *window.Scroller().Bar(true);
    EXPECT_EQ(bar.value(), bottom) << "the bar shows where the keys went";
    keepScreenshot(window, shot + "-end.png");

    dragThumb(window, false);
    EXPECT_EQ(vertical(window), 0) << "the thumb dragged to the top";
    clickBelowThumb(window);
    EXPECT_EQ(vertical(window), bar.pageStep()) << "a click below the thumb pages down";
    EXPECT_GT(bar.pageStep(), 30);
    dragThumb(window, true);
    EXPECT_EQ(vertical(window), bottom) << "the thumb dragged to the bottom";
    dragThumb(window, false);
    EXPECT_EQ(vertical(window), 0);

    resize(window, 900);
    checkColumn(window, 125);
    checkWordsClearOfPictures(window);
    keepScreenshot(window, shot + "-wide.png");
    resize(window, 760);
    checkColumn(window, 55);
    resize(window, 700);
    checkColumn(window, 50);
    window.SetWindowState(wsMaximized); // the window manager's maximise, as it reports it
    Application->ProcessMessages();
    pressCloseBox(window);
}

TEST(DocumentWindows, HelpShowsTheEditionOfTheLanguageScrollsAndCentres)
{
    qx::test::startProgram();
    find<TTimer>("tmStartConnect")->SetEnabled(false);
    ASSERT_NE(fmRs232Code, nullptr);
    ASSERT_NE(fmRs232CodeEnglish, nullptr);
    EXPECT_EQ(fmRs232CodeEnglish->Caption(), "RS232 Protocal Code");
    EXPECT_EQ(fmRs232Code->Caption(), "232\u901a\u8baf\u534f\u8bae\u63a7\u5236\u4ee3\u7801");
    EXPECT_EQ(fmRs232CodeEnglish->Width(), 754);
    EXPECT_EQ(fmRs232CodeEnglish->Height(), 662);
    EXPECT_EQ(fmRs232Code->Width(), 745);
    EXPECT_EQ(fmRs232Code->Height(), 671);
    for (TRs232CodeWindow* window : documentWindows())
        for (TAdvOfficeImage* picture : window->Pictures()) {
            EXPECT_FALSE(picture->Picture().Empty()) << picture->Name();
            EXPECT_EQ(picture->Picture().Width(), 630) << picture->Name();
            EXPECT_EQ(picture->Picture().Height(), picture->Height()) << picture->Name();
        }
    EXPECT_FALSE(fmRs232CodeEnglish->RTFLabel->RichText().empty());
    EXPECT_FALSE(fmRs232Code->RTFLabel->RichText().empty());

    takeSteps({
        {"the main window", mainWindowReady, [] { choose("Rs232Code"); }}, // English: the English edition
        {"the English edition", [] { return qx::test::readyForTheUser(*fmRs232CodeEnglish); },
         [] {
             EXPECT_FALSE(fmRs232Code->Visible());
             exerciseDocument(*fmRs232CodeEnglish, "rs232-english");
         }},
        {"the English edition closed", [] { return closed(*fmRs232CodeEnglish) && mainWindowReady(); },
         [] {
             EXPECT_EQ(fmRs232CodeEnglish->Width(), 755) << "closing resets the size";
             EXPECT_EQ(fmRs232CodeEnglish->Height(), 666);
             EXPECT_EQ(fmRs232CodeEnglish->WindowState(), wsNormal);
             // The layout hides the Language menu; it is shown here to be
             // chosen as it would be, and hidden again.
             find<TMenuItem>("LanguageSel")->SetVisible(true);
             choose("ChineseSimplified");
             find<TMenuItem>("LanguageSel")->SetVisible(false);
             EXPECT_NE(fmMain->Language, "English");
         }},
        {"another language", [] { return fmMain->Language != "English" && mainWindowReady() && closed(*fmRs232CodeEnglish); },
         [] { choose("Rs232Code"); }}, // another language: Chinese
        {"the Chinese edition", [] { return qx::test::readyForTheUser(*fmRs232Code); },
         [] {
             EXPECT_FALSE(fmRs232CodeEnglish->Visible());
             exerciseDocument(*fmRs232Code, "rs232-chinese");
         }},
        {"the Chinese edition closed", [] { return closed(*fmRs232Code) && mainWindowReady(); },
         [] {
             EXPECT_EQ(fmRs232Code->Width(), 755);
             EXPECT_EQ(fmRs232Code->Height(), 666);
         }},
    });
    qx::test::endProgram();
}

// The words of a document window (the label's text) and the words its pictures draw, the
// latter as the artwork that drew the pictures gives them.
struct DocumentTexts
{
    std::string words;
    std::string pictures;
};

DocumentTexts documentTexts(TRs232CodeWindow& window)
{
    DocumentTexts texts;
    TRichEdit edit(nullptr);
    window.RTFLabel->CopyToRichEdit(edit);
    texts.words = edit.PlainTextContent();
    for (TAdvOfficeImage* picture : window.Pictures()) {
        const std::string& name = picture->Picture().ResourceName();
        const qx::art::Artwork* artwork = qx::art::findArtwork(name);
        if (!artwork) {
            ADD_FAILURE() << picture->Name() << " shows " << name << ", which the artwork does not draw";
            continue;
        }
        const std::string_view drawn = qx::art::resource(name);
        const auto& data = picture->Picture().Data();
        EXPECT_TRUE(std::equal(data.begin(), data.end(), drawn.begin(), drawn.end(),
                               [](auto a, char b) { return static_cast<char>(a) == b; }))
            << picture->Name() << " shows the picture " << name;
        for (const std::string& text : qx::art::artworkTexts(*artwork))
            texts.pictures += text + "\n";
    }
    return texts;
}

bool names(const std::string& text, const std::string& token)
{
    return QString::fromStdString(text).contains(QString::fromStdString(token), Qt::CaseInsensitive);
}

// Both editions describe the control code of outside controllers: the 9-byte packet framed by
// 0x7B 0x7D ... 0x7D 0x7B, each command with words of its own, and the port's settings; none
// names the bytes of the editor's own frames (DLE 0x10 with STX 0x02 and ETX 0x03, XOR check).
TEST(DocumentWindows, NameTheControlCodeNotTheEditorsFrames)
{
    qx::test::startProgram();
    const std::vector<std::string> commands = {"0x41", "0x42", "0x43", "0x44", "0x45", "0x48", "0x49", "0x4A"};
    for (TRs232CodeWindow* window : documentWindows()) {
        const DocumentTexts texts = documentTexts(*window);
        const std::string all = texts.words + texts.pictures;
        for (const char* token : {"0x7B", "0x7D", "0x41-0x4A", "1-254", "115200", "20 ms"})
            EXPECT_TRUE(names(texts.pictures, token)) << window->Name() << "'s pictures lack " << token;
        for (const std::string& command : commands) {
            EXPECT_TRUE(names(texts.pictures, "CMD " + command)) << window->Name() << "'s pictures lack " << command;
            EXPECT_TRUE(names(texts.words, "CMD " + command)) << window->Name() << "'s words lack " << command;
        }
        for (const char* frame : {"0x10", "0x02", "0x03", "XOR", "ETX"})
            EXPECT_FALSE(names(all, frame)) << window->Name() << " names " << frame;
    }
    for (std::size_t i = 0; i < 9; ++i)
        EXPECT_EQ(fmRs232Code->Pictures()[i]->Picture().ResourceName(),
                  fmRs232CodeEnglish->Pictures()[i]->Picture().ResourceName())
            << "picture " << i + 1 << " is the same in both editions";
    EXPECT_TRUE(names(documentTexts(*fmRs232Code).pictures, "\u901a\u8baf\u53c2\u6570")) << "Chinese headings";
    EXPECT_TRUE(names(documentTexts(*fmRs232CodeEnglish).pictures, "Communication parameters"));
    qx::test::endProgram();
}

// Every character of both documents' words has a glyph in the font the document names for
// it, and that font is the one drawn (installed, not replaced).
TEST(DocumentWindows, TheWordsFontsAreInstalledWithEveryGlyph)
{
    qx::test::startProgram();
    for (TRs232CodeWindow* window : documentWindows()) {
        QTextDocument document;
        qx::RtfReader::read(window->RTFLabel->RichText(), document);
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QFont font = it.fragment().charFormat().font();
                const QString family = font.families().value(0, font.family());
                EXPECT_EQ(QFontInfo(font).family(), family) << window->Name() << ": the font is installed";
                const QFontMetrics metrics(font);
                for (const QChar c : it.fragment().text())
                    EXPECT_TRUE(c.isSpace() || metrics.inFont(c))
                        << window->Name() << ": " << family.toStdString() << " has no glyph for U+" << std::hex
                        << static_cast<int>(c.unicode());
            }
    }
    qx::test::endProgram();
}

TEST(InputFirAccess, TheCodeShowsTheSelectorsOthersAreRefused)
{
    qx::test::startProgram();
    find<TTimer>("tmStartConnect")->SetEnabled(false);
    const std::vector<std::string> selectors = {"rzgFftShowCurveInA", "rzgFftShowCurveInB", "rzgFftShowCurveInC",
                                                "rzgFftShowCurveInD"};
    for (const std::string& name : selectors)
        EXPECT_FALSE(find(name)->Visible()) << name;
    ASSERT_TRUE(find<TMenuItem>("InFir")->Visible());

    const auto passwordUp = [] {
        return qx::test::readyForTheUser(*fmInFirPassWord) && !fmInformation->Visible();
    };
    const auto messageUp = [] { return qx::test::readyForTheUser(*fmInformation); };
    takeSteps({
        {"the main window", mainWindowReady, [] { choose("InFir"); }},
        // OK without typing compares "****" and fails: the information dialog says so.
        {"the password dialog", passwordUp,
         [] {
             EXPECT_EQ(fmInFirPassWord->Caption(), "Input FIR Setting");
             EXPECT_EQ(fmInFirPassWord->lbInFirPassword->Caption(), "Input FIR Password");
             EXPECT_EQ(fmInFirPassWord->edName->Text(), "****");
             qx::test::clickThroughWindow(*fmInFirPassWord->btnOK);
         }},
        {"the refusal", messageUp,
         [] {
             EXPECT_EQ(fmInformation->lbMessage->Caption(), "Password Error!!");
             qx::test::clickThroughWindow(*fmInformation->btnOK);
         }},
        // A wrong code typed and sent with OK; at most four characters are taken.
        {"the password dialog again", passwordUp,
         [] {
             EXPECT_EQ(fmInformation->lbMessage->Caption(), "You Must Connect First !!");
             EXPECT_TRUE(qx::test::enterThroughWindow(*fmInFirPassWord->edName, "296345", Qt::Key_unknown));
             EXPECT_EQ(fmInFirPassWord->edName->Text(), "2963") << "four characters at most";
             EXPECT_TRUE(qx::test::enterThroughWindow(*fmInFirPassWord->edName, "1234", Qt::Key_unknown));
             qx::test::clickThroughWindow(*fmInFirPassWord->btnOK);
         }},
        {"the second refusal", messageUp,
         [] {
             EXPECT_EQ(fmInformation->lbMessage->Caption(), "Password Error!!");
             qx::test::clickThroughWindow(*fmInformation->btnOK);
         }},
        {"the password dialog, a third time", passwordUp,
         [] {
             EXPECT_EQ(fmInFirPassWord->edName->Text(), "1234") << "stays open for another try";
             EXPECT_TRUE(qx::test::enterThroughWindow(*fmInFirPassWord->edName, "2963", Qt::Key_unknown));
             EXPECT_EQ(fmInFirPassWord->edName->Text(), "2963");
             key(*fmInFirPassWord, Qt::Key_Return);
         }},
        {"the password dialog closed", [] { return closed(*fmInFirPassWord); },
         [selectors] {
             for (const std::string& name : selectors)
                 EXPECT_TRUE(find(name)->Visible()) << name;
             EXPECT_FALSE(find<TMenuItem>("InFir")->Visible());
             for (const char* k : {"rbShowEqInA", "rbShowFirInB", "rbShowEqFirInD"})
                 EXPECT_NE(find(k), nullptr) << k;
         }},
    });
    qx::test::endProgram();
}

} // namespace
