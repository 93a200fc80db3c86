// English texts of the driver's constant tables.
#pragma once

#include "resources/table_texts_layout.h"

// The English entries of TableTexts. Each list is filled by position, so the order of the paper
// kinds, colour-correction modes, cut modes and platen-gap modes decides which entry sits at each
// index. Every language has to keep the same order and the same number of entries.
inline constexpr TableTexts kTableTexts{
    .paper_kinds = {
        L"Uncoated Paper",
        L"Uncoated Paper (line drawing)",
        L"Uncoated Paper (draft)",
        L"Translucent Paper",
        L"Coated Inkjet Paper",
        L"Matte Paper Heavy",
        L"Matte Paper Archive",
        L"Matte Paper Light",
        L"Photo Paper Gloss",
        L"Photo Paper Satin",
        L"Photo Paper Gloss (170)",
        L"Photo Paper Satin (170)",
    },
    .color_correct_modes = {L"Photo-realistic", L"Vivid"},
    .cut_adjust_modes = {L"Standard", L"Thin Paper", L"Thick Paper, Fast", L"Thick Paper, Slow"},
    .platen_gap_modes = {L"Auto", L"Wider", L"Wide", L"Standard", L"Narrow"},
    .media_candidate_endings = {
        .roll_portrait = L"_Roll_Paper_Portrait",
        .roll_landscape = L"_Roll_Paper_Landscape",
        .save_roll = L"_Save_Roll_Paper",
        .borderless_portrait = L"_Roll_Borderless_Portrait",
        .borderless_landscape = L"_Roll_Borderless_Landscape",
        .manual_feed = L"_Manual_Feed",
    },
};
