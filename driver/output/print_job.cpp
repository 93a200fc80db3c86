/*
 * Drives one engine job, whose calls need an order: start_job must come before any other engine
 * call because it loads the engine and sets the handle. show_progress must come before print_rows
 * and replay, since both dereference the progress it creates. Rows are converted into a band
 * buffer that holds two rows, and each filled pair goes to the engine's band call. Every engine
 * result passes through check, which raises on any non-zero code.
 */
#include "output/print_job.h"

#include "frame/contexts.h"
#include "frame/failure.h"
#include "frame/message_ids.h"
#include "output/copies_replay.h"
#include "output/engine_output.h"
#include "output/engine_results.h"
#include "output/print_device.h"
#include "output/print_path_state.h"
#include "output/row_conversion.h"

namespace {

constexpr std::size_t kEnginePixelBytes = 4;

}  // namespace

PrintJob::~PrintJob() {
    close_copies_side_file();
    end_spool_window();
    free_copies_blocks();
}

bool PrintJob::record_copies(const std::wstring& path, std::size_t block_room) {
    // The device's cancel flag is passed in so that a cancel during the recording's set-up makes
    // this answer false.
    return start_copies_recording(path, block_room, [this] { return m_device.is_cancelled(); });
}

void PrintJob::check(int32_t result) const {
    // Zero is the only result treated as success.
    if (result != 0)
        raise_error(SourceUnit::raster, IDS_ENGINE_LOAD_FAILURE, context::end_picture, engine_result_text(result));
}

void PrintJob::start_job(EngineJobParams& job, EngineModuleList& modules) {
    m_engine.emplace();
    // A library without the engine's functions fails as the engine does
    // when it cannot tell the cause.
    if (!m_engine->complete()) check(ENGINE_FAILURE);
    // The engine writes the job handle into m_handle; every later engine call passes it back.
    check(m_engine->init_job()(&m_handle, &job, &modules));
}

void PrintJob::start_page(EnginePageParams& page) { check(m_engine->init_page()(m_handle, &page)); }

void PrintJob::show_progress(bool to_named_file, int32_t copies, int32_t page_rows) {
    // With no bound device, the no-data template is shown whatever the target.
    const int dialog = !print_path_state().bound_device ? SPOOL_DIALOG_NO_DATA
                       : to_named_file                  ? SPOOL_DIALOG_TO_FILE
                                                        : SPOOL_DIALOG_TO_PORT;
    open_spool_window(dialog, copies, page_rows);
    m_progress.emplace(page_rows, copies);
    step_spool_copies_bar();
    // Closing block 0 here keeps the printer data sent while the job and page started apart from
    // the bands that follow.
    close_copies_block();
}

void PrintJob::send_band(int32_t width, int32_t source_rows, int32_t top, int32_t bottom) {
    // The stride is a full row of engine pixels: a width of 1000 gives 4000 bytes, where the
    // second row begins.
    const BandBitmap bitmap{static_cast<int32_t>(static_cast<std::size_t>(width) * kEnginePixelBytes), m_band.data()};
    const BandRect source{0, 0, width, source_rows};
    const BandRect destination{0, top, width, bottom};
    int32_t words[3] = {0, 0, 0};
    check(m_engine->band_out()(m_handle, &source, &bitmap, 0, &destination, words));
}

bool PrintJob::print_rows(Pixmo::RowReader& rows, int bits_per_pixel, int32_t row_pixels, int32_t width,
                          int32_t row_count) {
    // Room for two rows of row_pixels plus one pixel each, four bytes per pixel: 1000 pixels give
    // 8008 bytes.
    m_band.assign((static_cast<std::size_t>(row_pixels) + 1) * 2 * kEnginePixelBytes, 0);
    const std::size_t second_row = static_cast<std::size_t>(width) * kEnginePixelBytes;
    // True while a band's first row sits in the buffer waiting for its partner row.
    bool pending = false;
    int32_t band_index = 0;
    for (int32_t row = 0; row < row_count; ++row) {
        m_progress->step();
        if (m_device.is_cancelled()) return false;
        if (!convert_next_row(rows, bits_per_pixel, row_pixels, m_band.data() + (pending ? second_row : 0)))
            return true;
        if (pending) {
            // Band k fills destination rows 2k up to 2k+2, so band_index 2 covers rows 4 to 6.
            send_band(width, 2, 2 * band_index, 2 * band_index + 2);
            ++band_index;
        }
        pending = !pending;
        close_copies_block();
    }
    if (pending) {
        // With an odd count such as 5 rows, the last row goes alone to rows 4 to 5.
        send_band(width, 1, row_count - 1, row_count);
        close_copies_block();
    }
    return true;
}

void PrintJob::finish() {
    m_band = {};
    m_engine->terminate_page()(m_handle);
    m_engine->destroy_job()(m_handle);
    m_engine.reset();
}

void PrintJob::replay(int32_t copies) { replay_copies(m_device, copies, *m_progress); }
