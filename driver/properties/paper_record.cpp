/*
 * Converts paper settings records to and from tagged text and maps a list index to a paper number,
 * a store slot or a defaults row. Formatting and parsing both walk kValueElementTags, so the
 * element order and the field each tag fills are defined in one place. Slot numbering puts one
 * block of kPaperNumberCount slots per stored resolution, in the order of kStoredResolutions.
 */
#include "properties/paper_record.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "properties/element_search.h"

// Formatting and parsing both follow this order, and each entry binds a tag pair to the record
// field it fills through a member pointer.
const ValueElementTags kValueElementTags[9] = {
    {"<gamma>", "</gamma>", &PaperSettingRecord::gamma},
    {"<bothway>", "</bothway>", &PaperSettingRecord::bidirectional},
    {"<inkdensity>", "</inkdensity>", &PaperSettingRecord::color_density},
    {"<delaytime>", "</delaytime>", &PaperSettingRecord::drying_time},
    {"<feedoffset>", "</feedoffset>", &PaperSettingRecord::feed_adjustment},
    {"<vacuum>", "</vacuum>", &PaperSettingRecord::suction},
    {"<adjustmode>", "</adjustmode>", &PaperSettingRecord::cut_method},
    {"<paperthick>", "</paperthick>", &PaperSettingRecord::paper_thickness},
    {"<gap>", "</gap>", &PaperSettingRecord::platen_gap},
};

namespace {

// Photo-black numbers follow the matte-black ones: with eight matte-black papers, photo-black
// index 0 is number 9.
constexpr std::int32_t kFirstPhotoBlackNumber = static_cast<std::int32_t>(kMatteBlackPaperCount) + 1;

// Covers space and the control characters tab through carriage return.
bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The leading decimal number of an element's content, held to 32 bits.
std::int32_t content_value(std::string_view content) {
    std::size_t at = 0;
    while (at < content.size() && is_space(content[at])) ++at;
    bool negative = false;
    // Only one sign is taken. A second one stops the digit loop, so "--5" reads as 0.
    if (at < content.size() && (content[at] == '-' || content[at] == '+')) negative = content[at++] == '-';
    constexpr std::int64_t kBeyondRange = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; at < content.size() && is_digit(content[at]); ++at)
        magnitude = std::min(magnitude * 10 + (content[at] - '0'), kBeyondRange);
    const std::int64_t value = negative ? -magnitude : magnitude;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::optional<int> paper_number(CartridgeList list, std::int32_t index) {
    const bool photo = list == CartridgeList::PhotoBlack;
    const auto count = static_cast<std::int32_t>(photo ? kPhotoBlackPaperCount : kMatteBlackPaperCount);
    // A negative index, or one at or past the list's count, has no number.
    if (index < 0 || index >= count) return std::nullopt;
    return index + (photo ? kFirstPhotoBlackNumber : 1);
}

std::optional<std::size_t> paper_slot(int resolution, int number) {
    // std::find, not std::ranges::find: a module holding a ranges function
    // object (a unique global in some builds) cannot be unloaded.
    const auto block = std::find(std::begin(kStoredResolutions), std::end(kStoredResolutions), resolution) -
                       std::begin(kStoredResolutions);
    if (block == std::ssize(kStoredResolutions) || number < 1 || number > kPaperNumberCount) return std::nullopt;
    // Each resolution block holds kPaperNumberCount slots: 720 dpi, paper 3 gives 1 * 20 + 3 - 1 =
    // 22.
    return static_cast<std::size_t>(block * kPaperNumberCount + number - 1);
}

std::optional<std::size_t> record_slot(int resolution, CartridgeList list, std::int32_t index) {
    const std::optional<int> number = paper_number(list, index);
    if (!number) return std::nullopt;
    return paper_slot(resolution, *number);
}

std::string format_paper_record(const PaperSettingRecord& record) {
    std::string text;
    for (const ValueElementTags& tags : kValueElementTags) {
        // snprintf, not std::to_string: the digit table of std::to_string is a
        // unique global, and a module holding one cannot be unloaded.
        char value[16];
        std::snprintf(value, sizeof value, "%d", static_cast<int>(record.*tags.field));
        text += tags.open;
        text += value;
        text += tags.close;
    }
    return text;
}

bool parse_paper_record(std::string_view text, PaperSettingRecord& record) {
    for (const ValueElementTags& tags : kValueElementTags) {
        const std::optional<std::string_view> content = find_element(text, tags.open, tags.close);
        // Returns at the first missing element, leaving the later fields untouched.
        if (!content) return false;
        record.*tags.field = content_value(*content);
    }
    return true;
}

std::size_t defaults_row(int resolution, int number) {
    // Any resolution other than 720 uses the first block: resolution 720 with number 3 gives
    // kPaperSettingBlockRows + 2, and 360 gives 2.
    return (resolution == 720 ? kPaperSettingBlockRows : 0) + static_cast<std::size_t>(number - 1);
}
