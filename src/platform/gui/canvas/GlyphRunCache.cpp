/*
 * Keeps shaped texts in one process-wide Store, tied to a single application. find works only on
 * that application's thread. When it sees a new application it resets the store and registers a
 * post routine that empties it again. It then picks the font's entry, among at most 8, and returns
 * that text's kept value, calling make only when the text is missing.
 */
#include "platform/gui/canvas/GlyphRunCache.h"

#include <QCoreApplication>
#include <QThread>

#include <unordered_map>
#include <vector>

namespace qx {
namespace {

struct FontTexts
{
    std::string name;
    TFontStyles style;
    int height;
    std::unordered_map<std::string, KeptText> texts;
};

// The kept texts of one application. Never destroyed: it is emptied when its application
// ends, before the application's fonts go.
struct Store
{
    const QCoreApplication* app = nullptr;
    std::vector<FontTexts> fonts;
    std::size_t next = 0;
};

constexpr std::size_t kFonts = 8;
constexpr std::size_t kTexts = 1024;

Store& store()
{
    // Allocated and never deleted, so no destructor runs at process exit; the kept runs are
    // released earlier, by forgetApplication.
    static auto& kept = *new Store;
    return kept;
}

void forgetApplication()
{
    store() = Store{};
}

FontTexts& fontTexts(Store& s, const TFont& font)
{
    for (FontTexts& f : s.fonts)
        if (f.height == font.Height() && f.style == font.Style && f.name == font.Name)
            return f;
    FontTexts made{font.Name, font.Style, font.Height(), {}};
    if (s.fonts.size() < kFonts) {
        s.fonts.push_back(std::move(made));
        return s.fonts.back();
    }
    // Once all 8 slots are full, next advances before it is used, so replacements go to slots 1,
    // 2, … 7, 0 in turn, and each replacement drops that font's kept texts.
    s.next = (s.next + 1) % kFonts;
    s.fonts[s.next] = std::move(made);
    return s.fonts[s.next];
}

} // namespace

const KeptText* GlyphRunCache::find(const TFont& font, const std::string& text, const std::function<KeptText()>& make)
{
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return nullptr;
    Store& s = store();
    if (s.app != app) {
        s = Store{};
        s.app = app;
        qAddPostRoutine(forgetApplication); // called as the application ends, once
    }
    auto& texts = fontTexts(s, font).texts;
    if (const auto found = texts.find(text); found != texts.end())
        return &found->second;
    // At 1024 texts the font's map is emptied all at once, not trimmed, and pointers returned
    // earlier for this font are then no longer valid.
    if (texts.size() >= kTexts)
        texts.clear();
    return &texts.emplace(text, make()).first->second;
}

} // namespace qx
