// Establishing a plot and beginning a page: the raster geometry and the
// renderer options from the plot configuration, then per page the colour
// handling, the page raster, the print engine check and the plot output.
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

// Resolutions above this paint each dot as a small square.
constexpr int32_t kLargestSinglePixelDotDpi = 400;
// Columns beyond the print width that the raster keeps and never prints.
constexpr int32_t kSpareColumns = 10;
// Bitonal formats of the renderer: for a black background, or any other.
constexpr int kBitonalOnBlack = 1;
constexpr int kBitonalOnColor = 3;

// Raises the null-pointer error with the raster unit's name as its detail whenever
// establish_configuration finds no media configuration, media capabilities, media description or
// configured entry.
[[noreturn]] void missing_host_object() {
    raise_error(SourceUnit::raster, IDS_NULL_POINTER, context::establish_configuration,
                unit_name(SourceUnit::raster));
}

// Every begin_picture failure is severe and carries the begin_picture context; only the detail
// text differs.
[[noreturn]] void page_failure(const VT_String& detail) {
    raise_severe_error(SourceUnit::raster, IDS_DEVICE_INITIALIZATION, context::begin_picture, detail);
}

}  // namespace

// The geometry set here is used by begin_picture, which sizes the page raster at m_max_x + 1 by
// m_max_y + 1. For example, a print width of 1000 gives m_max_x = 1009 and a raster 1010 columns
// wide.
int RASTER_Driver::establish_configuration() {
    const auto media = media_configuration();
    const auto capabilities = m_plotter_definition ? m_plotter_definition->get_plotter_capabilities()
                                                   : VT_Smart_Pointer<VT_Std_Plotter_Capabilities>();
    const auto media_capabilities = capabilities ? capabilities->get_media_capabilities()
                                                 : VT_Smart_Pointer<VT_Media_Capabilities>();
    if (!media || !media_capabilities) missing_host_object();
    const VT_Media_Description* description = media_capabilities->find_description(media->get_media_size());
    if (!description) missing_host_object();

    const auto entry = configured_entry();
    if (!entry) missing_host_object();

    // The resolution comes first because page_geometry takes it as an input.
    m_dpi = page_dpi(description->unit_flag, *entry);
    m_page = page_geometry(description->unit_flag, media->get_printable_area(), *entry, m_dpi, m_settings);
    m_max_x = m_page.print_width - 1 + kSpareColumns;
    m_max_y = m_page.print_rows;

    // The choice is made by the page resolution: 400 dpi keeps the single-pixel dot action, and
    // 401 dpi or more paints each dot as a square.
    if (m_dpi <= kLargestSinglePixelDotDpi)
        install_action(ACTION_DCI_DOT, raster_plotter_draw_dci_dot);
    else
        install_action(ACTION_DCI_DOT, raster_plotter_draw_over400dpi_dci_dot);

    VT_Renderer_Options& options = working_options();
    // The pattern scale is half the resolution, so 600 dpi gives 300.
    options.set_pattern_scale(static_cast<float>(m_dpi) * 0.5f);
    options.set_color_system(m_color_system);
    options.set_window_size(m_max_x, m_max_y);
    // Only the three colour bytes of the background are tested. An opaque black (0xFF000000) still
    // selects kBitonalOnBlack.
    if (m_color_system == VT_COLOR_BITONAL)
        options.set_bitonal_format((m_back_color & 0x00FFFFFFu) != 0 ? kBitonalOnColor : kBitonalOnBlack);
    plotter_options_record().set_fat_dots_as_squares(false);
    return 0;
}

void RASTER_Driver::begin_picture(const VT_Document_Info& document) {
    const auto shoebox = m_plotter_definition ? m_plotter_definition->get_shoebox() : VT_Smart_Pointer<VT_Shoebox>();
    m_abort_monitor = shoebox ? shoebox->get_plot_info()->get_abort_monitor() : nullptr;

    // The shared print path state is reset for each page: no device is bound and both greyscale
    // flags are cleared before the colour system sets one of them.
    PrintPathState& print_path = print_path_state();
    print_path.bound_device = nullptr;
    PageGrayscale& grayscale = print_path.grayscale;
    grayscale = {};
    const auto entry = configured_entry();
    // A negative colour depth marks a grey entry, which makes the RGB or indexed page greyscale.
    const bool gray_entry = entry && entry->color_depth < 0;

    // The palette stays all zero unless the plot is indexed, and only the indexed raster is
    // allocated with it.
    std::array<uint32_t, VT_Palette::capacity> page_palette{};
    switch (m_color_system) {
    case VT_COLOR_RGB:
        m_raster_model = {3, 3, 3};
        grayscale.rgb = gray_entry;
        break;
    case VT_COLOR_BITONAL:
        m_raster_model = {0, 0, 3};
        break;
    case VT_COLOR_INDEXED:
        grayscale.indexed = gray_entry;
        prepare_indexed_table(m_palette, m_substitution, grayscale.indexed, print_path.palette_rgb);
        page_palette = image_palette(m_palette);
        m_raster_model = {1, 1, 3};
        break;
    default: page_failure(load_message(IDS_INVALID_COLOR_SYSTEM));
    }

    next_picture_serial();

    if (m_color_system == VT_COLOR_INDEXED)
        m_raster.allocate_palette_image(m_max_x + 1, m_max_y + 1, page_palette.data());
    else
        m_raster.allocate_image(m_max_x + 1, m_max_y + 1, m_raster_model.kind, m_raster_model.unused,
                                m_raster_model.data_type);
    // The checks run in order: no image, an invalid image, then no write context. The image is
    // released before the error is raised, so a failed page keeps no raster.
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
    // The output is opened before the media source and size are read. The source must come before
    // the size, because the size candidates are looked up by MediaSourceCode.
    m_plotter_io->open(document);
    read_media_source();
    read_media_size();
    read_color_depth();
    read_copies();
    // This runs last, after prepare_indexed_table has filled palette_rgb for indexed plots.
    resolve_substitution_indices(m_palette, m_color_system, m_substitution, print_path.palette_rgb);
}
