// Paper-type lists and value lists, with the display names of the language
// this library is built for.
#include "description/tables.h"

#include "description/name_field.h"
#include "table_texts.h"

namespace {

// The first `Count` names of `names`, then the empty name that ends the list.
template <std::size_t Count, std::size_t Available>
    requires(Count <= Available)
constexpr std::array<NameRecord, Count + 1> name_list(const wchar_t* const (&names)[Available]) {
    std::array<NameRecord, Count + 1> list{};
    for (std::size_t i = 0; i < Count; ++i) {
        append_name(list[i].name, names[i]);
    }
    return list;
}

// Rows pairing `names` with `values`, then the empty row (value 0) that ends
// the list.
template <std::size_t Count>
constexpr std::array<NamedValue, Count + 1> value_list(const wchar_t* const (&names)[Count],
                                                       const std::int32_t (&values)[Count]) {
    std::array<NamedValue, Count + 1> list{};
    for (std::size_t i = 0; i < Count; ++i) {
        append_name(list[i].name, names[i]);
        list[i].value = values[i];
    }
    return list;
}

// Gamma values are written the same way in every language.
constexpr const wchar_t* kGammaNames[] = {L"1.5", L"1.8", L"2.2"};

}  // namespace

constexpr std::array<NameRecord, kMatteBlackPaperCount + 1> PaperKindList_mk =
    name_list<kMatteBlackPaperCount>(kTableTexts.paper_kinds);
constexpr std::array<NameRecord, kPhotoBlackPaperCount + 1> PaperKindList_pk =
    name_list<kPhotoBlackPaperCount>(kTableTexts.paper_kinds);

constexpr std::array<NamedValue, 3 + 1> GammaModeList = value_list(kGammaNames, {150, 180, 220});
// Vivid is the engine's colour mode 2; there is no mode 1.
constexpr std::array<NamedValue, 2 + 1> ColorCorrectModeList =
    value_list(kTableTexts.color_correct_modes, {0, 2});
constexpr std::array<NamedValue, 4 + 1> CutAdjustModeList =
    value_list(kTableTexts.cut_adjust_modes, {0, 1, 2, 3});
constexpr std::array<NamedValue, 5 + 1> PlatenGapModeList =
    value_list(kTableTexts.platen_gap_modes, {0, 1, 2, 3, 4});
