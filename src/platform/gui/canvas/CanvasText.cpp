// Text of TCanvas: TextOut, TextRect, measuring and the system's DrawText rules.
#include "platform/gui/canvas/Canvas.h"
#include "platform/gui/canvas/GlyphRunCache.h"
#include "platform/gui/canvas/QtBridge.h"
#include "platform/gui/canvas/TextWrap.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QString>
#include <QTextLayout>
#include <QThread>

#include <optional>
#include <vector>

namespace {

// The metrics of a font with the widths of the texts measured in it. The
// program measures the same captions and labels in the same few fonts again
// and again (a group box's caption at every layout pass, a label at each
// size change), and each measure shapes the text anew: the widths found are
// kept per font, for the GUI thread (as qx::toQFont keeps its fonts).
class TextMetrics
{
public:
    // On the application's thread this points at a shared entry for the font's name, style and
    // height, making one when none matches; elsewhere it keeps metrics of its own that measure
    // with no cache.
    explicit TextMetrics(const TFont& font)
    {
        const QCoreApplication* app = QCoreApplication::instance();
        // The shared table has no locking, so any other thread, or no application at all, measures
        // without it.
        if (!app || QThread::currentThread() != app->thread()) {
            own_.emplace(qx::toQFont(font));
            return;
        }
        // Left undestroyed so the entries outlive static destruction; it holds at most kKept
        // entries.
        static auto& kept = *new std::vector<Kept>; // never destroyed, as the fonts it holds
        static std::size_t next = 0;
        for (Kept& k : kept)
            if (k.height == font.Height() && k.style == font.Style && k.name == font.Name) {
                kept_ = &k;
                return;
            }
        Kept made{font.Name, font.Style, font.Height(), QFontMetrics(qx::toQFont(font)), {}};
        // While the table is below kKept, reserve means push_back never reallocates, so kept_
        // pointers held by live TextMetrics stay valid.
        if (kept.size() < kKept) {
            kept.reserve(kKept); // the kept entries never move
            kept.push_back(std::move(made));
            kept_ = &kept.back();
            return;
        }
        // Once the table is full, entries are replaced in turn, and next moves before use: with 16
        // entries the first replacement hits index 1, then 2 up to 15, then 0.
        next = (next + 1) % kKept;
        kept[next] = std::move(made);
        kept_ = &kept[next];
    }

    // The constructor sets exactly one of kept_ and own_, and this picks whichever it set.
    const QFontMetrics& metrics() const { return kept_ ? kept_->metrics : *own_; }

    // Without a shared entry every call measures; otherwise a known text is looked up, and when
    // the table reaches kWidths it is emptied entirely before the new width is added.
    int width(const QString& text) const
    {
        if (!kept_)
            return own_->horizontalAdvance(text);
        if (const auto found = kept_->widths.constFind(text); found != kept_->widths.cend())
            return *found;
        if (kept_->widths.size() >= kWidths)
            kept_->widths.clear();
        const int measured = kept_->metrics.horizontalAdvance(text);
        kept_->widths.insert(text, measured);
        return measured;
    }

private:
    struct Kept
    {
        std::string name;
        TFontStyles style;
        int height;
        QFontMetrics metrics;
        QHash<QString, int> widths;
    };
    // Up to 16 shared fonts, each with up to 4096 kept widths.
    static constexpr std::size_t kKept = 16;
    static constexpr qsizetype kWidths = 4096;

    // Null off the GUI thread, where own_ is set instead.
    Kept* kept_ = nullptr;
    std::optional<QFontMetrics> own_;
};

struct PrefixedText
{
    QString text;
    int underline = -1; // index of the character marked by '&', -1 for none
};

// '&' marks the next character for underlining and "&&" shows one '&'.
PrefixedText stripPrefix(const QString& text, bool showUnderline)
{
    PrefixedText out;
    for (int i = 0; i < text.size(); ++i) {
        // An '&' before another character is skipped and that character kept; the first kept
        // non-'&' is marked, indexed in the output: "&&Save &As" gives "&Save As" with underline
        // 6.
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != '&' && out.underline < 0 && showUnderline)
                out.underline = static_cast<int>(out.text.size());
        } else if (text[i] == '&') {
            // A lone trailing '&' is dropped.
            continue;
        }
        out.text += text[i];
    }
    return out;
}

