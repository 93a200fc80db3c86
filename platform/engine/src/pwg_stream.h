// The printer data of a job: one PWG Raster stream written by libcups, every
// block handed to the caller's output callback.
#pragma once

#include <cups/raster.h>

#include <cstddef>
#include <cstdint>
#include <optional>

#include "qx_peng56.h"

namespace qx {

class PwgStream {
public:
    // Opens the stream, which writes the synchronisation word.
    explicit PwgStream(EngineOutputCallback output);
    ~PwgStream();
    PwgStream(const PwgStream&) = delete;
    PwgStream& operator=(const PwgStream&) = delete;

    void write_header(cups_page_header2_t& header);
    void write_row(uint8_t* row, size_t bytes);

    // True once the output callback refused data: the stream is broken and
    // takes nothing more.
    bool refused() const { return m_refused; }
    // Throws EngineError (ENGINE_SPOOLER_ERROR) once the stream is broken.
    void check_usable() const;

private:
    static ssize_t write_block(void* context, unsigned char* bytes, size_t count);
    bool deliver(const uint8_t* bytes, size_t count);
    [[noreturn]] void fail(const char* what) const;

    EngineOutputCallback m_output;
    bool m_refused = false;
    // PrintQuality of the header being written, set into the header's bytes
    // on their way out (libcups leaves the field 0 in PWG mode).
    std::optional<unsigned> m_print_quality;
    cups_raster_t* m_raster = nullptr;
};

}  // namespace qx
