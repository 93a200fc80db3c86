// The small pictures of the spool-status window, drawn at compile time from
// a few rectangles on the dialog's face colour.
#pragma once

#include <array>
#include <cstddef>

#include "win32_resources.h"

inline constexpr int kPictureSide = 20;
using PicturePixels = std::array<DWORD, kPictureSide * kPictureSide>;

// A rectangle of one colour (0x00RRGGBB).
struct PicturePatch {
    int x;
    int y;
    int width;
    int height;
    DWORD colour;
};

// The patches painted in order, later ones over earlier ones.
template <std::size_t N>
constexpr PicturePixels draw_picture(const PicturePatch (&patches)[N]) {
    PicturePixels pixels{};
    pixels.fill(0xD4D0C8);
    for (const PicturePatch& patch : patches)
        for (int y = patch.y; y < patch.y + patch.height; ++y)
            for (int x = patch.x; x < patch.x + patch.width; ++x)
                pixels[static_cast<std::size_t>(y * kPictureSide + x)] = patch.colour;
    return pixels;
}

// A printer with a sheet in it.
inline constexpr PicturePatch kPrinterPatches[] = {
    {5, 1, 10, 7, 0xFFFFFF}, {2, 7, 16, 9, 0x606060}, {3, 8, 14, 7, 0xA0A0A0}, {4, 12, 12, 2, 0x202020},
    {14, 9, 2, 2, 0x00C000},
};
// A plug and its cable.
inline constexpr PicturePatch kPortPatches[] = {
    {1, 8, 3, 1, 0xC0A000}, {1, 11, 3, 1, 0xC0A000}, {4, 6, 6, 8, 0x404040}, {10, 9, 9, 2, 0x000080},
};
// A written sheet with a folded corner.
inline constexpr PicturePatch kFilePatches[] = {
    {4, 1, 12, 18, 0x000000}, {5, 2, 10, 16, 0xFFFFFF}, {12, 2, 3, 3, 0xA0A0A0},
    {7, 7, 6, 1, 0x000080},  {7, 10, 6, 1, 0x000080},  {7, 13, 6, 1, 0x000080},
};
// An empty sheet.
inline constexpr PicturePatch kEmptySheetPatches[] = {
    {4, 1, 12, 18, 0x808080},
    {5, 2, 10, 16, 0xFFFFFF},
};
