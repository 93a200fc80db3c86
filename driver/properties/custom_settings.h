// The model behind the Custom Properties dialog: the values it reads from the
// custom items of a plotter definition when it opens, the moves of paper
// records between the current record and the store while the user switches
// paper and cartridge, and the commit on OK that writes the items of both
// resolutions and the definitions file. The dialog binds its controls to it;
// nothing here needs a window.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "description/custom_items.h"
#include "properties/custom_item_access.h"
#include "properties/paper_record.h"

// The colour substitution items, in the order of the dialog's colour boxes:
// the screen colours of rows 1 to 3, then their print colours.
inline constexpr std::size_t kColorItemCount = 6;
inline constexpr std::array<const wchar_t*, kColorItemCount> kColorItems = {
    Item_RASTER_RGB_Compare1_IndexColor, Item_RASTER_RGB_Compare2_IndexColor, Item_RASTER_RGB_Compare3_IndexColor,
    Item_RASTER_RGB_Swap1_IndexColor,    Item_RASTER_RGB_Swap2_IndexColor,    Item_RASTER_RGB_Swap3_IndexColor,
};

// The boolean items: "Apply Color Conversion", "Convert all to black" and the
// "Apply" of substitution rows 1 to 3.
inline constexpr std::size_t kFlagItemCount = 5;
inline constexpr std::array<const wchar_t*, kFlagItemCount> kFlagItems = {
    Item_RASTER_ChangeColor, Item_RASTER_Draw2Black, Item_RASTER_ConvertColor1, Item_RASTER_ConvertColor2,
    Item_RASTER_ConvertColor3,
};
enum FlagItem : std::size_t {
    ChangeColorFlag,
    Draw2BlackFlag,
    ConvertColor1Flag,
    ConvertColor2Flag,
    ConvertColor3Flag,
};

// The values the dialog shows besides the current paper record, each tied to
// one custom item.
struct CustomItemValues {
    std::array<bool, kFlagItemCount> flags{};
    std::array<long, kColorItemCount> colors{};  // 0x00BBGGRR, "White" 0x000000, "Black" 0xFFFFFF
    std::int32_t device_id = 0;
    std::int32_t color_correct_mode = 0;         // row of ColorCorrectModeList
    std::int32_t color8_mode = 0;                // 0: no photo-black choice
    CartridgeList cartridge = CartridgeList::MatteBlack;  // the active list
    std::int32_t paper_kind_mk = 0;              // selection in PaperKindList_mk
    std::int32_t paper_kind_pk = 0;              // selection in PaperKindList_pk
};

class CustomSettings {
public:
    // Reads the colour depth and resolution of the configured output entry
    // and the custom items. Colour and boolean items count when the
    // configuration holds them; the others when their capability is declared
    // (else 0, and 1 for the paper thickness). The current resolution's
    // paper items become CurrentPaperRecord.
    explicit CustomSettings(const VT_Plotter_Definition& definition);

    CustomItemValues values;

    // Whether the configuration holds a colour item: a colour box without its
    // item stays empty and picks no colour.
    bool holds_color_item(std::size_t color) const { return m_items.holds(kColorItems.at(color)); }
    // Colour output: colour depth value 4 (RGB) or 256.
    bool color_output() const;
    // The horizontal resolution; "Quality Selection: Fast" at 360.
    float resolution() const { return m_resolution; }
    bool fast_quality() const { return m_resolution == 360; }
    // The photo-black list is offered only by printers with Color8Mode.
    bool photo_black_offered() const { return values.color8_mode != 0; }
    // The selection in the active list.
    std::int32_t selected_paper() const;

    // Each of these changes the settings: they no longer count as committed.
    // Selection change in the paper type list: the current values go to the
    // store under the old selection and the new selection's record is loaded;
    // choosing the selected paper again keeps the current values.
    void select_paper(std::int32_t index);
    // "Photo Black" or "Matte Black": the same between the two lists;
    // choosing the active list moves no record.
    void select_cartridge(CartridgeList list);
    // The gamma combo box and the "Bidirectional Printing" check box.
    void select_gamma(std::int32_t row);
    void set_bidirectional(bool on);

    // CurrentPaperRecord into the store slot of the active list's selection.
    void store_current_record() const;
    // The store slot of a paper at the current resolution into CurrentPaperRecord.
    void load_current_record(CartridgeList list, std::int32_t index) const;

    // The row of PaperSettingDefaults for "Reset To Defaults" of the selected
    // paper; nothing when the selection is outside its list.
    std::optional<std::size_t> paper_defaults_row() const;

    // OK: the settings count as committed; writes the items the
    // configuration holds, the store to the definitions file, and the other
    // resolution's items from the selected paper's stored record.
    void commit();
    // Cancel: nothing is written, and the settings no longer count as committed.
    void cancel();

private:
    // The resolution whose items and store records the dialog shows: the
    // 360 dpi ones at 360, the 720 dpi ones at any other resolution.
    int item_resolution() const { return fast_quality() ? 360 : 720; }
    int other_resolution() const { return fast_quality() ? 720 : 360; }
    std::int32_t& selection_of(CartridgeList list);
    void read_items();
    void write_items() const;
    void write_paper_items(int resolution, std::size_t first_item) const;

    CustomItemAccess m_items;
    int m_color_depth = 0;
    float m_resolution = 0;
};
