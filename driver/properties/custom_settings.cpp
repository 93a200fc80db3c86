#include "properties/custom_settings.h"

#include "description/configured_entry.h"
#include "properties/definitions_file.h"
#include "properties/settings_state.h"

namespace {

// The field of the paper record that each per-resolution item carries, in
// the catalogue order of the items.
constexpr std::array<std::int32_t PaperSettingRecord::*, kPaperSettingItemCount> kItemFields = {
    &PaperSettingRecord::gamma,           // GammaMode
    &PaperSettingRecord::bidirectional,   // BothSideProcess
    &PaperSettingRecord::cut_method,      // CutAdjustMode
    &PaperSettingRecord::feed_adjustment, // FeedOffset
    &PaperSettingRecord::color_density,   // InkDensity
    &PaperSettingRecord::drying_time,     // PathDelayTime
    &PaperSettingRecord::paper_thickness, // PaperThick
    &PaperSettingRecord::suction,         // VacuumIndex
    &PaperSettingRecord::platen_gap,      // PlatenGapMode
};

// Colour depth values of the entries printed in colour: RGB and 256 colours.
constexpr int kRGBDepth = 4;
constexpr int kIndexedDepth = 256;

// A paper item not declared by a capability reads 0, the paper thickness 1.
long undeclared_value(PaperSettingItem item) { return item == PaperSettingItem::PaperThick ? 1 : 0; }

}  // namespace

CustomSettings::CustomSettings(const VT_Plotter_Definition& definition) : m_items(definition) {
    if (const auto entry = configured_entry(definition)) {
        m_color_depth = entry->color_depth;
        m_resolution = entry->x_resolution;
    }
    read_items();
}

bool CustomSettings::color_output() const { return m_color_depth == kRGBDepth || m_color_depth == kIndexedDepth; }

std::int32_t CustomSettings::selected_paper() const {
    return values.cartridge == CartridgeList::PhotoBlack ? values.paper_kind_pk : values.paper_kind_mk;
}

std::int32_t& CustomSettings::selection_of(CartridgeList list) {
    return list == CartridgeList::PhotoBlack ? values.paper_kind_pk : values.paper_kind_mk;
}

void CustomSettings::read_items() {
    for (std::size_t color = 0; color < kColorItemCount; ++color)
        values.colors[color] = m_items.configured_value(kColorItems[color]);
    for (std::size_t flag = 0; flag < kFlagItemCount; ++flag)
        values.flags[flag] = m_items.configured_value(kFlagItems[flag]) != 0;

    const auto declared = [this](const wchar_t* name) {
        return static_cast<std::int32_t>(m_items.declared_value(name, 0));
    };
    values.device_id = declared(Item_Device_ID);
    values.color_correct_mode = declared(Item_ColorCorrectMode);
    const std::int32_t cartridge_option = declared(Item_CartrigeOpt);
    values.color8_mode = declared(Item_Color8Mode);
    // Without the photo-black choice the matte-black list is active, whatever
    // the cartridge option holds.
    values.cartridge = photo_black_offered() && cartridge_option != 0 ? CartridgeList::PhotoBlack
                                                                      : CartridgeList::MatteBlack;
    values.paper_kind_mk = declared(Item_PaperKindMode_mk);
    values.paper_kind_pk = declared(Item_PaperKindMode_pk);

    // Until the user switches paper or cartridge, the items are the source of
    // the current values, not the store.
    for (std::size_t setting = 0; setting < kPaperSettingItemCount; ++setting) {
        const auto item = static_cast<PaperSettingItem>(setting);
        CurrentPaperRecord.*kItemFields[setting] = static_cast<std::int32_t>(
            m_items.declared_value(paper_setting_item_name(item, item_resolution()), undeclared_value(item)));
    }
}

void CustomSettings::select_paper(std::int32_t index) {
    std::int32_t& selection = selection_of(values.cartridge);
    // Choosing the paper already selected keeps its current values: loading
    // its stored record would drop the edits not yet stored.
    if (index != selection) {
        store_current_record();
        selection = index;
        load_current_record(values.cartridge, index);
    }
    SettingsCommitted = false;
}

