#pragma once
// Short texts drawn again and again (a graph's labels), shaped once per font and text: their
// runs of glyphs are kept for the GUI thread and for the running application only. A glyph run
// holds its font engine, which must not outlive the application that made it, so the kept runs
// are dropped when the application ends and never handed to another one.

#include "platform/gui/canvas/GraphicsObjects.h"

#include <QGlyphRun>

#include <functional>
#include <string>

namespace qx {

struct KeptText
{
    QGlyphRun run;       // the text's glyphs, its start at x 0 and its baseline at y 0
    bool single = false; // the text makes exactly one run (else it is drawn the plain way)
    int width = 0;       // the text's advance, as the canvas measures it
    int ascent = 0;      // the font's height above the baseline
    int height = 0;      // the font's line height
};

class GlyphRunCache
{
public:
    // The kept text for the font and text, made by make the first time; null off the GUI
    // thread or without an application.
    static const KeptText* find(const TFont& font, const std::string& text, const std::function<KeptText()>& make);
};

} // namespace qx
