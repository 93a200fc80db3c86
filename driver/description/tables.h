// Constant tables of the VARNO printer family: paper types, value lists,
// factory paper settings, media sizes, print modes and the engine's bit and
// ink codes. Every part of the driver reads them; nothing writes them.
//
// Lengths are in 1/360 inch. Display names sit in fixed fields of 60 wide
// characters, terminator included. Lists that end with an empty name are
// read up to that name.
//
// The library is built once per user language: the paper-type and value-list
// display names and the media size candidate names are the language's own,
// while the media size tables keep their English names in every build.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "resources/table_texts_layout.h"

inline constexpr std::size_t kNameFieldLength = 60;

// A display name alone.
struct NameRecord {
    wchar_t name[kNameFieldLength];
};

// A display name and the value the engine receives for it.
struct NamedValue {
    wchar_t name[kNameFieldLength];
    std::int32_t value;
};

// Factory values of the advanced settings of one paper type at one resolution.
struct PaperSettingRecord {
    std::int32_t gamma;            // row of GammaModeList
    std::int32_t bidirectional;    // 0 off, 1 on
    std::int32_t color_density;    // percent, -50..50
    std::int32_t drying_time;      // 0.1 s per head pass, 0..50
    std::int32_t feed_adjustment;  // 0.01 %, -70..70
    std::int32_t suction;          // 0 standard .. 4 lowest
    std::int32_t cut_method;       // row of CutAdjustModeList
    std::int32_t paper_thickness;  // 0.1 mm
    std::int32_t platen_gap;       // row of PlatenGapModeList
};

// One media size of one media source.
struct MediaSizeRecord {
    wchar_t name[kNameFieldLength];
    std::int32_t paper_code;
    std::int32_t width;
    std::int32_t height;
    std::int32_t printable_width;
    std::int32_t printable_height;
};

// Engine job parameters of one paper type at one resolution.
struct PrintModeRecord {
    std::int32_t c0;   // engine media code of the paper type
    std::int32_t c1;
    std::int32_t c2;
    std::int32_t c3;
    std::int32_t c4;   // resolution
    std::int32_t c5;   // resolution
    std::int32_t c6;
    std::int32_t c7;
    std::int32_t c8;
    std::int32_t c9;
    std::int32_t c10;
};

// ---- Paper types ---------------------------------------------------------

// kMatteBlackPaperCount and kPhotoBlackPaperCount come with the layout of
// the translated table texts.
// "Uncoated Paper (draft)" has this index in both lists.
inline constexpr std::int32_t kDraftPaperIndex = 2;

// Matte-black list (PaperKindMode_mk) and photo-black list (PaperKindMode_pk);
// the photo-black list starts with the eight matte-black types in their order.
extern const std::array<NameRecord, kMatteBlackPaperCount + 1> PaperKindList_mk;
extern const std::array<NameRecord, kPhotoBlackPaperCount + 1> PaperKindList_pk;

// ---- Value lists: the stored setting is the row, the engine gets the value --

extern const std::array<NamedValue, 3 + 1> GammaModeList;
extern const std::array<NamedValue, 2 + 1> ColorCorrectModeList;
extern const std::array<NamedValue, 4 + 1> CutAdjustModeList;
extern const std::array<NamedValue, 5 + 1> PlatenGapModeList;

// ---- Factory paper settings ----------------------------------------------

// Two blocks, 360 dpi then 720 dpi. Within a block the matte-black types come
// first, then the photo-black types; the remaining rows are zero and unused.
inline constexpr std::size_t kPaperSettingBlockRows = 32;
inline constexpr std::size_t kPhotoBlackSettingsFirstRow = kMatteBlackPaperCount;

extern const std::array<PaperSettingRecord, 2 * kPaperSettingBlockRows> PaperSettingDefaults;

// ---- Media sizes -----------------------------------------------------------

// Device_ID: the printer width.
enum DeviceModel : std::int32_t {
    DeviceNarrow = 0,   // media up to 24 in wide
    DeviceWide = 1,     // media up to 44 in wide
};
inline constexpr std::int32_t kDeviceModelCount = 2;

// Media sources, as the host names them "P0" .. "P3".
enum MediaSource : std::int32_t {
    MediaSourceRoll = 0,
    MediaSourceSaveRoll = 1,      // roll paper without top and bottom margins
    MediaSourceBorderless = 2,    // borderless roll
    MediaSourceManualFeed = 3,    // cut sheets
};
inline constexpr std::int32_t kMediaSourceCount = 4;

// Name of the last row of every media size table, standing for any size the
// user defines; its paper code is 256 and its lengths are zero.
inline constexpr wchar_t UserDefinedMediaName[] = L"UserDefined";

// The MediaSizeTable of a printer width and media source; empty when either
// value is out of range.
std::span<const MediaSizeRecord> MediaSizeTable(std::int32_t device_id, std::int32_t media_source) noexcept;

// The names the host's media size name is matched against, one per row of the
// MediaSizeTable of the same printer width and source, in the same order.
// Empty when either value is out of range.
std::span<const NameRecord> MediaSizeCandidates(std::int32_t device_id, std::int32_t media_source) noexcept;

// ---- Print modes -----------------------------------------------------------

// The PrintModeTable for colour or monochrome output with the 8 or the 12
// paper types. Row = 2 x paper index + (0 at 360 dpi, 1 otherwise).
std::span<const PrintModeRecord> PrintModeTable(bool color_output, bool twelve_paper_types) noexcept;

// ---- Engine codes ----------------------------------------------------------

// Black ink codes: [0] photo black (Color8Mode 1, CartrigeOpt 1),
// [1] matte black (Color8Mode 1, CartrigeOpt 0), [2] matte black (Color8Mode 0).
extern const std::array<std::uint16_t, 3> BlackInkCode;

// MaskBitTable[i] is 0x80000000 >> i.
extern const std::array<std::uint32_t, 32> MaskBitTable;
// Bit positions in byte order of a little-endian 32-bit word: the mask at
// BitIndexTable[i] is the i-th pixel bit of a byte stream (0x80, 0x40, ...
// 0x01, then 0x8000, ...).
extern const std::array<std::int32_t, 32> BitIndexTable;
