// What the engine and the factory settings need to know of each paper type,
// in the order of the photo-black list (the matte-black list is its first
// eight entries).
#pragma once

#include <cstdint>

#include "description/tables.h"

namespace paper_types {

// Paper types that share their 360 dpi print passes.
enum class PassGroup {
    Uncoated,
    LineDrawing,
    Draft,
    Translucent,
    CoatedAndMatte,
    Photo,
};

struct PaperType {
    std::int32_t media_code;        // engine media code
    PassGroup pass_group;
    std::int32_t paper_thickness;   // factory value, 0.1 mm
};

inline constexpr PaperType PaperTypes[kPhotoBlackPaperCount] = {
    {1, PassGroup::Uncoated, 1},          // Uncoated Paper
    {332, PassGroup::LineDrawing, 1},     // Uncoated Paper (line drawing)
    {1, PassGroup::Draft, 1},             // Uncoated Paper (draft)
    {305, PassGroup::Translucent, 1},     // Translucent Paper
    {318, PassGroup::CoatedAndMatte, 1},  // Coated Inkjet Paper
    {306, PassGroup::CoatedAndMatte, 2},  // Matte Paper Heavy
    {274, PassGroup::CoatedAndMatte, 2},  // Matte Paper Archive
    {330, PassGroup::CoatedAndMatte, 1},  // Matte Paper Light
    {281, PassGroup::Photo, 3},           // Photo Paper Gloss
    {275, PassGroup::Photo, 3},           // Photo Paper Satin
    {281, PassGroup::Photo, 3},           // Photo Paper Gloss (170)
    {275, PassGroup::Photo, 3},           // Photo Paper Satin (170)
};

}  // namespace paper_types
