// One print job: the rows of a finished page handed to the print engine two
// at a time, the engine's printer data forwarded to the bound device and, for
// further copies, recorded in a side file and replayed. The job owns what it
// holds (the engine library, the band buffer, the copies side file and its
// block table, the spool-status window) and releases each by scope, whatever
// way the job ends: finished, cancelled, or an engine call failing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "output/engine_library.h"
#include "output/spool_window.h"
#include "pximaging/row_reader.h"
#include "qx_peng56.h"

class PrintDevice;

class PrintJob {
public:
    explicit PrintJob(PrintDevice& device) : m_device(device) {}
    // Closes the side file, ends the spool window, frees the block table and
    // the band buffer and unloads the engine. An engine job that failed is
    // left without its closing calls.
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // Records the first copy's printer data in the side file at `path`,
    // with room for `block_room` blocks. False when the plot was cancelled
    // while another plot's job held the side file.
    bool record_copies(const std::wstring& path, std::size_t block_room);
    // Loads the engine and starts its job (InitJob), then its page
    // (InitPage). An engine without all its functions, or a call that
    // fails, raises error 104 with the engine's result text.
    void start_job(EngineJobParams& job, EngineModuleList& modules);
    void start_page(EnginePageParams& page);
    // Opens the spool-status window: for a bound device printing to a named
    // file, to a port, or for a page that no drawing action reached; steps
    // the copies bar and closes block 0 (the data of the job's start).
    void show_progress(bool to_named_file, int32_t copies, int32_t page_rows);
    // Sends `row_count` rows of `width` engine pixels (of `row_pixels`
    // converted) to the engine in bands of two rows, the last band of one row
    // when the count is odd; one block of the recording per band. False when
    // the plot was cancelled; a row that cannot be read ends the page early.
    bool print_rows(Pixmo::RowReader& rows, int bits_per_pixel, int32_t row_pixels, int32_t width,
                    int32_t row_count);
    // Ends the engine's page and job and unloads the engine.
    void finish();
    // Sends copies 2 .. `copies` from the recording.
    void replay(int32_t copies);

private:
    void check(int32_t result) const;
    void send_band(int32_t width, int32_t source_rows, int32_t top, int32_t bottom);

    PrintDevice& m_device;
    std::optional<EngineLibrary> m_engine;
    int32_t m_handle = 0;
    std::vector<uint8_t> m_band;
    std::optional<SpoolProgress> m_progress;
};
