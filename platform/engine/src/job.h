// A print job: its sub-modules, its PWG Raster stream and the page being
// printed. Pages are written row by row from top to bottom: bands arrive in
// page order, rows never sent are white.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "call_records.h"
#include "engine_call.h"
#include "pwg_stream.h"
#include "sub_modules.h"

namespace qx {

class Job {
public:
    // Loads the sub-modules, checks that the ink record names the black ink
    // of the ink set and opens the stream (synchronisation word).
    explicit Job(JobSettings settings);

    // Counts a call of this job and answers its number, 1 for the first.
    int count_call(EngineCall call);

    void init_page(const PageSettings& page);
    void band_out(const Band& band);
    void terminate_page();
    // Throws unless the job may be destroyed: no page is open, or the
    // stream is broken and the page can never be finished.
    void check_destroyable() const;

private:
    struct Page {
        PageSettings settings;
        std::array<uint8_t, 256> channel_table;  // tone and density
        bool header_written = false;
        int32_t width = 0;
        int32_t rows_written = 0;
        std::vector<uint8_t> row;  // one row in the page's format
        // What `row` was made from: the band pixels of page columns
        // encoded_first..encoded_last-1 (none for a white row), so that a
        // repeated row goes out again without being encoded anew.
        std::vector<uint8_t> encoded_pixels;
        int64_t encoded_first = -1;
        int64_t encoded_last = -1;
    };

    void check_ink_set() const;
    Page& open_page();
    void write_header(Page& page, int32_t width);
    void write_white_rows(Page& page, int32_t until);
    void write_band_row(Page& page, const Band& band, const uint8_t* pixels);

    JobSettings m_settings;
    SubModules m_modules;
    std::unique_ptr<PwgStream> m_stream;
    std::optional<Page> m_page;
    std::array<int, kEngineCallCount> m_calls{};
};

}  // namespace qx
