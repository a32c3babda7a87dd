/*
 * Keeps a settings file as an ordered list of sections, each an ordered list of key/value entries,
 * read once at construction and written whole by UpdateFile. load reads the raw bytes, decodeText
 * turns them into UTF-8 text, and parse fills sections_. Every typed Read goes through ReadString
 * and findEntry, and every typed Write goes through the virtual WriteString. Section and key names
 * are compared with sameText, which ignores ASCII case. TIniFile overrides WriteString,
 * EraseSection and DeleteKey to call UpdateFile after each change, so the typed writes save at
 * once too, while Clear only empties memory.
 */
#include "platform/gui/IniFile.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace {

// The lengths must agree first, then each byte is compared after std::tolower; taking unsigned
// char keeps bytes above 127 from reaching tolower as negative values.
bool sameText(const std::string& a, const std::string& b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// Strips spaces, tabs, CR and LF at both ends, which also removes the CR that getline leaves on
// CRLF lines: " a=b\r" gives "a=b". An all-blank string returns empty before last is used.
std::string trimmed(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// Returns UTF-8 text. A UTF-8 byte-order mark is dropped, a UTF-16 little-endian mark starts a
// conversion through QString, and any other bytes pass unchanged.
std::string decodeText(const std::string& bytes)
{
    if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        return bytes.substr(3);
    if (bytes.size() >= 2 && bytes.compare(0, 2, "\xFF\xFE") == 0) {
        // Only whole 16-bit units are read, so an odd trailing byte is dropped: 7 bytes give
        // (7-2)/2 = 2 units.
        const auto units = (bytes.size() - 2) / 2;
        std::u16string utf16(units, u'\0');
        // Each unit is built low byte first, with the high byte shifted by 8, so the bytes 0x41
        // 0x00 give the unit 0x0041.
        for (std::size_t i = 0; i < units; ++i)
            utf16[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 + 2 * i])
                                             | static_cast<unsigned char>(bytes[3 + 2 * i]) << 8);
        // QString pairs surrogates while turning the units into UTF-8.
        return QString::fromStdU16String(utf16).toStdString();
    }
    return bytes;
}

// The reverse of decodeText, chosen by the file's encoding. Utf16 writes the little-endian mark
// and then each unit low byte first.
std::string encodeText(const std::string& text, qx::IniEncoding encoding)
{
    switch (encoding) {
    case qx::IniEncoding::Utf8:
        return text;
    case qx::IniEncoding::Utf8WithMark:
        return "\xEF\xBB\xBF" + text;
    case qx::IniEncoding::Utf16: {
        const auto utf16 = QString::fromStdString(text).toStdU16String();
        std::string bytes = "\xFF\xFE";
        for (const char16_t unit : utf16) {
            bytes += static_cast<char>(unit & 0xFF);
            bytes += static_cast<char>(unit >> 8);
        }
        return bytes;
    }
    }
    // Reached only for a value outside the enumerators; the text is then written unchanged.
    return text;
}

} // namespace

// Loads at once, so the object reflects the file as it was at construction and does not see later
// changes on disk.
TMemIniFile::TMemIniFile(std::string fileName, qx::IniEncoding encoding)
    : fileName_(std::move(fileName)), encoding_(encoding)
{
    load();
}

void TMemIniFile::load()
{
    // Binary mode keeps every byte as stored, which mark detection and UTF-16 decoding rely on.
    std::ifstream in(fileName_, std::ios::binary);
    if (!in)
        return; // a missing file is an empty one
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    parse(decodeText(bytes));
}

// Lines are split on '\n' and trimmed, and blank lines and ';' comments are skipped. A header
// reuses an existing section of the same name, ignoring case, so repeated headers merge. Key lines
// split at the first '=', so a value may itself contain '='. Repeated keys are all kept, but
// lookups see only the first. Example: "[A]", "x = 1", "[a]", "y=2" give one section A holding x=1
// and y=2.
void TMemIniFile::parse(const std::string& text)
{
    std::istringstream lines(text);
    std::string line;
    Section* current = nullptr;
    while (std::getline(lines, line)) {
        const std::string t = trimmed(line);
        if (t.empty() || t[0] == ';')
            continue;
        if (t.front() == '[' && t.back() == ']') {
            const std::string name = trimmed(t.substr(1, t.size() - 2));
            current = findSection(name);
            if (!current) {
                sections_.push_back({name, {}});
                // current points into sections_. It stays valid because sections_ only grows at a
                // header, and each header sets current again.
                current = &sections_.back();
            }
            continue;
        }
        const auto eq = t.find('=');
        if (!current || eq == std::string::npos)
            continue; // lines outside a section or without "=" carry no value
        current->entries.push_back({trimmed(t.substr(0, eq)), trimmed(t.substr(eq + 1))});
    }
}

// A linear search that returns the first section whose name matches, ignoring case, or null.
const TMemIniFile::Section* TMemIniFile::findSection(const std::string& name) const
{
    const auto it = std::find_if(sections_.begin(), sections_.end(),
                                 [&](const Section& s) { return sameText(s.name, name); });
    return it == sections_.end() ? nullptr : &*it;
}

