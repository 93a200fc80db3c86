// Names of the custom items through which the host's plotter configuration
// carries the printer variant and the user's choices. Names are compared
// exactly, case included.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr wchar_t Item_RASTER_Draw2Black[] = L"RASTER_Draw2Black";
inline constexpr wchar_t Item_RASTER_ConvertColor1[] = L"RASTER_ConvertColor1";
inline constexpr wchar_t Item_RASTER_ConvertColor2[] = L"RASTER_ConvertColor2";
inline constexpr wchar_t Item_RASTER_ConvertColor3[] = L"RASTER_ConvertColor3";
inline constexpr wchar_t Item_RASTER_RGB_Compare1_IndexColor[] = L"RASTER_RGB_Compare1_IndexColor";
inline constexpr wchar_t Item_RASTER_RGB_Compare2_IndexColor[] = L"RASTER_RGB_Compare2_IndexColor";
inline constexpr wchar_t Item_RASTER_RGB_Compare3_IndexColor[] = L"RASTER_RGB_Compare3_IndexColor";
inline constexpr wchar_t Item_RASTER_RGB_Swap1_IndexColor[] = L"RASTER_RGB_Swap1_IndexColor";
inline constexpr wchar_t Item_RASTER_RGB_Swap2_IndexColor[] = L"RASTER_RGB_Swap2_IndexColor";
inline constexpr wchar_t Item_RASTER_RGB_Swap3_IndexColor[] = L"RASTER_RGB_Swap3_IndexColor";
inline constexpr wchar_t Item_Device_ID[] = L"Device_ID";
inline constexpr wchar_t Item_PaperKindMode_mk[] = L"PaperKindMode_mk";
inline constexpr wchar_t Item_PaperKindMode_pk[] = L"PaperKindMode_pk";
inline constexpr wchar_t Item_ColorCorrectMode[] = L"ColorCorrectMode";
inline constexpr wchar_t Item_CartrigeOpt[] = L"CartrigeOpt";
inline constexpr wchar_t Item_Color8Mode[] = L"Color8Mode";

// Kept apart from the list below.
inline constexpr wchar_t Item_RASTER_RGB_Back_Color[] = L"RASTER_RGB_Back_Color";
inline constexpr wchar_t Item_RASTER_ChangeColor[] = L"RASTER_ChangeColor";

// Settings of the selected paper type held once per resolution, as items named
// base name + "_360" or base name + "_720"; in catalogue order.
enum class PaperSettingItem : std::size_t {
    GammaMode,
    BothSideProcess,
    CutAdjustMode,
    FeedOffset,
    InkDensity,
    PathDelayTime,
    PaperThick,
    VacuumIndex,
    PlatenGapMode,
};
inline constexpr std::size_t kPaperSettingItemCount = 9;

inline constexpr std::array<const wchar_t*, kPaperSettingItemCount> PaperSettingItemBaseNames = {
    L"GammaMode", L"BothSideProcess", L"CutAdjustMode", L"FeedOffset", L"InkDensity",
    L"PathDelayTime", L"PaperThick", L"VacuumIndex", L"PlatenGapMode",
};

// Suffixes of the 360 dpi and the 720 dpi items.
inline constexpr std::array<const wchar_t*, 2> ResolutionItemSuffixes = {L"_360", L"_720"};

namespace custom_items_detail {

inline constexpr std::size_t kPaperSettingNameLength = 24;   // terminator included

using PaperSettingNames =
    std::array<std::array<std::array<wchar_t, kPaperSettingNameLength>, kPaperSettingItemCount>, 2>;

// Every base name joined with every suffix; [resolution set][setting].
constexpr PaperSettingNames join_paper_setting_names() {
    PaperSettingNames names{};
    for (std::size_t set = 0; set < ResolutionItemSuffixes.size(); ++set) {
        for (std::size_t item = 0; item < kPaperSettingItemCount; ++item) {
            std::size_t end = 0;
            for (const wchar_t* part : {PaperSettingItemBaseNames[item], ResolutionItemSuffixes[set]}) {
                for (; *part != L'\0'; ++part) {
                    names[set][item].at(end++) = *part;   // at(): an overlong name stops the build
                }
            }
        }
    }
    return names;
}

inline constexpr PaperSettingNames kPaperSettingNames = join_paper_setting_names();

}  // namespace custom_items_detail

// The name of a per-resolution item: the 360 dpi item at resolution 360, the
// 720 dpi item at any other resolution.
constexpr const wchar_t* paper_setting_item_name(PaperSettingItem item, std::int32_t resolution) {
    return custom_items_detail::kPaperSettingNames[resolution == 360 ? 0 : 1]
        [static_cast<std::size_t>(item)].data();
}

// The catalogue of item names, in order: variant, colour and paper items, then
// the nine 360 dpi items and the nine 720 dpi items.
inline constexpr std::size_t kGeneralItemCount = 16;
inline constexpr std::size_t kCustomItemCount = kGeneralItemCount + 2 * kPaperSettingItemCount;

inline constexpr std::array<const wchar_t*, kCustomItemCount> CustomItemNames = [] {
    std::array<const wchar_t*, kCustomItemCount> names = {
        Item_RASTER_Draw2Black,
        Item_RASTER_ConvertColor1,
        Item_RASTER_ConvertColor2,
        Item_RASTER_ConvertColor3,
        Item_RASTER_RGB_Compare1_IndexColor,
        Item_RASTER_RGB_Compare2_IndexColor,
        Item_RASTER_RGB_Compare3_IndexColor,
        Item_RASTER_RGB_Swap1_IndexColor,
        Item_RASTER_RGB_Swap2_IndexColor,
        Item_RASTER_RGB_Swap3_IndexColor,
        Item_Device_ID,
        Item_PaperKindMode_mk,
        Item_PaperKindMode_pk,
        Item_ColorCorrectMode,
        Item_CartrigeOpt,
        Item_Color8Mode,
    };
    std::size_t next = kGeneralItemCount;
    for (const auto& set : custom_items_detail::kPaperSettingNames) {
        for (const auto& name : set) {
            names[next++] = name.data();
        }
    }
    return names;
}();
