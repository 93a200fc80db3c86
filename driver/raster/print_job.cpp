// Printing a finished page: its rows go to the print engine two at a time,
// the engine's printer data to the plot output; further copies are replayed
// from a recording of the first. A spool-status window shows the progress.
#include <memory>
#include <optional>
#include <vector>

#include "description/plotter_definition.h"
#include "frame/contexts.h"
#include "frame/failure.h"
#include "frame/message_ids.h"
#include "frame/path_parts.h"
#include "output/copies_replay.h"
#include "output/engine_library.h"
#include "output/engine_output.h"
#include "output/engine_results.h"
#include "output/page_colors.h"
#include "output/row_conversion.h"
#include "output/spool_window.h"
#include "raster/raster_driver.h"

namespace {

constexpr wchar_t kCopiesSideFile[] = L"varno.cpy";
// Block table room beyond one block per row.
constexpr std::size_t kSpareBlocks = 10;
constexpr int32_t kBorderlessRoll = 2;
constexpr std::size_t kEnginePixelBytes = 4;

int bits_per_pixel(int32_t color_system) {
    switch (color_system) {
    case VT_COLOR_RGB: return 24;
    case VT_COLOR_BITONAL: return 1;
    default: return 8;
    }
}

}  // namespace

void RASTER_Driver::end_picture() {
    const int bits = bits_per_pixel(m_color_system);
    if (is_cancelled()) {
        m_abort_monitor = nullptr;
        m_raster.release_image();
        return;
    }

    const auto shoebox = m_plotter_definition ? m_plotter_definition->get_shoebox() : VT_Smart_Pointer<VT_Shoebox>();
    const VT_String output_path = shoebox ? shoebox->get_plot_info()->get_output_file_path() : VT_String();

    if (!m_plotter_io->is_ready()) {
        m_raster.release_image();
        m_abort_monitor = nullptr;
        raise_error(SourceUnit::raster, IDS_ENGINE_LOAD_FAILURE, context::end_picture, L"m_plotter_io");
    }

    const std::unique_ptr<Pixmo::RowReader> rows(m_raster.image() ? m_raster.image()->makeRowReader(m_origin_y)
                                                                   : nullptr);
    if (!rows) {
        m_plotter_io->close();
        m_abort_monitor = nullptr;
        m_raster.release_image();
        return;
    }

    // A plot to a named file holds one copy; other plots record the first
    // copy in a side file beside the output (the current folder when the
    // output has no path), which the job holds until its copies are sent.
    close_copies_side_file();
    free_copies_blocks();
    const PathParts output = split_path(output_path);
    const VT_String side_file = join_path({output.folder.c_str(), kCopiesSideFile});
    if (m_copies > 1) {
        if (!output.name.is_empty()) {
            m_copies = 1;
        } else if (!start_copies_recording(side_file.str(), static_cast<std::size_t>(m_max_y) + kSpareBlocks,
                                           [this] { return is_cancelled(); })) {
            // Cancelled while another plot's job held the side file.
            free_copies_blocks();
            m_abort_monitor = nullptr;
            m_raster.release_image();
            return;
        }
    }

    std::optional<EngineLibrary> engine(std::in_place);

    EngineJobParams job{};
    EnginePaperParams paper{};
    EngineInkParams ink{};
    fill_job_params(job);
    fill_paper_params(paper);
    fill_ink_params(ink);
    job.paper = &paper;
    job.ink = &ink;
    const BorderlessRecord borderless{1, 2, 0, 0};
    if (MediaSourceCode == kBorderlessRoll) job.borderless = &borderless;
    EngineModuleList modules{};
    fill_module_list(modules);
    const PageGrayscale grayscale = page_grayscale();
    if (grayscale.rgb || grayscale.indexed || bits == 1) job.color_mode = 0;

    bool spool_window_open = false;
    // An engine call that failed ends the job without its closing calls.
    const auto fail = [&](int32_t result) {
        m_raster.release_image();
        close_copies_side_file();
        free_copies_blocks();
        m_abort_monitor = nullptr;
        m_plotter_io->close();
        if (spool_window_open) end_spool_window();
        raise_error(SourceUnit::raster, IDS_ENGINE_LOAD_FAILURE, context::end_picture, engine_result_text(result));
    };
    // A library without the engine's functions fails as the engine does
    // when it cannot tell the cause.
    if (!engine->complete()) fail(ENGINE_FAILURE);

    int32_t handle = 0;
    if (const int32_t result = engine->init_job()(&handle, &job, &modules)) fail(result);
    EnginePageParams page{};
    fill_page_params(page);
    if (const int32_t result = engine->init_page()(handle, &page)) fail(result);

    const std::size_t row_pixels = static_cast<std::size_t>(m_max_x) + 1;
    std::vector<uint8_t> band(row_pixels * 2 * kEnginePixelBytes);

    const bool device_bound = bound_output_device() != nullptr;
    const int dialog = !device_bound                ? SPOOL_DIALOG_NO_DATA
                       : output.name.is_empty()     ? SPOOL_DIALOG_TO_PORT
                                                    : SPOOL_DIALOG_TO_FILE;
    open_spool_window(dialog, m_copies, m_max_y);
    spool_window_open = true;
    SpoolProgress progress(m_max_y, m_copies);
    step_spool_copies_bar();
    close_copies_block();

    // Borderless roll paper prints one row fewer; the raster's last row is
    // never printed.
    if (MediaSourceCode == kBorderlessRoll) --m_max_y;
    const int32_t row_count = m_max_y - m_origin_y;
    const int32_t width = m_print_width;
    const BandBitmap bitmap{static_cast<int32_t>(static_cast<std::size_t>(width) * kEnginePixelBytes), band.data()};
    const auto send_band = [&](int32_t source_rows, int32_t top, int32_t bottom) {
        const BandRect source{0, 0, width, source_rows};
        const BandRect destination{0, top, width, bottom};
        int32_t words[3] = {0, 0, 0};
        if (const int32_t result = engine->band_out()(handle, &source, &bitmap, 0, &destination, words)) fail(result);
    };

    bool pending = false;
    bool all_rows = true;
    int32_t band_index = 0;
    for (int32_t row = 0; row < row_count; ++row) {
        progress.step();
        if (is_cancelled()) {
            m_copies = 1;
            all_rows = false;
            break;
        }
        uint8_t* target = band.data() + (pending ? static_cast<std::size_t>(width) * kEnginePixelBytes : 0);
        if (!convert_next_row(*rows, bits, m_max_x, target)) {
            all_rows = false;
            break;
        }
        if (pending) {
            send_band(2, 2 * band_index, 2 * band_index + 2);
            ++band_index;
        }
        pending = !pending;
        close_copies_block();
    }
    if (all_rows && pending) {
        send_band(1, row_count - 1, row_count);
        close_copies_block();
    }

    band = {};
    engine->terminate_page()(handle);
    engine->destroy_job()(handle);
    engine.reset();

    if (m_copies >= 2) replay_copies(*this, m_copies, progress);
    close_copies_side_file();

    end_spool_window();
    free_copies_blocks();
    m_plotter_io->close();
    m_abort_monitor = nullptr;
    m_raster.release_image();
}