TMemIniFile::Section* TMemIniFile::findSection(const std::string& name)
{
    // Reuses the const search and drops const from the result, since this overload is only reached
    // through a non-const object.
    return const_cast<Section*>(std::as_const(*this).findSection(name));
}

// Null when either the section or the key is missing; otherwise the first matching entry.
const TMemIniFile::Entry* TMemIniFile::findEntry(const std::string& section, const std::string& ident) const
{
    const Section* s = findSection(section);
    if (!s)
        return nullptr;
    const auto it = std::find_if(s->entries.begin(), s->entries.end(),
                                 [&](const Entry& e) { return sameText(e.key, ident); });
    return it == s->entries.end() ? nullptr : &*it;
}

std::string TMemIniFile::ReadString(const std::string& section, const std::string& ident,
                                    const std::string& def) const
{
    // A stored empty value comes back as empty, not as def; def is used only when the key is
    // absent.
    const Entry* e = findEntry(section, ident);
    return e ? e->value : def;
}

// Accepts an optional sign, then '$' or '0x' for hexadecimal, then digits that must fill the rest.
// The result must lie between INT32_MIN and UINT32_MAX and is wrapped to 32 bits. Examples: "-12"
// gives -12, "$FF" gives 255, "12a" gives def.
int TMemIniFile::ReadInteger(const std::string& section, const std::string& ident, int def) const
{
    // An empty default makes a missing key reach the digits.empty() test and return def.
    const std::string text = trimmed(ReadString(section, ident, {}));
    std::string_view digits = text;
    bool negative = false;
    if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) {
        negative = digits[0] == '-';
        digits.remove_prefix(1);
    }
    int base = 10;
    if (!digits.empty() && digits[0] == '$') {
        base = 16;
        digits.remove_prefix(1);
    } else if (digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        base = 16;
        digits.remove_prefix(2);
    }
    long long value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    // digits.empty() catches a lone sign or prefix such as "$", and end must reach the last
    // character, so any trailing text gives def.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
        return def;
    value = negative ? -value : value;
    if (value < INT32_MIN || value > UINT32_MAX)
        return def;
    return static_cast<int>(static_cast<std::uint32_t>(value)); // "$FFFFFFFF" reads as -1
}

// Goes through ReadInteger, so "true" or any other non-number gives def, and "$10" gives true.
bool TMemIniFile::ReadBool(const std::string& section, const std::string& ident, bool def) const
{
    return ReadInteger(section, ident, def ? 1 : 0) != 0;
}

// std::from_chars ignores the locale and takes no leading '+', and it must consume the whole
// trimmed text. So "1.5e3" gives 1500, while "1,5" gives def.
double TMemIniFile::ReadFloat(const std::string& section, const std::string& ident, double def) const
{
    const std::string text = trimmed(ReadString(section, ident, {}));
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return def;
    return value;
}

namespace {

// Shared by the three date readers: the parser returns an empty optional on failure, and that
// empty optional becomes def.
TDateTime readDateTime(const std::string& text, std::optional<TDateTime> (*read)(std::string_view), TDateTime def)
{
    return read(text).value_or(def);
}

} // namespace

TDateTime TMemIniFile::ReadDate(const std::string& section, const std::string& ident, TDateTime def) const
{
    return readDateTime(ReadString(section, ident, {}), TryStrToDate, def);
}

TDateTime TMemIniFile::ReadTime(const std::string& section, const std::string& ident, TDateTime def) const
{
    return readDateTime(ReadString(section, ident, {}), TryStrToTime, def);
}

TDateTime TMemIniFile::ReadDateTime(const std::string& section, const std::string& ident, TDateTime def) const
{
    return readDateTime(ReadString(section, ident, {}), TryStrToDateTime, def);
}

// Decodes into a scratch buffer, so value is changed only when every pair parses. An odd length or
// a bad pair returns 0 and appends nothing. An empty value appends nothing and also returns 0.
int TMemIniFile::ReadBinaryStream(const std::string& section, const std::string& ident, qx::Bytes& value) const
{
    const std::string text = ReadString(section, ident, {});
    if (text.size() % 2 != 0)
        return 0;
    qx::Bytes bytes(text.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char* pair = text.data() + 2 * i;
        const auto [end, ec] = std::from_chars(pair, pair + 2, bytes[i], 16);
        if (ec != std::errc() || end != pair + 2)
            return 0;
    }
    value.insert(value.end(), bytes.begin(), bytes.end());
    return static_cast<int>(bytes.size());
}

// An EConvertError from FormatDateTime propagates before WriteString runs, so nothing is stored
// for a value out of range.
void TMemIniFile::WriteDate(const std::string& section, const std::string& ident, TDateTime value)
{
    WriteString(section, ident, FormatDateTime("ddddd", value));
}

void TMemIniFile::WriteTime(const std::string& section, const std::string& ident, TDateTime value)
{
    WriteString(section, ident, FormatDateTime("tt", value));
}