QString expandTabs(const QString& line)
{
    QString out;
    // Tab stops every 8 characters of the output so far: "ab\tc" becomes "ab", six spaces, then
    // "c".
    for (const QChar c : line) {
        if (c == '\t')
            out += QString(8 - out.size() % 8, ' ');
        else
            out += c;
    }
    return out;
}

QStringList splitLines(const QString& text)
{
    QString normal = text;
    // CRLF is replaced first so it makes one break rather than two, then any lone CR.
    normal.replace("\r\n", "\n");
    normal.replace('\r', '\n');
    return normal.split('\n');
}

QString elideEnd(const QString& line, int width, const TextMetrics& metrics)
{
    if (metrics.width(line) <= width)
        return line;
    QString cut = line;
    // Chops one character at a time until the text plus "..." fits; if nothing fits the result is
    // "..." alone, even when wider than width.
    while (!cut.isEmpty() && metrics.width(cut + "...") > width)
        cut.chop(1);
    return cut + "...";
}

// Keeps the end of a path (after the last separator) and cuts its middle.
QString elidePath(const QString& line, int width, const TextMetrics& metrics)
{
    if (metrics.width(line) <= width)
        return line;
    // The later of the last backslash and last slash; -1 when the line has neither.
    const qsizetype slash = std::max(line.lastIndexOf('\\'), line.lastIndexOf('/'));
    // The tail keeps its separator: "/usr/lib/file.txt" splits into head "/usr/lib" and tail
    // "/file.txt".
    const QString tail = slash >= 0 ? line.mid(slash) : QString();
    QString head = slash >= 0 ? line.left(slash) : line;
    while (!head.isEmpty() && metrics.width(head + "..." + tail) > width)
        head.chop(1);
    // When even an empty head does not fit, the tail alone is cut at its end.
    return head.isEmpty() ? elideEnd(tail, width, metrics) : head + "..." + tail;
}

// The text's glyphs as drawText shapes them in the font the painter takes, on one line whose
// baseline is at y 0, with the canvas's measures of it.
qx::KeptText keptTextOf(QPainter& painter, const TFont& font, const QString& line)
{
    // Width, ascent and height come from the canvas's own metrics so kept text measures exactly as
    // TextOut does.
    const TextMetrics measure(font);
    qx::KeptText kept{{}, false, measure.width(line), measure.metrics().ascent(), measure.metrics().height()};
    // The painter's font is set only so the layout takes that font, then restored, leaving the
    // caller's painter as it was.
    painter.save();
    painter.setFont(qx::toQFont(font));
    QTextLayout layout(line, painter.font());
    QTextOption option;
    option.setTextDirection(painter.layoutDirection());
    painter.restore();
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine first = layout.createLine();
    if (first.isValid()) {
        first.setLineWidth(1e9); // never broken
        // Raised by the ascent so the baseline lies at y 0, where drawKeptTextLine places it at y
        // plus the ascent.
        first.setPosition(QPointF(0, -first.ascent()));
    }
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    // Only one line holding all the text in one glyph run is marked single; several runs (mixed
    // fonts or scripts) leave it false so the caller falls back to TextOut.
    if (first.isValid() && layout.lineCount() == 1 && first.textLength() == line.size() && runs.size() == 1) {
        kept.run = runs.front();
        kept.single = true;
    }
    return kept;
}

} // namespace

// Height is the font's line height whatever the text, so an empty string still measures a full
// line high.
TSize TCanvas::TextExtent(const std::string& text)
{
    const TextMetrics metrics(m_font);
    return {metrics.width(QString::fromStdString(text)), metrics.metrics().height()};
}

