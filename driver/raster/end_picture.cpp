// Printing a finished page: the device's side of the print job. The job
// itself (output/print_job.h) hands the rows to the print engine, the
// printer data to the plot output and replays it for further copies.
#include <memory>

#include "description/plotter_definition.h"
#include "frame/contexts.h"
#include "frame/failure.h"
#include "frame/message_ids.h"
#include "frame/path_parts.h"
#include "output/print_job.h"
#include "output/print_path_state.h"
#include "raster/raster_driver.h"

namespace {

constexpr wchar_t kCopiesSideFile[] = L"varno.cpy";
// Block table room beyond one block per row.
constexpr std::size_t kSpareBlocks = 10;
constexpr int32_t kBorderlessRoll = 2;

int bits_per_pixel(int32_t color_system) {
    switch (color_system) {
    case VT_COLOR_RGB: return 24;
    case VT_COLOR_BITONAL: return 1;
    default: return 8;
    }
}

}  // namespace

void RASTER_Driver::end_picture() {
    // 1. The bits per pixel of the page's colour system.
    const int bits = bits_per_pixel(m_color_system);
    // However the page ends, it ends the page state: the abort monitor is
    // cleared and the page image released.
    struct PageEnd {
        RASTER_Driver& device;
        ~PageEnd() {
            device.m_abort_monitor = nullptr;
            device.m_raster.release_image();
        }
    } const page_end{*this};

    // 2. A cancelled page is not printed.
    if (is_cancelled()) return;

    // 3. The output file path of the plot, empty when it names none.
    const auto shoebox = m_plotter_definition ? m_plotter_definition->get_shoebox() : VT_Smart_Pointer<VT_Shoebox>();
    const PathParts output =
        split_path(shoebox ? shoebox->get_plot_info()->get_output_file_path() : VT_String());

    // 4. The plot output must be ready; from here on it is closed when the page ends.
    if (!m_plotter_io->is_ready())
        raise_error(SourceUnit::raster, IDS_ENGINE_LOAD_FAILURE, context::end_picture, L"m_plotter_io");
    struct OutputClose {
        VT_Plotter_IO& io;
        ~OutputClose() { io.close(); }
    } const output_close{*m_plotter_io};

    // 5. The page's rows from the first printed row; without them nothing is printed.
    const std::unique_ptr<Pixmo::RowReader> rows(m_raster.image() ? m_raster.image()->makeRowReader(m_page.origin_y)
                                                                   : nullptr);
    if (!rows) return;

    // 6. Copies: a plot to a named file holds one; other plots record the
    // first copy in a side file beside the output (the current folder when
    // the output has no path).
    PrintJob job(*this);
    if (m_engine_selection.copies > 1) {
        if (!output.name.is_empty())
            m_engine_selection.copies = 1;
        else if (!job.record_copies(join_path({output.folder.c_str(), kCopiesSideFile}).str(),
                                    static_cast<std::size_t>(m_max_y) + kSpareBlocks))
            return;
    }

    // 7.-9. The engine records, the engine loaded, its job started.
    EngineJobParams job_record{};
    EnginePaperParams paper{};
    EngineInkParams ink{};
    fill_job_params(job_record);
    fill_paper_params(paper);
    fill_ink_params(ink);
    job_record.paper = &paper;
    job_record.ink = &ink;
    const BorderlessRecord borderless{1, 2, 0, 0};
    if (m_engine_selection.MediaSourceCode == kBorderlessRoll) job_record.borderless = &borderless;
    EngineModuleList modules{};
    fill_module_list(modules);
    const PageGrayscale grayscale = print_path_state().grayscale;
    if (grayscale.rgb || grayscale.indexed || bits == 1) job_record.color_mode = 0;
    job.start_job(job_record, modules);

    // 10. The engine's page.
    EnginePageParams page{};
    fill_page_params(page);
    job.start_page(page);

    // 11.-12. The spool-status window.
    job.show_progress(!output.name.is_empty(), m_engine_selection.copies, m_max_y);

    // 13.-14. The rows. Borderless roll paper prints one row fewer: the
    // raster's last row is never printed. A cancelled plot sends no copies.
    if (m_engine_selection.MediaSourceCode == kBorderlessRoll) --m_max_y;
    if (!job.print_rows(*rows, bits, m_max_x, m_page.print_width, m_max_y - m_page.origin_y))
        m_engine_selection.copies = 1;

    // 15. The engine's page and job ended.
    job.finish();

    // 16. Further copies.
    if (m_engine_selection.copies >= 2) job.replay(m_engine_selection.copies);

    // 17. The job, the plot output and the page end with their scopes.
}
