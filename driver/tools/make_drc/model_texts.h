// Texts of a model description that depend on its language.
#pragma once

#include <array>

struct ModelTexts {
    const wchar_t* descriptor;                   // "family|model"
    const wchar_t* info;                         // "family|model"
    std::array<const wchar_t*, 4> sources;       // descriptions of P0 .. P3
    std::array<const wchar_t*, 4> user_sizes;    // names of the user-defined sizes, from "User-"
    const wchar_t* user_size_description;        // "%s": the source's description
    std::array<const wchar_t*, 4> color_kinds;   // colour, RGB colour, greyscale, monochrome
};
