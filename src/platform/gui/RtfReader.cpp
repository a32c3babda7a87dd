#include "platform/gui/RtfReader.h"

#include <QColor>
#include <QStringDecoder>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qx {

namespace {

// Skip drops bytes and every control word except the destination words themselves.
enum class Destination { Text, FontTable, ColorTable, Skip };

// Copied whole onto stack_ at '{' and restored at '}'.
struct State
{
    Destination destination = Destination::Text;
    QTextCharFormat chars;
    Qt::Alignment alignment = Qt::AlignLeft;
    int lineSpacing = 0; // \sl: twips, negative exactly, positive at least; 0 single
    bool spacingInLines = false; // \slmult1: the spacing counts in 240ths of a single line
    // Stays -1 until a \f word; \plain returns it to -1.
    int font = -1;
    int unicodeSkip = 1;
};

struct FontEntry
{
    QString name;
    // Set from \fcharset; 0 leaves decoding to the \ansicpg codepage.
    int charset = 0;
};

// Any charset not listed gets windows-1252, not the document's \ansicpg codepage.
const char* codecForCharset(int charset)
{
    switch (charset) {
    case 134: return "GBK";
    case 136: return "Big5";
    case 128: return "Shift_JIS";
    case 129: return "EUC-KR";
    default: return "windows-1252";
    }
}

class Parser
{
public:
    Parser(std::string_view rtf, QTextDocument& document) : in_(rtf), cursor_(&document) {}

    void run()
    {
        // The document is emptied and the cursor recreated at its start, so reading replaces
        // rather than appends.
        cursor_.document()->clear();
        cursor_ = QTextCursor(cursor_.document());
        while (pos_ < in_.size()) {
            const char c = in_[pos_++];
            if (c == '{') {
                flushBytes();
                stack_.push_back(state_);
                // A "\*" counts only as the first thing in a group; any control word or symbol
                // clears this flag.
                destinationPending_ = true;
            } else if (c == '}') {
                flushBytes();
                // Runs before the state is restored, so a font name is flushed while the
                // destination is still the font table.
                endGroup();
                // An unmatched '}' ends the parse; text after the outer group's closing brace is
                // still read.
                if (stack_.empty())
                    break;
                state_ = stack_.back();
                stack_.pop_back();
            } else if (c == '\\') {
                controlWord();
            } else if (c != '\r' && c != '\n') {
                byte(static_cast<unsigned char>(c));
            }
        }
        flushBytes();
    }

private:
    // Reads letters, an optional signed number and one delimiting space: "\fs24 x" gives word
    // "fs", parameter 24, then the text "x".
    void controlWord()
    {
        if (pos_ >= in_.size())
            return;
        const char c = in_[pos_];
        // Hex escapes do not flush, so a two-byte character written as two \'xx escapes decodes as
        // one.
        if (c != '\'')
            flushBytes(); // text so far keeps the format it was written in
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++pos_;
            controlSymbol(c);
            return;
        }
        std::string word;
        while (pos_ < in_.size() && std::isalpha(static_cast<unsigned char>(in_[pos_])))
            word += in_[pos_++];
        std::optional<int> param;
        const std::size_t numberStart = pos_;
        // A '-' is accepted only as the first character of the number.
        if (pos_ < in_.size() && (in_[pos_] == '-' || std::isdigit(static_cast<unsigned char>(in_[pos_])))) {
            ++pos_;
            while (pos_ < in_.size() && std::isdigit(static_cast<unsigned char>(in_[pos_])))
                ++pos_;
            try {
                param = std::stoi(std::string(in_.substr(numberStart, pos_ - numberStart)));
            } catch (const std::exception&) {
                param = 0; // a lone "-" or an out-of-range number counts as 0
            }
        }
        if (pos_ < in_.size() && in_[pos_] == ' ')
            ++pos_;
        applyWord(word, param);
        destinationPending_ = false;
    }

    void controlSymbol(char c)
    {
        switch (c) {
        case '\'': {
            // A \' cut off at the end of the input ends the parse.
            if (pos_ + 2 > in_.size()) {
                pos_ = in_.size();
                return;
            }
            const std::string hex(in_.substr(pos_, 2));
            pos_ += 2;
            char* end = nullptr;
            const long value = std::strtol(hex.c_str(), &end, 16);
            // Only two valid hex digits give a byte; otherwise both characters are consumed and
            // dropped.
            if (end == hex.c_str() + 2)
                byte(static_cast<unsigned char>(value));
            break;
        }
        case '*':
            if (destinationPending_)
                state_.destination = Destination::Skip;
            break;
        case '~': text(QString(QChar(0x00A0))); break;
        case '_': text(QStringLiteral("-")); break;
        case '\\':
        case '{':
        // Escaped backslash and braces become literal bytes.
        case '}': byte(static_cast<unsigned char>(c)); break;
        case '\n':
        case '\r': paragraph(); break;
        default: break; // optional hyphen and other symbols draw nothing
        }
        destinationPending_ = false;
    }

