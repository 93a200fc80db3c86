/*
 * Finds and opens the FreeType face to draw text with, given a CSS font-family list, a weight and
 * a style. face() splits the list into names and builds a fontconfig pattern from them, with the
 * default family last. It lets fontconfig pick an installed scalable font and opens that font's
 * file and index with FreeType. Library holds the fontconfig configuration, the FreeType handle
 * and two caches: opened faces by file and index, and finished matches by request, so a repeated
 * request skips fontconfig. Faces stay open until Fonts is destroyed.
 */
#include "fonts.h"

#include <algorithm>
#include <map>
#include <tuple>

#include <fontconfig/fontconfig.h>

#include "bad_value.h"
#include "text_scanner.h"

namespace svg::detail {

namespace {

// CSS's generic families, which name no font of their own.
bool generic(std::string_view family) {
    for (std::string_view name : {"serif", "sans-serif", "monospace", "cursive", "fantasy", "system-ui"})
        if (family == name)
            return true;
    return false;
}

// Compares case-insensitively, folding only ASCII letters, so "dejavu sans" matches "DejaVu Sans";
// names of different lengths never match.
bool same_name(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

// The names of a font-family list, without quotes and surrounding blanks.
std::vector<std::string> family_names(std::string_view list) {
    std::vector<std::string> names;
    while (!list.empty()) {
        // find gives npos when there is no comma; the min makes the last name run to the end of
        // the list.
        const std::size_t comma = std::min(list.find(','), list.size());
        std::string_view name = trimmed(list.substr(0, comma));
        // Clamped so the last name, which has no comma after it, removes exactly the rest of the
        // list.
        list.remove_prefix(std::min(comma + 1, list.size()));
        // Quotes are stripped only as a matching pair: "'Liberation Sans'" gives Liberation Sans,
        // but "'Arial" stays as written. Empty names, as in "Arial,,serif", are dropped.
        if (name.size() >= 2 && (name.front() == '\'' || name.front() == '"') && name.back() == name.front())
            name = name.substr(1, name.size() - 2);
        if (!name.empty())
            names.emplace_back(name);
    }
    return names;
}

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

}  // namespace

struct Fonts::Library {
    FcConfig* config = nullptr;
    FT_Library freetype = nullptr;
    // Faces by file and index, opened once each.
    std::map<std::pair<std::string, int>, FT_Face> faces;
    // Matches by request.
    std::map<std::tuple<std::string, int, bool>, FT_Face> matches;

    // Faces are closed before the FreeType library they were opened with. matches holds the same
    // pointers as faces, so it frees nothing of its own.
    ~Library() {
        for (const auto& [key, face] : faces)
            FT_Done_Face(face);
        if (freetype)
            FT_Done_FreeType(freetype);
        if (config)
            FcConfigDestroy(config);
    }
};

Fonts::Fonts() : m_library(std::make_unique<Library>()) {
    m_library->config = FcInitLoadConfigAndFonts();
    if (!m_library->config)
        throw BadValue("fontconfig cannot start; text cannot be drawn");
    if (FT_Init_FreeType(&m_library->freetype) != 0)
        throw BadValue("FreeType cannot start; text cannot be drawn");
}

Fonts::~Fonts() = default;

FT_Face Fonts::face(std::string_view families, int weight, bool italic, std::vector<std::string>& substituted) {
    // The key is the list exactly as written, so "Arial,serif" and "Arial, serif" are cached
    // apart, though both reach the one open face through faces.
    const auto key = std::make_tuple(std::string(families), weight, italic);
    if (const auto known = m_library->matches.find(key); known != m_library->matches.end())
        return known->second;

    const std::vector<std::string> names = family_names(families);
    const Pattern pattern(FcPatternCreate());
    if (!pattern)
        throw BadValue("out of memory");
    for (const std::string& name : names)
        FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    // Added after every requested name, so fontconfig prefers the requested families and uses the
    // default only when none of them is installed.
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(default_font_family.data()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    // Configuration substitution comes before default substitution, and both come before
    // FcFontMatch, so that the match sees a complete pattern.
    FcConfigSubstitute(m_library->config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const Pattern match(FcFontMatch(m_library->config, pattern.get(), &result));
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    int index = 0;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch)
        throw BadValue("no font is installed for text (install fonts-dejavu-core)");
    // When the match gives no FC_INDEX, the index stays 0, the first face in the file.
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
    FcPatternGetString(match.get(), FC_FAMILY, 0, &family);
    const std::string found = family ? reinterpret_cast<const char*>(family) : "";

    // A family asked for by name that the match is not: the user should know.
    const bool named = std::ranges::any_of(names, [](const std::string& name) { return !generic(name); });
    const bool honoured = std::ranges::any_of(names, [&](const std::string& name) {
        return generic(name) || same_name(name, found);
    });
    if (named && !honoured) {
        const std::string note = "font \"" + std::string(families) + "\" is not installed; drawn in " + found;
        if (std::ranges::find(substituted, note) == substituted.end())
            substituted.push_back(note);
    }

    const auto face_key = std::make_pair(std::string(reinterpret_cast<const char*>(file)), index);
    // operator[] inserts a null face for a new file and index. On a failed open the placeholder is
    // erased, so a later call tries again instead of getting null.
    FT_Face& face = m_library->faces[face_key];
    if (!face && FT_New_Face(m_library->freetype, face_key.first.c_str(), index, &face) != 0) {
        m_library->faces.erase(face_key);
        throw BadValue("the font file " + face_key.first + " cannot be read");
    }
    // Cached only after the face opened, so a failed request is never remembered.
    m_library->matches.emplace(key, face);
    return face;
}

}  // namespace svg::detail

