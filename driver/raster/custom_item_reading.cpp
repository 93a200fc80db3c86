// Reading the custom items of the plot configuration into the device: the
// background colour, the colour substitution rules, the printer variant and
// paper choices, and the paper settings of both resolutions. A missing item
// switches its colour rule off and leaves every other value as it was.
#include <algorithm>
#include <optional>

#include "description/custom_items.h"
#include "raster/raster_driver.h"

namespace {

// The item's value; nothing when the configuration has no item of that name
// or the item holds no data. Boolean items read as 0 or 1.
std::optional<long> item_value(const VT_Custom_Configuration* items, const wchar_t* name) {
    if (!items) return std::nullopt;
    const VT_Custom_Item* item = items->find(name);
    if (!item) return std::nullopt;
    const VT_Smart_Pointer<VT_Custom_Data> data = item->get_data();
    if (!data) return std::nullopt;
    return data->get_long();
}

void read_long(const VT_Custom_Configuration* items, const wchar_t* name, int32_t& value) {
    if (const auto read = item_value(items, name)) value = static_cast<int32_t>(*read);
}

// Switches use the low byte of their value only.
bool switch_on(const std::optional<long>& value) { return value && (*value & 0xFF) != 0; }

// Colour items are 0x00BBGGRR: byte 0 red, byte 1 green, byte 2 blue.
uint8_t color_byte(long value, int byte) { return static_cast<uint8_t>(value >> (8 * byte)); }

RGBTriple rgb_of(long value) { return {color_byte(value, 0), color_byte(value, 1), color_byte(value, 2)}; }

// The host's colour order 0xAARRGGBB, opaque.
uint32_t opaque_host_color(long value) {
    const RGBTriple rgb = rgb_of(value);
    return 0xFF000000u | uint32_t{rgb.red} << 16 | uint32_t{rgb.green} << 8 | uint32_t{rgb.blue};
}

// A target colour of white is held as black.
constexpr long kWhiteItem = 0xFFFFFF;

struct RuleItems {
    const wchar_t* apply;
    const wchar_t* source;
    const wchar_t* target;
};

constexpr RuleItems kRuleItems[] = {
    {Item_RASTER_ConvertColor1, Item_RASTER_RGB_Compare1_IndexColor, Item_RASTER_RGB_Swap1_IndexColor},
    {Item_RASTER_ConvertColor2, Item_RASTER_RGB_Compare2_IndexColor, Item_RASTER_RGB_Swap2_IndexColor},
    {Item_RASTER_ConvertColor3, Item_RASTER_RGB_Compare3_IndexColor, Item_RASTER_RGB_Swap3_IndexColor},
};

// Rule k: on when its switch is on and both its colours are present. Without
// its switch item the colours are not read.
void read_rule(const VT_Custom_Configuration* items, std::size_t k, ColorSubstitution& rules) {
    const auto apply = item_value(items, kRuleItems[k].apply);
    rules.rule_enabled[k] = switch_on(apply);
    if (!apply) return;
    if (const auto source = item_value(items, kRuleItems[k].source))
        rules.source[k] = rgb_of(*source);
    else
        rules.rule_enabled[k] = false;
    if (const auto target = item_value(items, kRuleItems[k].target))
        rules.target[k] = *target == kWhiteItem ? RGBTriple{} : rgb_of(*target);
    else
        rules.rule_enabled[k] = false;
}

// The master switch stays on only when it leads to a conversion: all to
// black, or at least one rule.
void read_color_rules(const VT_Custom_Configuration* items, ColorSubstitution& rules) {
    rules.change_color = switch_on(item_value(items, Item_RASTER_ChangeColor));
    rules.draw_to_black = rules.change_color && switch_on(item_value(items, Item_RASTER_Draw2Black));
    if (rules.change_color && !rules.draw_to_black) {
        for (std::size_t k = 0; k < rules.rule_enabled.size(); ++k) read_rule(items, k, rules);
    } else {
        rules.rule_enabled.fill(false);
    }
    // std::any_of, not std::ranges::any_of: the ranges function object is a
    // unique global in some builds, and a module holding one cannot be unloaded.
    const bool any_rule = std::any_of(rules.rule_enabled.begin(), rules.rule_enabled.end(), [](bool on) { return on; });
    if (!rules.draw_to_black && !any_rule) rules.change_color = false;
}

}  // namespace

void RASTER_Driver::read_custom_items(const VT_Custom_Configuration* items) {
    m_back_color = opaque_host_color(item_value(items, Item_RASTER_RGB_Back_Color).value_or(0));
    read_color_rules(items, m_substitution);

    const std::pair<const wchar_t*, int32_t PrintSettings::*> printer_values[] = {
        {Item_Device_ID, &PrintSettings::Device_ID},
        {Item_PaperKindMode_mk, &PrintSettings::PaperKindMode_mk},
        {Item_PaperKindMode_pk, &PrintSettings::PaperKindMode_pk},
        {Item_ColorCorrectMode, &PrintSettings::ColorCorrectMode},
        {Item_CartrigeOpt, &PrintSettings::CartrigeOpt},
        {Item_Color8Mode, &PrintSettings::Color8Mode},
    };
    for (const auto& [name, value] : printer_values) read_long(items, name, m_settings.*value);

    constexpr int32_t kResolutions[] = {360, 720};
    for (std::size_t setting = 0; setting < kPaperSettingItemCount; ++setting) {
        for (std::size_t set = 0; set < std::size(kResolutions); ++set) {
            const auto item = static_cast<PaperSettingItem>(setting);
            read_long(items, paper_setting_item_name(item, kResolutions[set]),
                      m_settings.paper_settings_by_resolution[setting][set]);
        }
    }
}
