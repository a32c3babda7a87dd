/*
 * Tests WindowScreenshot and the separate screenshot tool. In-process, a window class registered
 * by name renders at its client size in its own colour, and unknown or non-window names throw. The
 * tool runs as a QProcess and writes a PNG of a named window, optionally built from a layout file
 * or opened the way the program opens it. It exits 0 on success, and 1 with no file written for an
 * unknown window. Each run gets 60 seconds, and its error output is printed on failure.
 */
#include "TempDir.h"
#include "WindowScreenshot.h"

#include "platform/gui/Form.h"
#include "platform/gui/Label.h"
#include "platform/gui/PropertyRegistry.h"
#include "platform/gui/StandardClasses.h"

#include <QFile>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// Joins the temporary directory with a file name and returns the path as a QString for QProcess
// and QImage.
QString pathIn(const qx::test::TempDir& dir, const QString& name)
{
    return QString::fromStdString((dir / name.toStdString()).string());
}

/// A window class of the test's own, made by name as the program's windows are.
class TScreenshotTestForm : public TForm
{
public:
    explicit TScreenshotTestForm(TComponent* AOwner) : TForm(AOwner)
    {
        SetClientWidth(240);
        SetClientHeight(120);
        SetColor(clBlue);
        auto* label = new TLabel(this);
        label->SetParent(this);
        label->SetCaption("Test window");
    }
};

TEST(ScreenshotTest, RendersARegisteredWindowClassAtItsDesignSize)
{
    // Standard classes are registered first, then this class under its name, so render can create
    // it from the name alone.
    qx::registerStandardClasses();
    qx::registerClass<TScreenshotTestForm, TForm>("TScreenshotTestForm");
    const QImage image = qx::WindowScreenshot::render("TScreenshotTestForm");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(240, 120));
    EXPECT_EQ(QColor(image.pixel(230, 110)), QColor(Qt::blue)) << "the form's colour";

    EXPECT_THROW(qx::WindowScreenshot::render("TNoSuchWindow"), std::runtime_error);
    // A registered class that is not a window must be refused, not drawn.
    EXPECT_THROW(qx::WindowScreenshot::render("TLabel"), std::runtime_error) << "not a window";
}

TEST(ScreenshotTest, TheToolWritesAPngOfAWindow)
{
    qx::test::TempDir dir;
    const QString png = pathIn(dir, "window.png");
    QProcess tool;
    // The third argument is a layout file; the expected 320 by 200 size and the red pixel come
    // from it, not from a bare TForm.
    tool.start(QX_SCREENSHOT_TOOL, {"TForm", png, QX_TEST_DATA_DIR "/ScreenshotTest.layout"});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();

    const QImage image(png);
    ASSERT_FALSE(image.isNull()) << "no PNG written";
    EXPECT_EQ(image.size(), QSize(320, 200));
    EXPECT_EQ(QColor(image.pixel(315, 5)), QColor(Qt::red));

    // An unknown window must fail with code 1 and leave no file behind.
    tool.start(QX_SCREENSHOT_TOOL, {"TNoSuchWindow", pathIn(dir, "none.png")});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 1);
    EXPECT_FALSE(QFile::exists(pathIn(dir, "none.png")));
}

TEST(ScreenshotTest, TheToolKnowsEveryControlFamily)
{
    // A layout file under the tests directory and the image size its form must render at.
    struct Case
    {
        const char* layout;
        QSize size;
    };
    const Case cases[] = {
        {"controls/buttons/data/AllButtons.layout", {480, 320}},
        {"controls/skinned/data/SkinnedControls.layout", {320, 260}},
        {"response/data/ResponseControls.layout", {1125, 727}},
    };
    qx::test::TempDir dir;
    for (const Case& c : cases) {
        const QString png = pathIn(dir, "family.png");
        // Removed first, so a run that writes nothing cannot pass on the PNG of the previous
        // layout.
        QFile::remove(png);
        QProcess tool;
        tool.start(QX_SCREENSHOT_TOOL, {"TForm", png, QString(QX_TESTS_DIR "/") + c.layout});
        ASSERT_TRUE(tool.waitForFinished(60000)) << c.layout;
        EXPECT_EQ(tool.exitCode(), 0) << c.layout << ": " << tool.readAllStandardError().toStdString();
        EXPECT_EQ(QImage(png).size(), c.size) << c.layout;
    }
}

// Every window of the program renders on its own, without the main window
// that normally hosts it.
TEST(ScreenshotTest, TheToolRendersEachProgramWindowOnItsOwn)
{
    const char* const windows[] = {"TfmNetwork",     "TfmNetworkSetup", "TfmHidData",     "TfmLockPassWord",
                                   "TfmLockSetup",   "TfmLockMode",     "TfmStorePreset", "TfmRecallPreset",
                                   "TfmStoreName",   "TfmFactory",      "TfmInformation", "TfmProcess",
                                   "TfmExit",        "TfmAbout",        "TfmMemo"};
    qx::test::TempDir dir;
    // One tool run per window, each writing its own PNG; only the exit code and that an image
    // exists are checked.
    for (const char* window : windows) {
        const QString png = pathIn(dir, QString(window) + ".png");
        QProcess tool;
        tool.start(QX_SCREENSHOT_TOOL, {window, png});
        ASSERT_TRUE(tool.waitForFinished(60000)) << window;
        EXPECT_EQ(tool.exitCode(), 0) << window << ": " << tool.readAllStandardError().toStdString();
        EXPECT_FALSE(QImage(png).isNull()) << window;
    }
}

// A program window opened as the program opens it: the test-signal dialog
// chosen from the main window's menu has been through its OnShow, which the
// bare window has not (its button reads "Exit" there, "OK" in the layout).
TEST(ScreenshotTest, TheToolOpensAProgramWindowAsTheProgramDoes)
{
    qx::test::TempDir dir;
    const QString opened = pathIn(dir, "opened.png"), bare = pathIn(dir, "bare.png");
    QProcess tool;
    // With --open the tool reaches TfmTest through TestTone; the bare run renders the same window
    // directly. The two images must match in size but differ in content.
    tool.start(QX_SCREENSHOT_TOOL, {"--open", "TestTone", "TfmTest", opened});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    tool.start(QX_SCREENSHOT_TOOL, {"TfmTest", bare});
    ASSERT_TRUE(tool.waitForFinished(60000));
    const QImage image(opened);
    ASSERT_FALSE(image.isNull()) << "no PNG written";
    EXPECT_EQ(image.size(), QImage(bare).size());
    EXPECT_NE(image, QImage(bare)) << "the dialog as its opener shows it";

    // --program with an unknown window also exits 1 and writes nothing.
    tool.start(QX_SCREENSHOT_TOOL, {"--program", "TfmNoSuchWindow", pathIn(dir, "none.png")});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 1);
    EXPECT_FALSE(QFile::exists(pathIn(dir, "none.png")));
}

} // namespace