    void applyWord(const std::string& w, std::optional<int> param)
    {
        // A word without a number counts as 1, so "\b" turns bold on and "\b0" turns it off.
        const int p = param.value_or(1);
        // These switch the group's destination wherever they appear, even inside a skipped group.
        static const std::map<std::string, Destination> destinations = {
            {"fonttbl", Destination::FontTable}, {"colortbl", Destination::ColorTable},
            {"stylesheet", Destination::Skip}, {"info", Destination::Skip}, {"pict", Destination::Skip},
            {"header", Destination::Skip}, {"footer", Destination::Skip}, {"object", Destination::Skip},
            {"listtable", Destination::Skip}, {"listoverridetable", Destination::Skip},
            {"rsidtbl", Destination::Skip}, {"generator", Destination::Skip}, {"xmlnstbl", Destination::Skip},
            {"themedata", Destination::Skip}, {"latentstyles", Destination::Skip}, {"fldinst", Destination::Skip}};
        if (const auto d = destinations.find(w); d != destinations.end()) {
            state_.destination = d->second;
            return;
        }
        if (state_.destination == Destination::FontTable) {
            fontTableWord(w, p);
            return;
        }
        if (state_.destination == Destination::ColorTable) {
            colorTableWord(w, p);
            return;
        }
        if (state_.destination == Destination::Skip)
            return;
        textWord(w, param, p);
    }

    void textWord(const std::string& w, std::optional<int> param, int p)
    {
        QTextCharFormat& f = state_.chars;
        if (w == "par") paragraph();
        else if (w == "line") text(QString(QChar::LineSeparator));
        else if (w == "tab") text(QStringLiteral("\t"));
        else if (w == "pard") resetParagraph();
        else if (w == "sl") state_.lineSpacing = param.value_or(0);
        else if (w == "slmult") state_.spacingInLines = p != 0;
        else if (w == "plain") { f = QTextCharFormat(); state_.font = -1; }
        else if (w == "ql") state_.alignment = Qt::AlignLeft;
        else if (w == "qr") state_.alignment = Qt::AlignRight;
        else if (w == "qc") state_.alignment = Qt::AlignHCenter;
        else if (w == "qj") state_.alignment = Qt::AlignJustify;
        else if (w == "b") f.setFontWeight(p ? QFont::Bold : QFont::Normal);
        else if (w == "i") f.setFontItalic(p != 0);
        else if (w == "ul") f.setFontUnderline(p != 0);
        else if (w == "ulnone") f.setFontUnderline(false);
        else if (w == "strike") f.setFontStrikeOut(p != 0);
        else if (w == "fs" && p > 0) f.setFontPointSize(p / 2.0);
        else if (w == "f") setFont(p);
        else if (w == "cf") setColor(p, false);
        else if (w == "highlight" || w == "cb") setColor(p, true);
        else if (w == "ansicpg") ansiCodec_ = "windows-" + std::to_string(p);
        else if (w == "uc") state_.unicodeSkip = p;
        else if (w == "u" && param) unicode(*param);
    }

    void resetParagraph()
    {
        state_.alignment = Qt::AlignLeft;
        state_.lineSpacing = 0;
        state_.spacingInLines = false;
    }

    void fontTableWord(const std::string& w, int p)
    {
        if (w == "f") {
            tableFont_ = p;
            // Creates the entry even before it has a name; tableFont_ routes later \fcharset words
            // and name text to it.
            fonts_[p];
        } else if (w == "fcharset") {
            fonts_[tableFont_].charset = p;
        }
    }

    void colorTableWord(const std::string& w, int p)
    {
        // Each component is held to 0–255.
        const int v = std::clamp(p, 0, 255);
        if (w == "red") tableColor_.setRed(v);
        else if (w == "green") tableColor_.setGreen(v);
        else if (w == "blue") tableColor_.setBlue(v);
    }

    void setFont(int index)
    {
        state_.font = index;
        const auto it = fonts_.find(index);
        // An unknown or unnamed font keeps the family already in the format.
        if (it != fonts_.end() && !it->second.name.isEmpty())
            state_.chars.setFontFamilies({it->second.name});
    }

    void setColor(int index, bool background)
    {
        // An index past the end of the table also clears the colour.
        if (index <= 0 || index >= static_cast<int>(colors_.size())) {
            background ? state_.chars.clearBackground() : state_.chars.clearForeground();
            return; // entry 0 is the automatic colour
        }
        if (background)
            state_.chars.setBackground(colors_[index]);
        else
            state_.chars.setForeground(colors_[index]);
    }

    void unicode(int value)
    {
        flushBytes();
        // Negative values are the signed 16-bit form: -3 becomes 65533.
        const char16_t unit = static_cast<char16_t>(value < 0 ? value + 65536 : value);
        text(QString(QChar(unit)));
        // The replacement characters for readers without Unicode follow; skip them.
        for (int skip = state_.unicodeSkip; skip > 0 && pos_ < in_.size(); --skip) {
            // A \'xx fallback counts as one character and takes four input characters; a brace or
            // other control word ends the skipping early.
            if (in_[pos_] == '\\' && pos_ + 1 < in_.size() && in_[pos_ + 1] == '\'')
                pos_ += std::min<std::size_t>(4, in_.size() - pos_);
            else if (in_[pos_] == '{' || in_[pos_] == '}' || in_[pos_] == '\\')
                break;
            else
                ++pos_;
        }
    }

