// The texts each user language supplies to the constant tables. Every
// language folder holds a "table_texts.h" defining `kTableTexts` of this type;
// the tables are compiled once per language against it.
#pragma once

#include <cstddef>

// The paper types of the printer family: the photo-black list has twelve,
// and its first eight form the matte-black list.
inline constexpr std::size_t kMatteBlackPaperCount = 8;
inline constexpr std::size_t kPhotoBlackPaperCount = 12;

// The part of a media size name that follows the size ("A4", "ANSI B"), for
// each kind of row.
struct MediaRowEndings {
    const wchar_t* roll_portrait;
    const wchar_t* roll_landscape;
    const wchar_t* save_roll;
    const wchar_t* borderless_portrait;
    const wchar_t* borderless_landscape;
    const wchar_t* manual_feed;
};

struct TableTexts {
    // The photo-black list; its first eight names form the matte-black list.
    const wchar_t* paper_kinds[kPhotoBlackPaperCount];
    // Rows of ColorCorrectModeList, CutAdjustModeList and PlatenGapModeList.
    const wchar_t* color_correct_modes[2];
    const wchar_t* cut_adjust_modes[4];
    const wchar_t* platen_gap_modes[5];
    // Endings of the media size candidate names; the size part is the English
    // one with blanks written as underscores ("ANSI_B").
    MediaRowEndings media_candidate_endings;
};
