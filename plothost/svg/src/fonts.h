// Fonts for text: found by fontconfig from the font-family list, weight and
// style, opened with FreeType. A family that is not installed falls back to
// the default font, DejaVu Sans (fonts-dejavu-core), and the substitution
// is noted for the user.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace svg::detail {

inline constexpr std::string_view default_font_family = "DejaVu Sans";

class Fonts {
public:
    // Starts fontconfig and FreeType. Throws BadValue when they cannot start.
    Fonts();
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // The face for a font-family list as written ("Arial, 'Liberation Sans',
    // sans-serif"; empty for the default font), a weight of 1 to 1000 and the
    // style. A family asked for but not installed adds a text to
    // `substituted` (each once). Throws BadValue when no font is installed.
    FT_Face face(std::string_view families, int weight, bool italic, std::vector<std::string>& substituted);

private:
    struct Library;
    std::unique_ptr<Library> m_library;
};

}  // namespace svg::detail
