/*
 * Runs the print engine in tests the way the driver does: EngineLibrary opens QX_PENG56.DLL and
 * looks up its five calls, JobRecords fills the records, and EngineTest drives InitJob, InitPage,
 * BandOut, TerminatePage and DestroyJob in that order. The engine's output reaches
 * OutputCapture::callback, which finds the live capture through a global pointer; decode_stream
 * reads the captured bytes back into pages with libcups's reader.
 */
#include "engine_harness.h"

#include "installation.h"
#include "pwg/raster_reader.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace engine_test {

namespace {

// Set by the OutputCapture constructor and cleared by its destructor; the callback dereferences
// it, so a capture must exist while the engine writes.
OutputCapture* active_capture = nullptr;

// Throws instead of answering null, so a missing call stops the test when the library loads.
template <typename Function>
Function lookup(void* handle, const char* name) {
    void* address = dlsym(handle, name);
    if (address == nullptr) throw std::runtime_error(std::string("engine lacks ") + name);
    return reinterpret_cast<Function>(address);
}

}  // namespace

std::string engine_folder() { return (installation() / "bin" / "drv").string() + "/"; }

EngineLibrary::EngineLibrary() {
    const std::string path = engine_folder() + "QX_PENG56.DLL";
    m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (m_handle == nullptr) throw std::runtime_error("cannot load " + path + ": " + dlerror());
    init_job = lookup<EngineInitJob>(m_handle, "InitJob");
    init_page = lookup<EngineInitPage>(m_handle, "InitPage");
    band_out = lookup<EngineBandOut>(m_handle, "BandOut");
    terminate_page = lookup<EngineTerminatePage>(m_handle, "TerminatePage");
    destroy_job = lookup<EngineDestroyJob>(m_handle, "DestroyJob");
}

EngineLibrary::~EngineLibrary() { dlclose(m_handle); }

// The three path strings are built in the initialiser list, before the body stores their c_str
// pointers into the records.
JobRecords::JobRecords()
    : engine_path(engine_folder() + "QX_PENG56.DLL"),
      module_a(engine_folder() + "QX_MODA61.DLL"),
      module_b(engine_folder() + "QX_MODB03.DLL") {
    job.version = 8;
    job.color_mode = 1;
    job.resolution_x = 360;
    job.resolution_y = 360;
    job.paper_width = 2976;
    job.paper_height = 4209;
    job.printable_width = 2892;
    job.printable_height = 4125;
    job.image_width = 2892;
    job.image_height = 4125;
    job.margin_top = 42;
    job.media_code = 281;
    job.page_count = 1;
    job.media_flags = 0x80000020u;
    job.feed_mode = 530;
    job.paper_code = 9;
    job.paper_tray = 0xFFFF;
    job.paper = &paper;
    job.ink = &ink;
    job.engine_path = engine_path.c_str();

    paper.version = 2;
    paper.paper_id = 703;
    paper.color_density = 1024;
    paper.suction = 100;

    ink.version = 1;
    ink.black_ink_codes = &black_ink_code;
    ink.black_ink_count = 1;

    page.version = 1;
    page.quality = 1;
    page.gamma = 180;

    modules.module_a = module_a.c_str();
    modules.module_b = module_b.c_str();
    modules.ink_modules = ink_list;
    modules.ink_module_count = 1;
    modules.output = OutputCapture::callback;
    use_ink_module("QX_MODC0N.DLL");
}

void JobRecords::use_ink_module(const std::string& file_name) {
    // Assigning ink_module can move its buffer, so ink_list[0] is pointed at it again right after;
    // ink_list[1] stays null and ends the list.
    ink_module = engine_folder() + file_name;
    ink_list[0] = ink_module.c_str();
}

OutputCapture::OutputCapture() { active_capture = this; }

OutputCapture::~OutputCapture() { active_capture = nullptr; }

// Refuses when the block would take the total past refuse_after: with 100 allowed and 80 taken, 30
// more bytes are refused and counted, while 20 are accepted. A refused block stores nothing; 1
// answers accepted, 0 refused.
int32_t OutputCapture::callback(int32_t, const uint8_t* bytes, int32_t count) {
    OutputCapture& capture = *active_capture;
    if (capture.m_refuse_after &&
        capture.m_bytes.size() + static_cast<size_t>(count) > *capture.m_refuse_after) {
        ++capture.m_refusals;
        return 0;
    }
    capture.m_bytes.insert(capture.m_bytes.end(), bytes, bytes + count);
    return 1;
}

// Four bytes per pixel, all zero at first, so the fourth byte stays 0: 3 by 2 pixels take 24
// bytes.
Bitmap::Bitmap(int m_width, int m_height)
    : width(m_width), height(m_height), bits(static_cast<size_t>(m_width * m_height * 4), 0) {}