int TCanvas::TextAscent() { return TextMetrics(m_font).metrics().ascent(); }

// Draws one line with its top-left at (x, y), turned about that point, optionally on the brush
// colour, and returns the unturned advance width.
int TCanvas::drawTextLine(int x, int y, const std::string& text, int underlineIndex, bool opaque)
{
    if (!Painter())
        return -1;
    const QFont font = qx::toQFont(m_font);
    const TextMetrics measure(m_font);
    const QFontMetrics& metrics = measure.metrics();
    const QString line = QString::fromStdString(text);
    m_active->save();
    m_active->translate(x, y);
    // Orientation is in tenths of a degree counter-clockwise, while a positive Qt rotation turns
    // clockwise on screen, hence the sign: 900 makes the text run upward.
    if (m_font.Orientation != 0)
        m_active->rotate(-m_font.Orientation / 10.0);
    const int width = measure.width(line);
    // The background box is the advance width by the line height, in the turned coordinates.
    if (opaque && !m_brush.IsClear())
        m_active->fillRect(QRect(0, 0, width, metrics.height()), qx::toQColor(m_brush.Color));
    if (m_font.Color != clNone) {
        m_active->setFont(font);
        m_active->setPen(qx::toQColor(m_font.Color));
        // drawText places the baseline, so the ascent moves it down from the top.
        m_active->drawText(QPoint(0, metrics.ascent()), line);
        // The underline is drawn by hand under the marked character alone, from the width of the
        // text before it to the width through it, at least one pixel wide, thick and below the
        // baseline.
        if (underlineIndex >= 0 && underlineIndex < line.size()) {
            const int from = measure.width(line.left(underlineIndex));
            const int to = measure.width(line.left(underlineIndex + 1));
            const int at = metrics.ascent() + std::max(metrics.underlinePos(), 1);
            m_active->fillRect(QRect(from, at, std::max(to - from, 1), std::max(metrics.lineWidth(), 1)),
                                qx::toQColor(m_font.Color));
        }
    }
    m_active->restore();
    return width;
}

void TCanvas::TextOut(int x, int y, const std::string& text)
{
    const int width = drawTextLine(x, y, text, -1, true);
    // Without a painter nothing is drawn, but the pen still advances by the measured width.
    m_penPos = {x + (width >= 0 ? width : TextWidth(text)), y};
}

int TCanvas::drawKeptTextLine(int x, int y, const std::string& text)
{
    // Turned or decorated text is drawn the plain way.
    if (!Painter() || m_font.Orientation != 0 || (m_font.Style & (fsUnderline | fsStrikeOut)))
        return -1;
    // The lambda runs only when the cache has no entry for this font and text; it uses the active
    // painter checked above.
    const qx::KeptText* kept = qx::GlyphRunCache::find(
        m_font, text, [&] { return keptTextOf(*m_active, m_font, QString::fromStdString(text)); });
    if (!kept || !kept->single)
        return -1;
    if (!m_brush.IsClear())
        m_active->fillRect(QRect(x, y, kept->width, kept->height), qx::toQColor(m_brush.Color));
    if (m_font.Color != clNone) {
        const QPen pen = m_active->pen();
        m_active->setPen(qx::toQColor(m_font.Color));
        // drawGlyphRun takes its colour from the pen, which is set for the run and then put back.
        m_active->drawGlyphRun(QPointF(x, y + kept->ascent), kept->run);
        m_active->setPen(pen);
    }
    return kept->width;
}

void TCanvas::TextOutKept(int x, int y, const std::string& text)
{
    // -1 means the plain path, where TextOut draws and moves the pen itself.
    const int width = drawKeptTextLine(x, y, text);
    if (width < 0)
        TextOut(x, y, text);
    else
        m_penPos = {x + width, y};
}

