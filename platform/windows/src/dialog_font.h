#pragma once

// The dialog font: every dialog's font ("MS Sans Serif" and the like) is
// drawn and measured as Liberation Sans, found through fontconfig and read
// with FreeType, so that every UI backend has the same metrics. A size in
// points is rendered at 96 pixels per inch.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "windows.h"

namespace win32 {

// The font file, or nothing when fontconfig finds no Liberation Sans.
std::optional<std::string> dialog_font_file();

// The pixel height of the font's em at a point size.
int dialog_font_pixels(int points);

struct FontMetrics {
    int average_width;  // of "A".."Z" and "a".."z", rounded as Windows does
    int height;         // ascent plus descent
    int ascent;
};
// Nothing when the font cannot be read.
std::optional<FontMetrics> dialog_font_metrics(int points);

// The advance of a text in pixels (0 when the font cannot be read).
int text_width(int points, std::wstring_view text);

// Renders a text with its top-left corner at x, y: `plot(x, y, coverage)`
// for each pixel the glyphs cover (coverage 1 to 255).
void render_text(int points, int x, int y, std::wstring_view text,
                 const std::function<void(int, int, int)>& plot);

}  // namespace win32
