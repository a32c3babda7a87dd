/*
 * Turns a Qt text document into an RTF string carrying paragraph alignment and line spacing, and,
 * for each fragment, its font, size, bold, italic, underline, strike-out and colours. write walks
 * the blocks and their fragments into a body while Tables collects each distinct font family and
 * colour in first-use order. The header holding both tables is built only afterwards and put in
 * front, so every index used in the body has its entry.
 */
#include "platform/gui/RtfWriter.h"

#include <QColor>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace qx {

namespace {

/// The font and colour tables, filled as the body is written.
class Tables
{
public:
    // The first family seen becomes \f0, which \deff0 in write makes the default; a repeated
    // family reuses its index.
    int font(const QString& family) { return indexOf(fonts_, family); }
    // Colour 0 of the table stands for "automatic", so the first colour is 1.
    int colour(const QColor& c) { return indexOf(colours_, c.rgb()) + 1; }

    // The colour table opens with an empty entry, so a first colour of red gives
    // {\colortbl;\red255\green0\blue0;} and is cited as 1.
    std::string header() const
    {
        std::string out = "{\\fonttbl";
        for (std::size_t i = 0; i < fonts_.size(); ++i)
            out += "{\\f" + std::to_string(i) + "\\fnil " + escaped(fonts_[i]) + ";}";
        out += "}{\\colortbl;";
        for (const QRgb c : colours_)
            out += "\\red" + std::to_string(qRed(c)) + "\\green" + std::to_string(qGreen(c)) + "\\blue" +
                   std::to_string(qBlue(c)) + ";";
        return out + "}";
    }

    static std::string escaped(const QString& text)
    {
        std::string out;
        for (const QChar ch : text) {
            const char16_t c = ch.unicode();
            if (c == u'\\' || c == u'{' || c == u'}')
                out += {'\\', static_cast<char>(c)};
            else if (c == QChar::LineSeparator)
                out += "\\line ";
            else if (c == u'\t')
                out += "\\tab ";
            else if (c >= 0x20 && c < 0x80)
                out += static_cast<char>(c);
            else if (c >= 0x20)
                out += "\\u" + std::to_string(static_cast<std::int16_t>(c)) + "?";
        }
        return out;
    }

private:
    template <class T> static int indexOf(std::vector<T>& list, const T& value)
    {
        const auto it = std::find(list.begin(), list.end(), value);
        if (it != list.end())
            return static_cast<int>(it - list.begin());
        list.push_back(value);
        return static_cast<int>(list.size()) - 1;
    }

    std::vector<QString> fonts_;
    std::vector<QRgb> colours_;
};

// Centre wins over right and justify; no horizontal flag gives \ql.
std::string alignmentWord(Qt::Alignment a)
{
    if (a & Qt::AlignHCenter)
        return "\\qc";
    if (a & Qt::AlignRight)
        return "\\qr";
    if (a & Qt::AlignJustify)
        return "\\qj";
    return "\\ql";
}

// The paragraph's line spacing in twips (15 a pixel), or in 240ths of a single line.
std::string spacingWords(const QTextBlockFormat& f)
{
    const auto twips = [&f] { return std::to_string(std::lround(f.lineHeight() * 15)); };
    switch (f.lineHeightType()) {
    // A negative \sl asks for exactly that height: 20 px gives \sl-300.
    case QTextBlockFormat::FixedHeight: return "\\sl-" + twips();
    case QTextBlockFormat::MinimumHeight: return "\\sl" + twips();
    case QTextBlockFormat::ProportionalHeight:
        // 150 percent gives \sl360\slmult1; any other type writes nothing.
        return "\\sl" + std::to_string(std::lround(f.lineHeight() * 240 / 100)) + "\\slmult1";
    default: return {};
    }
}

// Each fragment is its own group, so its formatting ends at the closing brace: a bold fragment
// "Hi" gives {\b Hi}.
std::string fragmentText(const QTextFragment& fragment, Tables& tables)
{
    const QTextCharFormat f = fragment.charFormat();
    std::string out = "{";
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty())
        out += "\\f" + std::to_string(tables.font(families.front()));
    // Sizes are in half-points: 10.5 pt gives \fs21.
    if (f.fontPointSize() > 0)
        out += "\\fs" + std::to_string(std::lround(f.fontPointSize() * 2));
    if (f.fontWeight() >= QFont::Bold)
        out += "\\b";
    if (f.fontItalic())
        out += "\\i";
    if (f.fontUnderline())
        out += "\\ul";
    if (f.fontStrikeOut())
        out += "\\strike";
    if (f.hasProperty(QTextFormat::ForegroundBrush))
        out += "\\cf" + std::to_string(tables.colour(f.foreground().color()));
    if (f.hasProperty(QTextFormat::BackgroundBrush))
        out += "\\highlight" + std::to_string(tables.colour(f.background().color()));
    // A space ends the last control word; without one it would be text.
    return out + (out.size() > 1 ? " " : "") + Tables::escaped(fragment.text()) + "}";
}

} // namespace

std::string RtfWriter::write(const QTextDocument& document)
{
    Tables tables;
    std::string body;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // \par goes only between blocks, so three blocks give two.
        if (block != document.begin())
            body += "\\par\n";
        // \pard resets paragraph properties, so no block inherits the previous block's alignment
        // or spacing.
        body += "\\pard" + alignmentWord(block.blockFormat().alignment()) + spacingWords(block.blockFormat());
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().isValid())
                body += fragmentText(it.fragment(), tables);
    }
    return "{\\rtf1\\ansi\\deff0" + tables.header() + "\n" + body + "}";
}

} // namespace qx