    void byte(unsigned char b)
    {
        // Each ';' closes a colour entry and restarts from black. So
        // "{\colortbl;\red255\green0\blue0;}" stores black as entry 0 and red as entry 1.
        if (state_.destination == Destination::Skip || state_.destination == Destination::ColorTable) {
            if (state_.destination == Destination::ColorTable && b == ';') {
                colors_.push_back(tableColor_);
                tableColor_ = QColor(0, 0, 0);
            }
            return;
        }
        // Bytes stay raw until flushed, because their codepage depends on the font at that point.
        pendingBytes_ += static_cast<char>(b);
    }

    void flushBytes()
    {
        if (pendingBytes_.empty())
            return;
        const std::string bytes = std::move(pendingBytes_);
        // Clearing leaves the moved-from string in a known empty state.
        pendingBytes_.clear();
        const QString decoded = decode(bytes);
        // Font table text is a name with a trailing ';': "Arial;" is stored as "Arial" in the
        // tableFont_ entry.
        if (state_.destination == Destination::FontTable) {
            QString name = decoded.trimmed();
            if (name.endsWith(';'))
                name.chop(1);
            if (!name.isEmpty())
                fonts_[tableFont_].name = name;
            return;
        }
        text(decoded);
    }

    QString decode(const std::string& bytes) const
    {
        std::string codec = ansiCodec_;
        // A nonzero charset on the current font overrides the document codepage.
        if (const auto it = fonts_.find(state_.font); it != fonts_.end() && it->second.charset != 0)
            codec = codecForCharset(it->second.charset);
        QStringDecoder decoder(codec.c_str());
        if (!decoder.isValid())
            return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
        return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    }

    void text(const QString& s)
    {
        if (state_.destination != Destination::Text)
            return;
        // The block being written takes the state's paragraph format before any text lands in it.
        applyBlockFormat();
        cursor_.insertText(s, state_.chars);
    }

    void paragraph()
    {
        flushBytes();
        if (state_.destination != Destination::Text)
            return;
        applyBlockFormat();
        // The new block starts from the current one's format; the next text re-applies the
        // state's.
        cursor_.insertBlock();
    }

    void applyBlockFormat()
    {
        QTextBlockFormat block = cursor_.blockFormat();
        const QTextBlockFormat wanted = blockFormat();
        // Only alignment and line height are replaced; the block's other properties stay.
        if (block.alignment() != wanted.alignment() || block.lineHeightType() != wanted.lineHeightType() ||
            block.lineHeight() != wanted.lineHeight()) {
            block.setAlignment(wanted.alignment());
            block.setLineHeight(wanted.lineHeight(), wanted.lineHeightType());
            cursor_.setBlockFormat(block);
        }
    }

    // The paragraph format of the state: its alignment and line spacing; a spacing in twips
    // becomes pixels at the screen's 96 per inch.
    QTextBlockFormat blockFormat() const
    {
        QTextBlockFormat f;
        f.setAlignment(state_.alignment);
        const int sl = state_.lineSpacing;
        // "\sl360\slmult1" gives 150% proportional; "\sl-300" gives a fixed 20 px; "\sl300" gives
        // at least 20 px.
        if (sl == 0)
            f.setLineHeight(0, QTextBlockFormat::SingleHeight);
        else if (state_.spacingInLines)
            f.setLineHeight(std::abs(sl) * 100.0 / 240, QTextBlockFormat::ProportionalHeight);
        else
            f.setLineHeight(std::abs(sl) / 15.0, sl < 0 ? QTextBlockFormat::FixedHeight : QTextBlockFormat::MinimumHeight);
        return f;
    }

    void endGroup()
    {
        if (state_.destination == Destination::FontTable)
            flushBytes();
    }

    std::string_view in_;
    std::size_t pos_ = 0;
    QTextCursor cursor_;
    State state_;
    // Saved states of the open groups, innermost last.
    std::vector<State> stack_;
    bool destinationPending_ = false;
    std::string pendingBytes_;
    std::string ansiCodec_ = "windows-1252";
    // Keyed by the \f number; "\f" in text looks fonts up here.
    std::map<int, FontEntry> fonts_;
    int tableFont_ = 0;
    // In table order, so a \cf or \cb number indexes it directly.
    std::vector<QColor> colors_;
    // The colour entry being built until its ';'.
    QColor tableColor_{0, 0, 0};
};

} // namespace

// Replaces the document's content with the parsed text.
void RtfReader::read(std::string_view rtf, QTextDocument& document)
{
    Parser(rtf, document).run();
}

} // namespace qx