void TCanvas::TextRect(const TRect& r, int x, int y, const std::string& text)
{
    if (!Painter())
        return;
    m_active->save();
    // An existing clip is intersected so the text never leaves it; without one, r becomes the
    // clip.
    m_active->setClipRect(qx::toQRect(r), m_active->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    // The whole rectangle is filled, so the line below is drawn without a background of its own.
    if (!m_brush.IsClear())
        m_active->fillRect(qx::toQRect(r), qx::toQColor(m_brush.Color));
    drawTextLine(x, y, text, -1, false);
    m_active->restore();
}

// Strips '&' prefixes, splits into lines (wrapped to r's width with DT_WORDBREAK), expands tabs
// and elides each line, then either only measures or draws the lines stacked by the line height.
int TCanvas::DrawText(const std::string& text, TRect& r, unsigned flags)
{
    const TextMetrics metrics(m_font);
    const bool prefix = !(flags & DT_NOPREFIX);
    const PrefixedText stripped =
        prefix ? stripPrefix(QString::fromStdString(text), !(flags & DT_HIDEPREFIX)) : PrefixedText{QString::fromStdString(text)};
    QStringList lines;
    // A single line drops its breaks rather than splitting on them.
    if (flags & DT_SINGLELINE) {
        QString one = stripped.text;
        one.remove('\r');
        one.remove('\n');
        lines << one;
    } else {
        for (const QString& line : splitLines(stripped.text))
            lines << ((flags & DT_WORDBREAK)
                          ? qx::wrapWords(line, r.Width(), [&](const QString& t) { return metrics.width(t); })
                          : QStringList{line});
    }
    int widest = 0;
    for (QString& line : lines) {
        if (flags & DT_EXPANDTABS)
            line = expandTabs(line);
        // Path ellipsis wins over end ellipsis, and word ellipsis cuts like end ellipsis, at any
        // character.
        if (flags & DT_PATH_ELLIPSIS)
            line = elidePath(line, r.Width(), metrics);
        else if (flags & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS))
            line = elideEnd(line, r.Width(), metrics);
        widest = std::max(widest, metrics.width(line));
    }
    const int lineHeight = metrics.metrics().height();
    const int height = lineHeight * static_cast<int>(lines.size());
    // Measuring only: the widest line and total height, with alignment flags not applied.
    if (flags & DT_CALCRECT) {
        r.Right = r.Left + widest;
        r.Bottom = r.Top + height;
        return height;
    }
    // Vertical centring and bottom alignment apply to single lines only: r 30 high and a 14-pixel
    // line give top = r.Top + 8.
    int top = r.Top;
    if ((flags & DT_SINGLELINE) && (flags & DT_VCENTER))
        top = r.Top + (r.Height() - height) / 2;
    else if ((flags & DT_SINGLELINE) && (flags & DT_BOTTOM))
        top = r.Bottom - height;
    if (Painter()) {
        m_active->save();
        if (!(flags & DT_NOCLIP))
            m_active->setClipRect(qx::toQRect(r), m_active->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        int y = top;
        int underline = stripped.underline;
        for (const QString& line : lines) {
            const int width = metrics.width(line);
            int x = r.Left;
            if (flags & DT_CENTER)
                x = r.Left + (r.Width() - width) / 2;
            else if (flags & DT_RIGHT)
                x = r.Right - width;
            // The underline index counts from this line's start; at or past its end, this line has
            // none.
            drawTextLine(x, y, line.toStdString(), underline < line.size() ? underline : -1, true);
            // Moves the index past this line and the break after it: index 10 after a 6-character
            // line becomes 3; once used or passed it stays -1.
            underline = underline >= 0 ? std::max<int>(-1, underline - static_cast<int>(line.size()) - 1) : -1;
            y += lineHeight;
        }
        m_active->restore();
    }
    // With DT_VCENTER or DT_BOTTOM the offset is added: one 14-pixel line placed 8 below r.Top
    // returns 22.
    return (flags & DT_SINGLELINE) && (flags & (DT_VCENTER | DT_BOTTOM)) ? top - r.Top + height : height;
}
