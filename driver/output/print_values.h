// What the print engine's records of a page are made from, grouped by when
// the device makes them: each group is made whole by one step of the plot
// and read by the later ones. Names that the driver's description gives keep
// their spelling (ColorCorrectMode, MediaSourceCode, ...).
#pragma once

#include <array>
#include <cstdint>

#include "description/custom_items.h"
#include "plotcfg/media.h"
#include "plotcfg/res_color_mem.h"

// The printer's choices and paper settings, read from the custom items when
// the device takes a plotter definition.
struct PrintSettings {
    int32_t ColorCorrectMode = 0;
    int32_t PaperKindMode_mk = 0;
    int32_t PaperKindMode_pk = 0;
    int32_t CartrigeOpt = 0;
    int32_t Color8Mode = 0;
    int32_t Device_ID = 0;
    // Per paper setting (in the order of PaperSettingItem), the values at
    // 360 dpi ([0]) and 720 dpi ([1]).
    std::array<std::array<int32_t, 2>, kPaperSettingItemCount> paper_settings_by_resolution{};
};

// What page set-up computes from the configured media and resolution.
struct PageGeometry {
    uint8_t media_unit_flag = 0;  // of the media description: 1 millimetres, otherwise dots
    // The printable area in dots, rounded.
    float printable_x1 = 0, printable_x2 = 0, printable_y1 = 0, printable_y2 = 0;
    int32_t origin_x = 0;         // first printed column
    int32_t origin_y = 0;         // first printed row
    int32_t print_width = 0;      // pixels per row handed to the engine
    int32_t print_rows = 0;       // rows of the printable area
    // The paper settings of the page's resolution, in the order of PaperSettingItem.
    std::array<int32_t, kPaperSettingItemCount> paper_settings{};

    int32_t paper_setting(PaperSettingItem item) const { return paper_settings[static_cast<std::size_t>(item)]; }
};

// The resolution of the page: the configured entry's for a printable area
// in millimetres, 100 dpi for one in device units.
int32_t page_dpi(uint8_t media_unit_flag, const VT_ResColorMem_Entry& entry);
// The geometry of the printable area `area` (in the media description's
// units) at the configured entry's resolution `dpi`, with the paper settings
// of that resolution.
PageGeometry page_geometry(uint8_t media_unit_flag, VT_Printable_Area area, const VT_ResColorMem_Entry& entry,
                           int32_t dpi, const PrintSettings& settings);

// What the engine records of a page are made from, read when the page
// begins (PrintModeIndex when the job record is filled).
struct EngineSelection {
    int32_t ColorOutput = 0;
    int32_t copies = 0;
    int32_t MediaSourceCode = 0;
    int32_t MediaSizeIndex = 0;
    int32_t PrintModeIndex = 0;
};
