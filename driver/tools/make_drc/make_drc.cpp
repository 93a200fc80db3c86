// Writes the model description (".DRC") of one deliverable: the model's
// identity, the media sources and sizes of the printer family, the
// resolution and colour entries, the custom items with their declared
// values, and the default configuration. Used by the build.
#include <algorithm>
#include <cstdio>
#include <string>

#include "description/custom_items.h"
#include "description/tables.h"
#include "description/units.h"
#include "model_texts_language.h"
#include "pm/property_model.h"

namespace {

constexpr double kMillimetresPerDot = kMillimetresPerInch / 360.0;  // table lengths are 1/360 inch
constexpr int kDefaultResolutionEntry = 1;           // 360 dpi, RGB colour
constexpr double kUserSizeWidth = 210.0, kUserSizeHeight = 297.0;
constexpr int kLargestColor = 0xFFFFFF;  // 24-bit colour values

VT_String path(std::initializer_list<std::wstring> parts) {
    std::wstring text;
    for (const std::wstring& part : parts) text += L"\\" + part;
    return VT_String(text);
}

std::wstring source_name(int source) { return L"P" + std::to_wstring(source); }

void add_size(PM_Property_Model& model, int source, const std::wstring& name, const std::wstring& description,
              double width, double height) {
    const auto at = [&](const wchar_t* property) { return path({L"media", L"sizes", name, property}); };
    model.set_text(at(L"source"), VT_String(source_name(source)));
    model.set_text(at(L"description"), VT_String(description));
    model.set_integer(at(L"unit"), 1);
    model.set_real(at(L"x1"), 0.0);
    model.set_real(at(L"x2"), width);
    model.set_real(at(L"y1"), 0.0);
    model.set_real(at(L"y2"), height);
}

// Every size of the wide model, which offers all sizes of the narrow one,
// named as the driver's size mapping expects; then one user-defined size per source.
void add_media(PM_Property_Model& model) {
    for (int source = 0; source < kMediaSourceCount; ++source) {
        model.set_text(path({L"media", L"sources", source_name(source), L"description"}),
                       VT_String(kModelTexts.sources[static_cast<std::size_t>(source)]));
        const auto sizes = MediaSizeTable(DeviceWide, source);
        const auto candidates = MediaSizeCandidates(DeviceWide, source);
        for (std::size_t row = 0; row + 1 < sizes.size(); ++row) {
            const std::wstring name = candidates[row].name;
            std::wstring description = name;
            std::replace(description.begin(), description.end(), L'_', L' ');
            add_size(model, source, name, description, sizes[row].printable_width * kMillimetresPerDot,
                     sizes[row].printable_height * kMillimetresPerDot);
        }
        VT_String description;
        description.Format(kModelTexts.user_size_description, kModelTexts.sources[static_cast<std::size_t>(source)]);
        add_size(model, source, kModelTexts.user_sizes[static_cast<std::size_t>(source)], description.str(),
                 kUserSizeWidth, kUserSizeHeight);
    }
}

// At 360 and 720 dpi: indexed colour, RGB colour, greyscale and monochrome.
void add_resolutions(PM_Property_Model& model) {
    struct Kind {
        int depth;
        int system;
    };
    const Kind kinds[] = {{256, 0}, {4, 1}, {-256, 0}, {2, 2}};
    for (int dpi : {360, 720}) {
        for (std::size_t k = 0; k < std::size(kinds); ++k) {
            const std::wstring name = std::to_wstring(dpi) + L"dpi_" + kModelTexts.color_kinds[k];
            const auto at = [&](const wchar_t* property) { return path({L"resolutions", name, property}); };
            model.set_real(at(L"x"), dpi);
            model.set_real(at(L"y"), dpi);
            model.set_integer(at(L"depth"), kinds[k].depth);
            model.set_integer(at(L"system"), kinds[k].system);
        }
    }
}

void add_long(PM_Property_Model& model, const wchar_t* name, int value) {
    model.set_text(path({L"custom", name, L"type"}), L"long");
    model.set_integer(path({L"custom", name, L"value"}), value);
}

// A long item whose values have fixed bounds; the host refuses a stored
// configuration that gives it a value outside them.
void add_long(PM_Property_Model& model, const wchar_t* name, int value, int minimum, int maximum) {
    add_long(model, name, value);
    model.set_integer(path({L"custom", name, L"minimum"}), minimum);
    model.set_integer(path({L"custom", name, L"maximum"}), maximum);
}

void add_boolean(PM_Property_Model& model, const wchar_t* name, bool value) {
    model.set_text(path({L"custom", name, L"type"}), L"boolean");
    model.set_boolean(path({L"custom", name, L"value"}), value);
}

// The custom items with the values of the wide model with the photo-black
// cartridge, plain paper, no colour substitution and a white background.
// The variant, cartridge, paper list, colour correction and colour items
// declare their bounds; the per-resolution paper settings do not, because
// they come from the user's advanced definitions file, which may hold any
// value and hands it to the printer unchanged.
void add_custom_items(PM_Property_Model& model) {
    for (const wchar_t* name : {Item_RASTER_ChangeColor, Item_RASTER_Draw2Black, Item_RASTER_ConvertColor1,
                                Item_RASTER_ConvertColor2, Item_RASTER_ConvertColor3})
        add_boolean(model, name, false);
    for (const wchar_t* name : {Item_RASTER_RGB_Compare1_IndexColor, Item_RASTER_RGB_Compare2_IndexColor,
                                Item_RASTER_RGB_Compare3_IndexColor, Item_RASTER_RGB_Swap1_IndexColor,
                                Item_RASTER_RGB_Swap2_IndexColor, Item_RASTER_RGB_Swap3_IndexColor})
        add_long(model, name, 0, 0, kLargestColor);
    add_long(model, Item_RASTER_RGB_Back_Color, 0xFFFFFF, 0, kLargestColor);
    add_long(model, Item_Device_ID, DeviceWide, DeviceNarrow, DeviceWide);
    add_long(model, Item_PaperKindMode_mk, 0, 0, static_cast<int>(kMatteBlackPaperCount) - 1);
    add_long(model, Item_PaperKindMode_pk, 0, 0, static_cast<int>(kPhotoBlackPaperCount) - 1);
    add_long(model, Item_ColorCorrectMode, 0, 0, 1);
    add_long(model, Item_CartrigeOpt, 1, 0, 1);
    add_long(model, Item_Color8Mode, 1, 0, 1);
    for (int dpi : {360, 720}) {
        const PaperSettingRecord& paper =
            PaperSettingDefaults[(dpi == 720 ? kPaperSettingBlockRows : 0) + kPhotoBlackSettingsFirstRow];
        const int values[] = {paper.gamma,         paper.bidirectional, paper.cut_method,
                              paper.feed_adjustment, paper.color_density, paper.drying_time,
                              paper.paper_thickness, paper.suction,       paper.platen_gap};
        for (std::size_t item = 0; item < kPaperSettingItemCount; ++item)
            add_long(model, paper_setting_item_name(static_cast<PaperSettingItem>(item), dpi), values[item]);
    }
}

void add_configuration(PM_Property_Model& model) {
    model.set_text(L"\\configuration\\media_source", L"P0");
    model.set_text(L"\\configuration\\media_size", MediaSizeCandidates(DeviceWide, MediaSourceRoll)[0].name);
    model.set_integer(L"\\configuration\\resolution", kDefaultResolutionEntry);
    model.set_integer(L"\\configuration\\copies", 1);
    model.set_boolean(L"\\configuration\\auto_cut", true);
    model.set_text(L"\\configuration\\port", L"");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_drc OUTPUT.DRC\n");
        return 2;
    }
    PM_Property_Model model{VT_Smart_Pointer<VT_Error_Handler>()};
    model.set_text(L"\\DPIA_directory\\VARNO_QM305164\\descriptor", kModelTexts.descriptor);
    model.set_text(L"\\DPIA_directory\\VARNO_QM305164\\info", kModelTexts.info);
    add_media(model);
    add_resolutions(model);
    model.set_integer(L"\\io\\abilities\\port\\group", 1);
    model.set_integer(L"\\io\\abilities\\port\\ability", 1);
    add_custom_items(model);
    add_configuration(model);
    if (!model.Save(VT_String(VT_widen(argv[1])))) {
        std::fprintf(stderr, "make_drc: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