// Pixel (x, y) starts at (y * width + x) * 4; at width 3, pixel (1, 1) starts at byte 16.
void Bitmap::set(int x, int y, uint8_t red, uint8_t green, uint8_t blue) {
    uint8_t* pixel = &bits[static_cast<size_t>((y * width + x) * 4)];
    pixel[0] = red;
    pixel[1] = green;
    pixel[2] = blue;
}

const uint8_t* Bitmap::pixel(int x, int y) const {
    return &bits[static_cast<size_t>((y * width + x) * 4)];
}

// The cast wraps each value modulo 256; pixel (1, 0) gets red 37, green 5 and blue 242.
void Bitmap::fill_pattern() {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            set(x, y, static_cast<uint8_t>(x * 37 + y * 11), static_cast<uint8_t>(x * 5 + y * 71),
                static_cast<uint8_t>(255 - x * 13 - y * 3));
}

// Assumes 8 bits per channel: 24 bits per pixel give 3 channels, so (2, 1, 0) reads byte
// cupsBytesPerLine + 6.
uint8_t DecodedPage::at(int x, int y, int channel) const {
    const unsigned channels = header.cupsBitsPerPixel / 8;
    return pixels[static_cast<size_t>(y) * header.cupsBytesPerLine +
                  static_cast<size_t>(x) * channels + static_cast<size_t>(channel)];
}

// Each page's header is read into page, its pixels sized bytes per line times height, and the page
// is copied into the list; a page that ends early fails the test and no pages are returned.
std::vector<DecodedPage> decode_stream(const std::vector<uint8_t>& data) {
    pwg::Raster_Reader reader{std::span(data)};
    EXPECT_TRUE(reader.is_raster()) << "libcups does not take the data as a raster stream";
    std::vector<DecodedPage> pages;
    DecodedPage page{};
    while (reader.next_page(page.header)) {
        page.pixels.assign(
            static_cast<size_t>(page.header.cupsBytesPerLine) * page.header.cupsHeight, 0);
        for (unsigned y = 0; y < page.header.cupsHeight; ++y) {
            const auto row = std::span(page.pixels).subspan(
                static_cast<size_t>(y) * page.header.cupsBytesPerLine, page.header.cupsBytesPerLine);
            if (!reader.read_row(row)) {
                ADD_FAILURE() << "page " << pages.size() + 1 << " ends at row " << y;
                return {};
            }
        }
        pages.push_back(page);
    }
    return pages;
}

void EngineTest::set_page_size(int width, int height) {
    records.job.printable_width = width;
    records.job.printable_height = height;
}

int32_t EngineTest::start_job() {
    int32_t handle = 0;
    EXPECT_EQ(engine.init_job(&handle, &records.job, &records.modules), ENGINE_OK);
    EXPECT_EQ(engine.init_page(handle, &records.page), ENGINE_OK);
    return handle;
}

int32_t EngineTest::send_band(int32_t handle, const Bitmap& bitmap, int top, int rows,
                              int destination_top, int destination_left) {
    // bottom is top + rows, so rows 4 to 7 give top 4 and bottom 8; the destination has the
    // bitmap's width from destination_left.
    const BandRect source{0, top, bitmap.width, top + rows};
    // The stride is width * 4 bytes; the const_cast is there because the record holds a non-const
    // pointer.
    BandBitmap bits{bitmap.width * 4, const_cast<uint8_t*>(bitmap.bits.data())};
    const BandRect destination{destination_left, destination_top, destination_left + bitmap.width,
                               destination_top + rows};
    int32_t words[3] = {0, 0, 0};
    return engine.band_out(handle, &source, &bits, 0, &destination, words);
}

void EngineTest::finish_job(int32_t handle) {
    EXPECT_EQ(engine.terminate_page(handle), ENGINE_OK);
    EXPECT_EQ(engine.destroy_job(handle), ENGINE_OK);
}

DecodedPage EngineTest::print_page(const Bitmap& image, int band_rows) {
    const int32_t handle = start_job();
    // The last band takes what is left: height 10 in bands of 4 sends rows 0-3, 4-7 and 8-9, each
    // to the same page rows.
    for (int top = 0; top < image.height; top += band_rows)
        EXPECT_EQ(send_band(handle, image, top, std::min(band_rows, image.height - top), top),
                  ENGINE_OK);
    finish_job(handle);
    std::vector<DecodedPage> pages = decode_stream(output.bytes());
    // Anything but exactly one page throws, so callers always get the single page printed.
    if (pages.size() != 1)
        throw std::runtime_error("the job printed " + std::to_string(pages.size()) + " pages");
    return pages.front();
}

}  // namespace engine_test
