// The advanced settings of one paper type as text, and the numbers by which
// the definitions file and the record store address the paper types.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "description/tables.h"

// The paper-type list of a black cartridge; the values are those of the
// CartrigeOpt item.
enum class CartridgeList : std::int32_t {
    MatteBlack = 0,  // PaperKindList_mk, chosen by PaperKindMode_mk
    PhotoBlack = 1,  // PaperKindList_pk, chosen by PaperKindMode_pk
};

// Paper numbers 1 to 8 are the matte-black list, 9 to 20 the photo-black list.
inline constexpr int kPaperNumberCount = 20;

// The paper number of an index in a list; nothing for an index outside it.
std::optional<int> paper_number(CartridgeList list, std::int32_t index);

// The resolutions whose records are kept, in the order of their blocks.
inline constexpr int kStoredResolutions[] = {360, 720};
inline constexpr std::size_t kRecordSlotCount = 2 * kPaperNumberCount;

// The store slot of a paper number at a resolution: the 360 dpi block first,
// papers in number order. Nothing for another resolution or number.
std::optional<std::size_t> paper_slot(int resolution, int number);
// The slot of the paper at `index` in `list`, at a resolution.
std::optional<std::size_t> record_slot(int resolution, CartridgeList list, std::int32_t index);

// The nine value elements of a record, gamma first and gap last, without
// separators: "<gamma>1</gamma><bothway>1</bothway>...<gap>0</gap>".
std::string format_paper_record(const PaperSettingRecord& record);

// Reads the nine value elements of `text` into `record`, in the order they
// are written. Each content reads as a decimal integer: leading white space
// skipped, an optional sign, the digits up to the first other character (none
// reads as 0; beyond the 32-bit range the nearest end of it). Stops at the
// first element that is missing and answers false; the fields read before it
// keep their new values, the others their previous ones.
bool parse_paper_record(std::string_view text, PaperSettingRecord& record);

// The open and close tags of the value elements, in the order they are
// written; the checks of a definitions file look for each of them.
struct ValueElementTags {
    std::string_view open;
    std::string_view close;
    std::int32_t PaperSettingRecord::*field;
};
extern const ValueElementTags kValueElementTags[9];

// The row of PaperSettingDefaults that holds the factory values of a paper
// number: in the 720 dpi block at 720 dpi, in the 360 dpi block otherwise.
std::size_t defaults_row(int resolution, int number);
