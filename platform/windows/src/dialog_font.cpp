/*
 * Measures and draws text in a single font file, which fontconfig finds once and FreeType opens
 * once on first use. find_font_file locates the file and dialog_font_file caches the answer. The
 * Font singleton owns the face and sets its pixel size for each request. Metrics, widths and
 * rendering each take one shared mutex, because every call changes the face's size and glyph slot.
 * Metrics are cached per point size. Without the font, metrics give nothing, widths give 0 and
 * nothing is drawn.
 */
#include "dialog_font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <memory>
#include <mutex>

namespace win32 {

namespace {

// Takes fontconfig's best match but accepts it only when its family is exactly the one asked for.
// The pattern, the match and the configuration are all destroyed before returning.
std::optional<std::string> find_font_file() {
    FcConfig* const config = FcInitLoadConfigAndFonts();
    if (config == nullptr) return std::nullopt;
    std::optional<std::string> file;
    FcPattern* const pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Liberation Sans:style=Regular"));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* const match = FcFontMatch(config, pattern, &result)) {
        FcChar8* family = nullptr;
        FcChar8* path = nullptr;
        // fontconfig answers its best substitute; only the font itself will do.
        if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
            FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
            std::string_view(reinterpret_cast<const char*>(family)) == "Liberation Sans")
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return file;
}

// FreeType state, opened once and closed at exit.
class Font {
public:
    // Any failure leaves m_face null, which at() then reports as null for every size.
    Font() {
        const std::optional<std::string> file = dialog_font_file();
        if (!file || FT_Init_FreeType(&m_library) != 0) return;
        if (FT_New_Face(m_library, file->c_str(), 0, &m_face) != 0) m_face = nullptr;
    }
    ~Font() {
        if (m_face != nullptr) FT_Done_Face(m_face);
        if (m_library != nullptr) FT_Done_FreeType(m_library);
    }
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The face at a point size, or null.
    FT_Face at(int points) {
        // The point size is turned into a pixel height on each call: 8 points gives 11 pixels.
        if (m_face == nullptr || FT_Set_Pixel_Sizes(m_face, 0, static_cast<FT_UInt>(dialog_font_pixels(points))) != 0)
            return nullptr;
        return m_face;
    }

private:
    FT_Library m_library = nullptr;
    FT_Face m_face = nullptr;
};

// Created on first call; it guards the face shared by every function below.
std::mutex& font_lock() {
    static std::mutex lock;
    return lock;
}

Font& font() {
    static Font instance;
    return instance;
}

// A glyph's advance in whole pixels, taken from 26.6 fixed point by shifting 6 bits; 0 for a
// character FreeType cannot load.
long advance_of(FT_Face face, wchar_t character) {
    if (FT_Load_Char(face, static_cast<FT_ULong>(character), FT_LOAD_DEFAULT) != 0) return 0;
    return face->glyph->advance.x >> 6;
}

}  // namespace

std::optional<std::string> dialog_font_file() {
    // The search runs once, on first call, and its answer is kept whether or not a file was found.
    static const std::optional<std::string> file = find_font_file();
    return file;
}

// Rounds to the nearest pixel: 8 points gives (768 + 36) / 72 = 11, and 10 points gives 996 / 72 =
// 13.
int dialog_font_pixels(int points) { return (points * 96 + 36) / 72; }

std::optional<FontMetrics> dialog_font_metrics(int points) {
    std::lock_guard lock(font_lock());
    // Filled under the font lock. A failed measure is not stored, so it is tried again on the next
    // call.
    static std::map<int, FontMetrics> measured;
    if (const auto found = measured.find(points); found != measured.end()) return found->second;
    FT_Face const face = font().at(points);
    if (face == nullptr) return std::nullopt;
    long width = 0;
    for (wchar_t letter = L'A'; letter <= L'Z'; ++letter) width += advance_of(face, letter);
    for (wchar_t letter = L'a'; letter <= L'z'; ++letter) width += advance_of(face, letter);
    const int ascent = static_cast<int>(face->size->metrics.ascender >> 6);
    // FreeType's descender is negative, so it is negated to give a positive descent.
    const int descent = static_cast<int>(-(face->size->metrics.descender >> 6));
    // The width of the 52 letters over 26, halved with rounding.
    const FontMetrics metrics{static_cast<int>((width / 26 + 1) / 2), ascent + descent, ascent};
    measured.emplace(points, metrics);
    return metrics;
}

int text_width(int points, std::wstring_view text) {
    std::lock_guard lock(font_lock());
    FT_Face const face = font().at(points);
    if (face == nullptr) return 0;
    long width = 0;
    for (wchar_t character : text) width += advance_of(face, character);
    return static_cast<int>(width);
}

void render_text(int points, int x, int y, std::wstring_view text, const std::function<void(int, int, int)>& plot) {
    std::lock_guard lock(font_lock());
    FT_Face const face = font().at(points);
    if (face == nullptr) return;
    // y is the top of the text, so each glyph sits on a baseline one ascent below it.
    const int baseline = y + static_cast<int>(face->size->metrics.ascender >> 6);
    int pen = x;
    for (wchar_t character : text) {
        // A character that fails to load is skipped and does not move the pen.
        if (FT_Load_Char(face, static_cast<FT_ULong>(character), FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot glyph = face->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        for (unsigned row = 0; row < bitmap.rows; ++row)
            for (unsigned column = 0; column < bitmap.width; ++column) {
                // Rows are stepped by pitch rather than width, because FreeType rows may be
                // padded.
                const int coverage = bitmap.buffer[static_cast<long>(row) * bitmap.pitch + column];
                if (coverage != 0)
                    plot(pen + glyph->bitmap_left + static_cast<int>(column),
                         baseline - glyph->bitmap_top + static_cast<int>(row), coverage);
            }
        pen += static_cast<int>(glyph->advance.x >> 6);
    }
}

}  // namespace win32