void TMemIniFile::WriteDateTime(const std::string& section, const std::string& ident, TDateTime value)
{
    WriteString(section, ident, FormatDateTime("c", value));
}

// Upper-case hexadecimal, high nibble first, so the byte 0x3C becomes "3C"; ReadBinaryStream reads
// this back. An empty view stores an empty value.
void TMemIniFile::WriteBinaryStream(const std::string& section, const std::string& ident, qx::ByteView value)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(value.size() * 2);
    for (const std::uint8_t byte : value) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    WriteString(section, ident, text);
}

// Creates the section under the caller's spelling when it is absent. An existing key keeps its
// original spelling and position, and only its value changes. When the file held the key twice,
// only the first entry is updated.
void TMemIniFile::WriteString(const std::string& section, const std::string& ident, const std::string& value)
{
    Section* s = findSection(section);
    if (!s) {
        sections_.push_back({section, {}});
        // The pointer is taken after push_back, so reallocation cannot leave it dangling.
        s = &sections_.back();
    }
    const auto it = std::find_if(s->entries.begin(), s->entries.end(),
                                 [&](const Entry& e) { return sameText(e.key, ident); });
    if (it != s->entries.end())
        it->value = value;
    else
        s->entries.push_back({ident, value});
}

// Calls the virtual WriteString, so in a TIniFile this saves the file as well.
void TMemIniFile::WriteInteger(const std::string& section, const std::string& ident, int value)
{
    WriteString(section, ident, std::to_string(value));
}

// Stores "1" or "0", which ReadBool reads back through ReadInteger.
void TMemIniFile::WriteBool(const std::string& section, const std::string& ident, bool value)
{
    WriteString(section, ident, value ? "1" : "0");
}

// std::to_chars writes the shortest text that reads back to the same double, with '.' whatever the
// locale, matching ReadFloat.
void TMemIniFile::WriteFloat(const std::string& section, const std::string& ident, double value)
{
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    WriteString(section, ident, std::string(buffer, ec == std::errc() ? end : buffer));
}

// A missing section gives an empty list.
std::vector<std::string> TMemIniFile::ReadSection(const std::string& section) const
{
    std::vector<std::string> keys;
    if (const Section* s = findSection(section))
        for (const Entry& e : s->entries)
            keys.push_back(e.key);
    return keys;
}

std::vector<std::string> TMemIniFile::ReadSections() const
{
    std::vector<std::string> names;
    for (const Section& s : sections_)
        names.push_back(s.name);
    return names;
}

// Each line joins key and value with '=', as UpdateFile writes them.
std::vector<std::string> TMemIniFile::ReadSectionValues(const std::string& section) const
{
    std::vector<std::string> lines;
    if (const Section* s = findSection(section))
        for (const Entry& e : s->entries)
            lines.push_back(e.key + "=" + e.value);
    return lines;
}

bool TMemIniFile::SectionExists(const std::string& section) const
{
    return findSection(section) != nullptr;
}

bool TMemIniFile::ValueExists(const std::string& section, const std::string& ident) const
{
    return findEntry(section, ident) != nullptr;
}

// erase_if removes every section whose name matches, ignoring case.
void TMemIniFile::EraseSection(const std::string& section)
{
    std::erase_if(sections_, [&](const Section& s) { return sameText(s.name, section); });
}

// Removes every entry with that key, including duplicates read from the file; a missing section
// does nothing.
void TMemIniFile::DeleteKey(const std::string& section, const std::string& ident)
{
    if (Section* s = findSection(section))
        std::erase_if(s->entries, [&](const Entry& e) { return sameText(e.key, ident); });
}

// Only empties memory; the file changes on the next UpdateFile, even in a TIniFile.
void TMemIniFile::Clear()
{
    sections_.clear();
}

// Rebuilds the whole text from sections_, with a blank line after each section, encodes it and
// truncates the file. Comments and blank lines from the original file are not written back,
// because parse dropped them. A file that cannot be opened leaves the stream failed, so the flush
// test throws.
void TMemIniFile::UpdateFile() const
{
    std::string text;
    for (const Section& s : sections_) {
        text += "[" + s.name + "]\n";
        for (const Entry& e : s.entries)
            text += e.key + "=" + e.value + "\n";
        text += "\n";
    }
    std::ofstream out(fileName_, std::ios::binary | std::ios::trunc);
    out << encodeText(text, encoding_);
    if (!out.flush())
        throw std::runtime_error("Cannot write the settings file " + fileName_);
}

// Saves the whole file after the change in memory; if UpdateFile throws, the change stays in
// memory.
void TIniFile::WriteString(const std::string& section, const std::string& ident, const std::string& value)
{
    TMemIniFile::WriteString(section, ident, value);
    UpdateFile();
}

void TIniFile::EraseSection(const std::string& section)
{
    TMemIniFile::EraseSection(section);
    UpdateFile();
}

void TIniFile::DeleteKey(const std::string& section, const std::string& ident)
{
    TMemIniFile::DeleteKey(section, ident);
    UpdateFile();
}
