/*
 * Exercises the INI settings classes, the global clipboard and two small platform queries,
 * checking exact file bytes and values read back. IniFileTest gives each test a temporary
 * directory and helpers that write and read raw bytes. These let the tests compare a writer's
 * exact output and feed hand-made, sometimes malformed, files to the readers. The INI tests
 * separate TMemIniFile, which keeps changes until UpdateFile, from TIniFile, whose writes reach
 * the file at once. The clipboard test uses the single object returned by Clipboard(), so each Set
 * call replaces whatever the previous step left there.
 */
#include "TempDir.h"
#include "platform/gui/Clipboard.h"
#include "platform/gui/IniFile.h"
#include "platform/text/EConvertError.h"

#include <QImage>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

class IniFileTest : public testing::Test
{
protected:
    // Joins the name to the temporary directory, so every file a test names lives under dir_.
    std::string path(const char* name) const { return (dir_ / name).string(); }
    void writeFile(const std::string& file, const std::string& bytes) const
    {
        // Binary mode keeps "\r\n" and every other byte as given. The temporary stream is flushed
        // and closed at the end of the statement, before any reader opens the file.
        std::ofstream(file, std::ios::binary) << bytes;
    }
    std::string readFile(const std::string& file) const
    {
        std::ifstream in(file, std::ios::binary);
        // Reads the whole file byte for byte. A file never written gives an empty string, which
        // the memory-file test relies on before UpdateFile.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    qx::test::TempDir dir_;
};

TEST_F(IniFileTest, ReadsValuesWithoutRegardToCaseAndFallsBackToDefaults)
{
    const auto file = path("a.ini");
    // Mixes "\r\n" and "\n" endings, spaces around "=", a "$"-prefixed hex value and a number with
    // trailing letters, so one file covers the parsing edge cases checked below.
    writeFile(file, "; comment\n[Fill]\nColor = 255\r\nName=Blue fill\nHex=$1F\nNeg=-12\nBad=12x\nOn=1\n[Other]\nx=y\n");
    const TMemIniFile ini(file);

    EXPECT_EQ(ini.ReadString("fill", "NAME", "?"), "Blue fill");
    EXPECT_EQ(ini.ReadString("Fill", "missing", "?"), "?");
    EXPECT_EQ(ini.ReadString("nosection", "Name", "?"), "?");
    struct Case { const char* key; int expected; };
    // "$1F" reads as 1*16+15 = 31. "12x" is not a whole number, so, like a missing key, it reads
    // as the default 7.
    for (const Case& c : {Case{"Color", 255}, Case{"Hex", 31}, Case{"Neg", -12}, Case{"Bad", 7}, Case{"missing", 7}})
        EXPECT_EQ(ini.ReadInteger("Fill", c.key, 7), c.expected) << c.key;
    EXPECT_TRUE(ini.ReadBool("Fill", "On", false));
    EXPECT_FALSE(ini.ReadBool("Fill", "Bad", false)) << "a non-number reads as the default";
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Fill", "Other"}));
    // Names are matched without regard to case but returned in file order with the file's own
    // spelling.
    EXPECT_EQ(ini.ReadSection("FILL"), (std::vector<std::string>{"Color", "Name", "Hex", "Neg", "Bad", "On"}));
    EXPECT_EQ(ini.ReadSectionValues("Other"), (std::vector<std::string>{"x=y"}));
    EXPECT_TRUE(ini.ValueExists("other", "X"));
    EXPECT_FALSE(ini.SectionExists("none"));
}

TEST_F(IniFileTest, MemoryFileWritesOnlyOnUpdateWhileIniFileWritesEveryChange)
{
    const auto memFile = path("mem.ini");
    TMemIniFile mem(memFile);
    mem.WriteInteger("S", "Count", 3);
    // Nothing reaches the disk until UpdateFile. Each section is then written followed by a blank
    // line.
    EXPECT_EQ(readFile(memFile), "");
    mem.UpdateFile();
    EXPECT_EQ(readFile(memFile), "[S]\nCount=3\n\n");

    const auto iniFile = path("direct.ini");
    TIniFile ini(iniFile);
    ini.WriteBool("S", "Flag", true);
    ini.WriteFloat("S", "Ratio", 0.5);
    EXPECT_EQ(readFile(iniFile), "[S]\nFlag=1\nRatio=0.5\n\n");
    // DeleteKey finds "Flag" in "S" despite the different case. After EraseSection only section T
    // is left in the file.
    ini.DeleteKey("s", "flag");
    ini.WriteString("T", "Name", "x");
    ini.EraseSection("S");
    EXPECT_EQ(readFile(iniFile), "[T]\nName=x\n\n");
    EXPECT_EQ(TMemIniFile(iniFile).ReadString("T", "Name", ""), "x");
}

TEST_F(IniFileTest, DatesTimesAndBytesRoundTripAndBadTextReadsAsTheDefault)
{
    const auto file = path("values.ini");
    TIniFile ini(file);
    // afternoon is a fraction of a day: 13*3600+5*60+9 = 47109 seconds, and 47109/86400 is about
    // 0.5452, which is written as 1:05:09 PM below. leapDay is whole, so it has no time part.
    const double leapDay = 45351, afternoon = (13 * 3600 + 5 * 60 + 9) / 86400.0;
    ini.WriteDate("V", "Date", leapDay + afternoon);
    ini.WriteTime("V", "Time", leapDay + afternoon);
    ini.WriteDateTime("V", "Stamp", leapDay + afternoon);
    // A date-time whose time part is zero is written as the date alone.
    ini.WriteDateTime("V", "Midnight", leapDay);
    // Each byte is written as two upper-case hex digits with no separator. An empty block writes
    // an empty value.
    ini.WriteBinaryStream("V", "Bytes", qx::Bytes{0x00, 0x7F, 0xA5, 0xFF});
    ini.WriteBinaryStream("V", "None", qx::Bytes{});
    EXPECT_EQ(readFile(file), "[V]\nDate=2/29/2024\nTime=1:05:09 PM\nStamp=2/29/2024 1:05:09 PM\n"
                              "Midnight=2/29/2024\nBytes=007FA5FF\nNone=\n\n");
    EXPECT_DOUBLE_EQ(ini.ReadDate("V", "Date", -1), leapDay);
    EXPECT_NEAR(ini.ReadTime("V", "Time", -1), afternoon, 1e-9);
    EXPECT_NEAR(ini.ReadDateTime("V", "Stamp", -1), leapDay + afternoon, 1e-9);
    qx::Bytes bytes{0x01};
    // Returns the count of bytes decoded and appends them after what the target already held.
    EXPECT_EQ(ini.ReadBinaryStream("V", "Bytes", bytes), 4);
    EXPECT_EQ(bytes, (qx::Bytes{0x01, 0x00, 0x7F, 0xA5, 0xFF})) << "appended to what the stream held";
    EXPECT_THROW(ini.WriteDate("V", "Date", 3e6), EConvertError) << "beyond the calendar";

    // Every value here is text its reader must reject. Each failed read below returns the default
    // and, for bytes, returns 0 and leaves the target as it was.
    writeFile(file, "[V]\nDate=2/30/2024\nTime=25:00\nStamp=yesterday\nIso=2024-02-29\nOdd=ABC\nHex=0xFF\n"
                    "Blank=1 F\nEmpty=\n");
    const TMemIniFile bad(file);
    for (const char* key : {"Date", "Time", "Stamp", "Iso", "Empty", "missing"}) {
        EXPECT_EQ(bad.ReadDate("V", key, 7), 7) << key;
        EXPECT_EQ(bad.ReadTime("V", key, 0.5), 0.5) << key;
        EXPECT_EQ(bad.ReadDateTime("V", key, 7.5), 7.5) << key;
    }
    for (const char* key : {"Odd", "Hex", "Blank", "Empty", "missing", "Date"}) {
        qx::Bytes none{0x01};
        EXPECT_EQ(bad.ReadBinaryStream("V", key, none), 0) << key;
        EXPECT_EQ(none, qx::Bytes{0x01}) << key;
    }
}

TEST_F(IniFileTest, KeepsTextThroughEveryEncoding)
{
    // Each pass rewrites the same file and reads it back through a TMemIniFile given no encoding,
    // so the reader must find out for itself how the file was written.
    for (const auto encoding : {qx::IniEncoding::Utf8, qx::IniEncoding::Utf8WithMark, qx::IniEncoding::Utf16}) {
        const auto file = path("enc.ini");
        TMemIniFile out(file, encoding);
        out.WriteString("Names", "Title", "Gr\xC3\xBC\xC3\x9F" "e \xE4\xB8\xAD");
        out.UpdateFile();
        EXPECT_EQ(TMemIniFile(file).ReadString("Names", "Title", ""), "Gr\xC3\xBC\xC3\x9F" "e \xE4\xB8\xAD");
    }
}

TEST(ClipboardTest, CarriesTextImagesAndRegisteredFormats)
{
    // Registered formats are numbered from 0xC000 up. Names are matched without regard to case, so
    // "gdi+ fill" gets the same number.
    const unsigned fill = RegisterClipboardFormat("GDI+ Fill");
    EXPECT_GE(fill, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormat("gdi+ fill"), fill) << "the same name gives the same number";
    EXPECT_NE(RegisterClipboardFormat("Another"), fill);

    Clipboard()->SetAsText("hello");
    EXPECT_EQ(Clipboard()->AsText(), "hello");
    EXPECT_TRUE(Clipboard()->HasFormat(CF_TEXT));
    EXPECT_FALSE(Clipboard()->HasFormat(fill));

    const std::vector<std::uint8_t> block{1, 2, 0, 255};
    // Putting a block replaces the clipboard's whole content, which is why CF_TEXT is gone
    // afterwards.
    Clipboard()->SetAsBytes(fill, block);
    EXPECT_TRUE(Clipboard()->HasFormat(fill));
    EXPECT_EQ(Clipboard()->AsBytes(fill), block);
    EXPECT_FALSE(Clipboard()->HasFormat(CF_TEXT)) << "putting a block replaces the text";

    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The image likewise replaces the registered block, which then reads back empty.
    Clipboard()->SetAsImage(image);
    EXPECT_TRUE(Clipboard()->HasFormat(CF_BITMAP));
    EXPECT_EQ(Clipboard()->AsImage().size(), image.size());
    EXPECT_TRUE(Clipboard()->AsBytes(fill).empty());
}

} // namespace

#include "platform/gui/SpecialFolders.h"
#include "platform/gui/ThemeServices.h"

namespace {

TEST(SpecialFoldersTest, KnownFoldersHaveAPathAndOthersNone)
{
    // Only these three folders have a path. CSIDL_COMMON_APPDATA and unknown values give an empty
    // string, and themes report as disabled.
    for (const int folder : {CSIDL_PERSONAL, CSIDL_APPDATA, CSIDL_LOCAL_APPDATA})
        EXPECT_FALSE(qx::specialFolderPath(folder).empty()) << folder;
    EXPECT_EQ(qx::specialFolderPath(CSIDL_COMMON_APPDATA), "");
    EXPECT_EQ(qx::specialFolderPath(9999), "");
    EXPECT_FALSE(ThemeServices()->ThemesEnabled());
}

} // namespace