void CustomSettings::select_cartridge(CartridgeList list) {
    if (list != values.cartridge) {
        store_current_record();
        values.cartridge = list;
        load_current_record(list, selected_paper());
    }
    SettingsCommitted = false;
}

void CustomSettings::select_gamma(std::int32_t row) {
    CurrentPaperRecord.gamma = row;
    SettingsCommitted = false;
}

void CustomSettings::set_bidirectional(bool on) {
    CurrentPaperRecord.bidirectional = on ? 1 : 0;
    SettingsCommitted = false;
}

void CustomSettings::store_current_record() const {
    if (const auto slot = record_slot(item_resolution(), values.cartridge, selected_paper()))
        paper_record_store().keep(*slot, format_paper_record(CurrentPaperRecord));
}

void CustomSettings::load_current_record(CartridgeList list, std::int32_t index) const {
    if (const auto slot = record_slot(item_resolution(), list, index))
        parse_paper_record(paper_record_store().slot(*slot), CurrentPaperRecord);
}

std::optional<std::size_t> CustomSettings::paper_defaults_row() const {
    const std::optional<int> number = paper_number(values.cartridge, selected_paper());
    if (!number) return std::nullopt;
    return defaults_row(m_resolution == 720 ? 720 : 360, *number);
}

void CustomSettings::commit() {
    SettingsCommitted = true;
    try {
        write_items();
        store_current_record();
        write_definitions_file();
        // The other resolution's items describe the same paper, from its stored record.
        if (const auto slot = record_slot(other_resolution(), values.cartridge, selected_paper())) {
            parse_paper_record(paper_record_store().slot(*slot), CurrentPaperRecord);
            write_paper_items(other_resolution(), 0);
        }
    } catch (...) {
        // An item that could not take its value: what is on disk is no
        // committed state to export.
        SettingsCommitted = false;
        throw;
    }
}

void CustomSettings::cancel() { SettingsCommitted = false; }

// In the order the dialog writes them: colours, flags, printer and paper
// choices with the current resolution's gamma and bidirectional items between
// them, then the current resolution's remaining paper items.
void CustomSettings::write_items() const {
    for (std::size_t color = 0; color < kColorItemCount; ++color)
        m_items.write_long(kColorItems[color], values.colors[color]);
    for (std::size_t flag = 0; flag < kFlagItemCount; ++flag)
        m_items.write_boolean(kFlagItems[flag], values.flags[flag]);

    const auto item_name = [this](PaperSettingItem item) { return paper_setting_item_name(item, item_resolution()); };
    m_items.write_long(Item_Device_ID, values.device_id);
    m_items.write_long(Item_PaperKindMode_mk, values.paper_kind_mk);
    m_items.write_long(Item_PaperKindMode_pk, values.paper_kind_pk);
    m_items.write_long(item_name(PaperSettingItem::GammaMode), CurrentPaperRecord.gamma);
    m_items.write_long(Item_ColorCorrectMode, values.color_correct_mode);
    m_items.write_long(item_name(PaperSettingItem::BothSideProcess), CurrentPaperRecord.bidirectional);
    m_items.write_long(Item_CartrigeOpt, static_cast<long>(values.cartridge));
    m_items.write_long(Item_Color8Mode, values.color8_mode);
    write_paper_items(item_resolution(), static_cast<std::size_t>(PaperSettingItem::CutAdjustMode));
}

// The per-resolution items from `first_item` on, in catalogue order, from CurrentPaperRecord.
void CustomSettings::write_paper_items(int resolution, std::size_t first_item) const {
    for (std::size_t setting = first_item; setting < kPaperSettingItemCount; ++setting) {
        const auto item = static_cast<PaperSettingItem>(setting);
        m_items.write_long(paper_setting_item_name(item, resolution), CurrentPaperRecord.*kItemFields[setting]);
    }
}
