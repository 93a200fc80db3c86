// Test harness of the print engine: loads QX_PENG56.DLL from the
// installation (VARNO_DIST), fills the records as the driver does, captures
// the printer data and decodes it with libcups's reader.
#pragma once

#include <cups/raster.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qx_peng56.h"
#include "scoped_environment.h"

namespace engine_test {

// The installation's engine folder, with a trailing slash.
std::string engine_folder();

// The engine library and its five calls.
class EngineLibrary {
public:
    EngineLibrary();
    ~EngineLibrary();
    EngineLibrary(const EngineLibrary&) = delete;
    EngineLibrary& operator=(const EngineLibrary&) = delete;

    EngineInitJob init_job;
    EngineInitPage init_page;
    EngineBandOut band_out;
    EngineTerminatePage terminate_page;
    EngineDestroyJob destroy_job;

private:
    void* m_handle;
};

// The records of one job as the driver fills them: colour, 360 dpi, A4 on
// roll paper, photo paper gloss, factory settings (gamma 180, density 1024),
// ink set "QX_MODC0N.DLL" with black ink code 11. Holds pointers into
// itself, so it is neither copied nor moved.
struct JobRecords {
    JobRecords();
    JobRecords(const JobRecords&) = delete;
    JobRecords& operator=(const JobRecords&) = delete;

    // Replaces the listed ink-set module (a file name in the engine folder).
    void use_ink_module(const std::string& file_name);

    EngineJobParams job{};
    EnginePaperParams paper{};
    EngineInkParams ink{};
    EnginePageParams page{};
    EngineModuleList modules{};
    uint16_t black_ink_code = 11;
    std::string engine_path;
    std::string module_a;
    std::string module_b;
    std::string ink_module;
    const char* ink_list[2] = {nullptr, nullptr};
};

// Captures the printer data handed to the output callback. The callback
// has no context, so the capture is process-wide; `refuse_after` makes the
// callback refuse once that many bytes were taken.
class OutputCapture {
public:
    OutputCapture();
    ~OutputCapture();

    static int32_t callback(int32_t unused, const uint8_t* bytes, int32_t count);
    const std::vector<uint8_t>& bytes() const { return m_bytes; }
    void clear() { m_bytes.clear(); }
    void refuse_after(size_t bytes) { m_refuse_after = bytes; }
    int refusals() const { return m_refusals; }

private:
    std::vector<uint8_t> m_bytes;
    std::optional<size_t> m_refuse_after;
    int m_refusals = 0;
};

// A bitmap of 4-byte pixels (red, green, blue, 0) as the driver bands it.
struct Bitmap {
    Bitmap(int width, int height);

    void set(int x, int y, uint8_t red, uint8_t green, uint8_t blue);
    const uint8_t* pixel(int x, int y) const;
    // Fills every pixel with a value that differs per pixel and channel.
    void fill_pattern();

    int width;
    int height;
    std::vector<uint8_t> bits;
};

// One page read back with libcups: its header and its rows.
struct DecodedPage {
    cups_page_header2_t header;
    std::vector<uint8_t> pixels;

    uint8_t at(int x, int y, int channel) const;
};

// Reads one PWG Raster stream; a stream libcups cannot read fails the test
// that calls it (no pages come back).
std::vector<DecodedPage> decode_stream(const std::vector<uint8_t>& data);

// A loaded engine, the records of one job and the capture of its output.
class EngineTest : public ::testing::Test {
protected:
    // Printable width and height of the job record: the page in pixels.
    void set_page_size(int width, int height);
    // InitJob and InitPage, each expected to answer 0; answers the handle.
    int32_t start_job();
    // BandOut of bitmap rows top .. top + rows - 1 to the page rows from
    // destination_top on, columns from destination_left on.
    int32_t send_band(int32_t handle, const Bitmap& bitmap, int top, int rows, int destination_top,
                      int destination_left = 0);
    // TerminatePage and DestroyJob, each expected to answer 0.
    void finish_job(int32_t handle);
    // A whole job of one page sent in bands of band_rows rows, read back.
    DecodedPage print_page(const Bitmap& image, int band_rows);

    EngineLibrary engine;
    JobRecords records;
    OutputCapture output;
};

}  // namespace engine_test
