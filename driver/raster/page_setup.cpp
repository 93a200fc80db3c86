// Establishing a plot and beginning a page: the raster geometry and the
// renderer options from the plot configuration, then per page the colour
// handling, the page raster, the print engine check and the plot output.
#include <cmath>

#include "description/plotter_definition.h"
#include "frame/contexts.h"
#include "frame/failure.h"
#include "frame/message_ids.h"
#include "frame/message_module.h"
#include "output/engine_library.h"
#include "output/print_path_state.h"
#include "raster/actions.h"
#include "raster/raster_driver.h"
#include "resources/module_texts.h"

namespace {

constexpr float kMillimetresPerInch = 25.4f;
// Lengths in millimetres are converted with unit flag 1; any other flag
// means the printable area is already in dots of this resolution.
constexpr uint8_t kMillimetreUnits = 1;
constexpr int32_t kDeviceUnitsDpi = 100;
// Resolutions above this paint each dot as a small square.
constexpr int32_t kLargestSinglePixelDotDpi = 400;
// Columns beyond the print width that the raster keeps and never prints.
constexpr int32_t kSpareColumns = 10;
// Bitonal formats of the renderer: for a black background, or any other.
constexpr int kBitonalOnBlack = 1;
constexpr int kBitonalOnColor = 3;

// Halves round upwards: 2.5 gives 3, -2.5 gives -2.
float round_half_up(float value) { return std::floor(value + 0.5f); }

[[noreturn]] void missing_host_object() {
    raise_error(SourceUnit::raster, IDS_NULL_POINTER, context::establish_configuration,
                unit_name(SourceUnit::raster));
}

[[noreturn]] void page_failure(const VT_String& detail) {
    raise_severe_error(SourceUnit::raster, IDS_DEVICE_INITIALIZATION, context::begin_picture, detail);
}

}  // namespace

int RASTER_Driver::establish_configuration() {
    const auto media = media_configuration();
    const auto capabilities = m_plotter_definition ? m_plotter_definition->get_plotter_capabilities()
                                                   : VT_Smart_Pointer<VT_Std_Plotter_Capabilities>();
    const auto media_capabilities = capabilities ? capabilities->get_media_capabilities()
                                                 : VT_Smart_Pointer<VT_Media_Capabilities>();
    if (!media || !media_capabilities) missing_host_object();
    const VT_Media_Description* description = media_capabilities->find_description(media->get_media_size());
    if (!description) missing_host_object();
    m_media_unit_flag = description->unit_flag;

    const auto entry = configured_entry();
    if (!entry) missing_host_object();

    VT_Printable_Area area = media->get_printable_area();
    if (m_media_unit_flag == kMillimetreUnits) {
        m_dpi = static_cast<int32_t>(entry->x_resolution);
        area.x1 = area.x1 / kMillimetresPerInch * entry->x_resolution;
        area.x2 = area.x2 / kMillimetresPerInch * entry->x_resolution;
        area.y1 = area.y1 / kMillimetresPerInch * entry->y_resolution;
        area.y2 = area.y2 / kMillimetresPerInch * entry->y_resolution;
    } else {
        m_dpi = kDeviceUnitsDpi;
    }
    m_printable_x1 = round_half_up(area.x1);
    m_printable_x2 = round_half_up(area.x2);
    m_printable_y1 = round_half_up(area.y1);
    m_printable_y2 = round_half_up(area.y2);
    const int32_t extra = m_media_unit_flag == kMillimetreUnits ? 0 : 1;
    const auto width = static_cast<int32_t>(m_printable_x2 - m_printable_x1) + extra;
    const auto height = static_cast<int32_t>(m_printable_y2 - m_printable_y1) + extra;

    m_print_width = width;
    m_origin_x = 0;
    m_origin_y = 0;
    m_max_x = width - 1 + kSpareColumns;
    m_max_y = height;

    if (m_dpi <= kLargestSinglePixelDotDpi)
        install_action(ACTION_DCI_DOT, raster_plotter_draw_dci_dot);
    else
        install_action(ACTION_DCI_DOT, raster_plotter_draw_over400dpi_dci_dot);

    VT_Renderer_Options& options = working_options();
    options.set_pattern_scale(static_cast<float>(m_dpi) * 0.5f);
    options.set_color_system(m_color_system);
    options.set_window_size(m_max_x, m_max_y);
    if (m_color_system == VT_COLOR_BITONAL)
        options.set_bitonal_format((m_back_color & 0x00FFFFFFu) != 0 ? kBitonalOnColor : kBitonalOnBlack);
    plotter_options_record().set_fat_dots_as_squares(false);

    const std::size_t resolution = m_dpi == 360 ? 0 : 1;
    for (std::size_t setting = 0; setting < m_paper_settings.size(); ++setting)
        m_paper_settings[setting] = m_paper_settings_by_resolution[setting][resolution];
    return 0;
}

void RASTER_Driver::begin_picture(const VT_Document_Info& document) {
    const auto shoebox = m_plotter_definition ? m_plotter_definition->get_shoebox() : VT_Smart_Pointer<VT_Shoebox>();
    m_abort_monitor = shoebox ? shoebox->get_plot_info()->get_abort_monitor() : nullptr;

    PrintPathState& print_path = print_path_state();
    print_path.bound_device = nullptr;
    PageGrayscale& grayscale = print_path.grayscale;
    grayscale = {};
    const auto entry = configured_entry();
    const bool gray_entry = entry && entry->color_depth < 0;

    std::array<uint32_t, VT_Palette::capacity> page_palette{};
    switch (m_color_system) {
    case VT_COLOR_RGB:
        m_raster_kind = m_raster_unused = m_raster_data_type = 3;
        grayscale.rgb = gray_entry;
        break;
    case VT_COLOR_BITONAL:
        m_raster_kind = m_raster_unused = 0;
        m_raster_data_type = 3;
        break;
    case VT_COLOR_INDEXED:
        grayscale.indexed = gray_entry;
        prepare_indexed_table(m_palette, m_substitution, grayscale.indexed, print_path.palette_rgb);
        page_palette = image_palette(m_palette);
        m_raster_kind = m_raster_unused = 1;
        m_raster_data_type = 3;
        break;
    default: page_failure(load_message(IDS_INVALID_COLOR_SYSTEM));
    }

    next_picture_serial();

    if (m_color_system == VT_COLOR_INDEXED)
        m_raster.allocate_palette_image(m_max_x + 1, m_max_y + 1, page_palette.data());
    else
        m_raster.allocate_image(m_max_x + 1, m_max_y + 1, m_raster_kind, m_raster_unused, m_raster_data_type);
    unsigned raster_failure = 0;
    if (!m_raster.image())
        raster_failure = IDS_ENGINE_IMAGE_CREATION;
    else if (!m_raster.image()->isValid())
        raster_failure = IDS_ENGINE_IMAGE_INVALID;
    else if (!m_raster.context())
        raster_failure = IDS_ENGINE_WRITE_CONTEXT;
    if (raster_failure) {
        m_raster.release_image();
        page_failure(load_message(raster_failure));
    }

    if (!EngineLibrary().present()) {
        MessageBoxW(nullptr, kModuleTexts.engine_not_installed, kModuleTexts.serious_error_caption,
                    MB_OK | MB_ICONERROR);
        page_failure(L"");
    }

    m_output_failed = 0;
    m_plotter_io->open(document);
    read_media_source();
    read_media_size();
    read_color_depth();
    read_copies();
    resolve_substitution_indices(m_palette, m_color_system, m_substitution, print_path.palette_rgb);
}
