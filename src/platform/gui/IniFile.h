#pragma once

#include "platform/image/Image.h"
#include "platform/text/DateTime.h"

#include <string>
#include <utility>
#include <vector>

namespace qx {

/// Text encodings a settings file can be written in. Reading recognises a
/// UTF-8 or UTF-16 byte-order mark whatever the setting.
enum class IniEncoding { Utf8, Utf8WithMark, Utf16 };

} // namespace qx

/// A settings file held in memory: sections of "key=value" lines. Sections
/// and keys are matched without regard to case and keep the order in which
/// they were first written. The file is read when the object is made and
/// written only by UpdateFile.
class TMemIniFile
{
public:
    explicit TMemIniFile(std::string fileName, qx::IniEncoding encoding = qx::IniEncoding::Utf8);
    virtual ~TMemIniFile() = default;

    const std::string& FileName() const { return fileName_; }
    qx::IniEncoding Encoding() const { return encoding_; }
    void SetEncoding(qx::IniEncoding encoding) { encoding_ = encoding; }

    std::string ReadString(const std::string& section, const std::string& ident, const std::string& def) const;
    /// Decimal or hexadecimal ("$1F", "0x1F"); anything else reads as def.
    int ReadInteger(const std::string& section, const std::string& ident, int def) const;
    /// The value as a whole number: 0 is false, any other number true.
    bool ReadBool(const std::string& section, const std::string& ident, bool def) const;
    /// A number written the C way ("." as the decimal point); anything else reads as def.
    double ReadFloat(const std::string& section, const std::string& ident, double def) const;
    /// A date "m/d/yyyy", a time "h:nn:ss AM" (seconds, milliseconds and AM/PM optional), a
    /// date and time "m/d/yyyy h:nn:ss AM" (see TryStrToDateTime); anything else reads as def.
    TDateTime ReadDate(const std::string& section, const std::string& ident, TDateTime def) const;
    TDateTime ReadTime(const std::string& section, const std::string& ident, TDateTime def) const;
    TDateTime ReadDateTime(const std::string& section, const std::string& ident, TDateTime def) const;
    /// Bytes stored as pairs of hexadecimal digits, appended to value; returns how many. A
    /// missing value, or one that is not whole pairs of digits, appends nothing and gives 0.
    int ReadBinaryStream(const std::string& section, const std::string& ident, qx::Bytes& value) const;

    virtual void WriteString(const std::string& section, const std::string& ident, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& ident, int value);
    void WriteBool(const std::string& section, const std::string& ident, bool value);
    void WriteFloat(const std::string& section, const std::string& ident, double value);
    /// Throw EConvertError for a value outside years 1 to 9999. A date keeps only its day, a
    /// time its time of day to the second; a date and time leaves out a time of midnight.
    void WriteDate(const std::string& section, const std::string& ident, TDateTime value);
    void WriteTime(const std::string& section, const std::string& ident, TDateTime value);
    void WriteDateTime(const std::string& section, const std::string& ident, TDateTime value);
    /// Each byte as two upper-case hexadecimal digits.
    void WriteBinaryStream(const std::string& section, const std::string& ident, qx::ByteView value);

    /// The keys of a section, in order.
    std::vector<std::string> ReadSection(const std::string& section) const;
    std::vector<std::string> ReadSections() const;
    /// The "key=value" lines of a section.
    std::vector<std::string> ReadSectionValues(const std::string& section) const;
    bool SectionExists(const std::string& section) const;
    bool ValueExists(const std::string& section, const std::string& ident) const;
    virtual void EraseSection(const std::string& section);
    virtual void DeleteKey(const std::string& section, const std::string& ident);
    void Clear();

    /// Writes the whole file; throws std::runtime_error naming the file when it cannot.
    void UpdateFile() const;

private:
    struct Entry
    {
        std::string key;
        std::string value;
    };
    struct Section
    {
        std::string name;
        std::vector<Entry> entries;
    };

    void load();
    void parse(const std::string& text);
    const Section* findSection(const std::string& name) const;
    Section* findSection(const std::string& name);
    const Entry* findEntry(const std::string& section, const std::string& ident) const;

    std::string fileName_;
    qx::IniEncoding encoding_;
    std::vector<Section> sections_;
};

/// A settings file that is written back after every change, as the
/// platform's profile functions do.
class TIniFile : public TMemIniFile
{
public:
    explicit TIniFile(std::string fileName, qx::IniEncoding encoding = qx::IniEncoding::Utf8)
        : TMemIniFile(std::move(fileName), encoding)
    {}

    void WriteString(const std::string& section, const std::string& ident, const std::string& value) override;
    void EraseSection(const std::string& section) override;
    void DeleteKey(const std::string& section, const std::string& ident) override;
};
