// `plothost preview`: printer data back to PNG files, page headers as JSON,
// and clear failures that leave no PNG behind.
#include "preview.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine_harness.h"
#include "pwg_test_data.h"
#include "temp_folder.h"

namespace preview_test {
namespace {

namespace fs = std::filesystem;

// Exit code and everything written to out and err by one run.
struct Result {
    int code;
    std::string out;
    std::string err;
};

class Preview : public ::testing::Test {
protected:
    // Runs the command in-process with string streams for standard output and error.
    Result run(const std::vector<std::string>& args) {
        std::ostringstream out;
        std::ostringstream err;
        const int code = run_preview(args, out, err);
        return {code, out.str(), err.str()};
    }

    // Writes the printer data to job.prn and runs the command on it.
    Result run_on(const std::vector<uint8_t>& data, std::vector<std::string> more = {}) {
        write_file(input(), data);
        more.insert(more.begin(), input().string());
        return run(more);
    }

    fs::path input() const { return folder / "job.prn"; }

    // Names of the entries directly in the scratch folder; tests compare them to an exact set to
    // catch stray PNG or temporary files.
    std::set<std::string> files() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }

    // scratch is declared before folder, so folder is initialised from a folder that already
    // exists; each test gets its own.
    const TempFolder scratch{"preview"};
    const fs::path folder = scratch.path();
};

// Concatenates the parts in order, used to hand-assemble a sync word, a header and row bytes.
std::vector<uint8_t> join(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> joined;
    for (const auto& part : parts) joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

// Width is checked with ASSERT so a wrongly sized image stops before the pixel comparison;
// channels must match cupsNumColors, 1 for grey and 3 for colour pages from make_page.
void expect_png_equals(const fs::path& path, const TestPage& page) {
    const PngImage png = read_png(path);
    ASSERT_EQ(png.width, page.header.cupsWidth) << path;
    EXPECT_EQ(png.height, page.header.cupsHeight) << path;
    EXPECT_EQ(png.channels, page.header.cupsNumColors) << path;
    EXPECT_EQ(png.pixels, page.pixels) << path;
}

// With -o out.png and two pages the number goes before the extension, out-1.png and out-2.png, and
// each path is printed on its own line.
TEST_F(Preview, EveryPageBecomesAPngWithTheExactPixels) {
    const TestPage colour = make_page(5, 3, 3, 1);
    const TestPage grey = make_page(4, 2, 1, 2);
    const Result result =
        run_on(write_stream({colour, grey}), {"-o", (folder / "out.png").string()});
    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(result.out,
              (folder / "out-1.png").string() + "\n" + (folder / "out-2.png").string() + "\n");
    expect_png_equals(folder / "out-1.png", colour);
    expect_png_equals(folder / "out-2.png", grey);
    EXPECT_EQ(files(), (std::set<std::string>{"job.prn", "out-1.png", "out-2.png"}));
}

// Without -o a single page takes the data file's stem plus .png, job.png; with -o plot the name is
// used as given, with no number or extension added. job.png from the first run remains, so three
// names are expected.
TEST_F(Preview, OnePageGoesToOutOrToTheDataFileNamedPng) {
    const TestPage page = make_page(3, 2, 3);
    ASSERT_EQ(run_on(write_stream({page})).code, 0);
    expect_png_equals(folder / "job.png", page);
    ASSERT_EQ(run_on(write_stream({page}), {"-o", (folder / "plot").string()}).code, 0);
    expect_png_equals(folder / "plot", page);
    EXPECT_EQ(files(), (std::set<std::string>{"job.prn", "job.png", "plot"}));
}

// Page numbers run on across concatenated streams: one page in the first and two in the second
// give job-1.png to job-3.png.
TEST_F(Preview, StreamsInARowAreReadOneAfterAnother) {
    const TestPage first = make_page(2, 2, 3, 1);
    const TestPage second = make_page(3, 1, 1, 2);
    const TestPage third = make_page(2, 3, 3, 3);
    std::vector<uint8_t> data = write_stream({first});
    const std::vector<uint8_t> more = write_stream({second, third});
    data.insert(data.end(), more.begin(), more.end());
    ASSERT_EQ(run_on(data).code, 0);
    expect_png_equals(folder / "job-1.png", first);
    expect_png_equals(folder / "job-2.png", second);
    expect_png_equals(folder / "job-3.png", third);
}

TEST_F(Preview, RunCode128FillsTheRestOfTheRowWithWhite) {
    TestPage page = make_page(3, 3, 1);
    // A 3 x 3 grey page: row 0 is line repeat 0, run code 0 for a single 7, then 128 for the two
    // remaining pixels; row 1 is 128 alone; row 2 uses run code 254 for the literal pixels 1, 2,
    // 3. The expected pixels below replace make_page's pattern.
    const std::vector<uint8_t> data = join({
        {'R', 'a', 'S', '2'},
        header_bytes(page),
        {0, 0, 7, 128},     // 7, then white
        {0, 128},           // all white
        {0, 254, 1, 2, 3},  // three literal pixels
    });
    page.pixels = {7, 255, 255, 255, 255, 255, 1, 2, 3};
    ASSERT_EQ(run_on(data).code, 0);
    expect_png_equals(folder / "job.png", page);
}

// Adds the engine harness objects, so a test can render a job through the engine and take its
// captured output as printer data.
class PreviewOfEngineData : public Preview {
protected:
    engine_test::EngineLibrary engine;
    engine_test::JobRecords records;
    engine_test::OutputCapture output;
};

TEST_F(PreviewOfEngineData, CopiesReplayedAsStreamsReadBackAsPages) {
    // A 6 x 3 patterned image, as large as the printable area, goes through the engine as one band
    // covering the page; the page and job are then ended before the output is read.
    engine_test::Bitmap image(6, 3);
    image.fill_pattern();
    records.job.printable_width = 6;
    records.job.printable_height = 3;
    int32_t handle = 0;
    ASSERT_EQ(engine.init_job(&handle, &records.job, &records.modules), ENGINE_OK);
    ASSERT_EQ(engine.init_page(handle, &records.page), ENGINE_OK);
    const BandRect rect{0, 0, 6, 3};
    BandBitmap bits{24, image.bits.data()};
    int32_t words[3] = {};
    ASSERT_EQ(engine.band_out(handle, &rect, &bits, 0, &rect, words), ENGINE_OK);
    ASSERT_EQ(engine.terminate_page(handle), ENGINE_OK);
    ASSERT_EQ(engine.destroy_job(handle), ENGINE_OK);
    // The captured output is appended to itself, giving two identical streams as two copies would.
    std::vector<uint8_t> copies = output.bytes();
    copies.insert(copies.end(), output.bytes().begin(), output.bytes().end());

    // --info prints a JSON array with one entry per page and still writes the PNGs, here job-1.png
    // and job-2.png.
    const Result result = run_on(copies, {"--info"});
    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(nlohmann::json::parse(result.out).size(), 2u);
    for (const char* name : {"job-1.png", "job-2.png"}) {
        const PngImage png = read_png(folder / name);
        ASSERT_EQ(png.width, 6u) << name;
        ASSERT_EQ(png.height, 3u) << name;
        // Each pixel's three samples must equal the source image's, checked pixel by pixel so a
        // failure names the position.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 6; ++x)
                for (int c = 0; c < 3; ++c)
                    ASSERT_EQ(png.pixels[(y * 6 + x) * 3 + c], image.pixel(x, y)[c])
                        << name << " at " << x << "," << y;
    }
}

TEST_F(Preview, InfoPrintsEachPagesHeaderAsJson) {
    // The first page differs from make_page's defaults in horizontal resolution, page size,
    // quality 3 (reported as draft), rendering intent and media type; the second keeps them, so
    // quality 4 is reported as normal and media as stationery.
    TestPage draft = make_page(4, 2, 1);
    draft.header.HWResolution[0] = 720;
    draft.header.PageSize[0] = 1684;
    draft.header.PageSize[1] = 2384;
    draft.header.cupsInteger[8] = 3;
    std::strcpy(draft.header.cupsRenderingIntent, "Saturation");
    std::strcpy(draft.header.MediaType, "photographic-glossy");
    TestPage normal = make_page(2, 5, 3);
    std::strcpy(normal.header.cupsRenderingIntent, "Perceptual");
    const Result result = run_on(write_stream({draft, normal}), {"--info"});
    ASSERT_EQ(result.code, 0) << result.err;
    // Grey pages report sGray and colour pages sRGB; the file values are placeholders.
    const nlohmann::json expected = nlohmann::json::parse(R"([
      {"stream": 1, "page": 1, "file": "FILE1", "resolution": [720, 360],
       "size_points": [1684, 2384], "size_pixels": [4, 2], "color_space": "sGray",
       "quality": "draft", "rendering_intent": "Saturation", "media_type": "photographic-glossy"},
      {"stream": 1, "page": 2, "file": "FILE2", "resolution": [360, 360],
       "size_points": [595, 842], "size_pixels": [2, 5], "color_space": "sRGB",
       "quality": "normal", "rendering_intent": "Perceptual", "media_type": "stationery"}])");
    nlohmann::json actual = nlohmann::json::parse(result.out);
    ASSERT_EQ(actual.size(), 2u);
    // The real paths depend on the scratch folder, so they are checked on their own and then
    // replaced by the placeholders before the whole array is compared.
    EXPECT_EQ(actual[0]["file"], (folder / "job-1.png").string());
    EXPECT_EQ(actual[1]["file"], (folder / "job-2.png").string());
    actual[0]["file"] = "FILE1";
    actual[1]["file"] = "FILE2";
    EXPECT_EQ(actual, expected);
    // --info does not stop the pages from being written.
    expect_png_equals(folder / "job-2.png", normal);
}

// make builds the data only inside the test loop; error is a substring the message must hold.
struct BadData {
    const char* name;
    std::function<std::vector<uint8_t>()> make;
    std::string error;
};

TEST_F(Preview, MalformedDataFailsClearlyAndLeavesNoPng) {
    const TestPage page = make_page(3, 4, 3);
    const std::vector<uint8_t> good = write_stream({page});
    const std::vector<uint8_t> sync = {'R', 'a', 'S', '2'};
    const std::vector<uint8_t> grey_header = header_bytes(make_page(2, 2, 1));
    // At 16 bits per colour, 2 pixels x 3 colours x 2 bytes make 12 bytes a line, 24 for the two
    // lines.
    TestPage deep = make_page(2, 2, 3);
    deep.header.cupsBitsPerColor = 16;
    deep.header.cupsBitsPerPixel = 48;
    deep.header.cupsBytesPerLine = 12;
    deep.pixels.resize(24);
    // The header is 1796 bytes after the 4-byte sync word, so 1000 bytes hold 996 of it and 1800
    // bytes end just before row 0 of the 4-row page. Five stray bytes after a stream carry no sync
    // word and are read as page 2's header, while an appended copy with its sync word starts
    // stream 2.
    const BadData cases[] = {
        {"empty", [] { return std::vector<uint8_t>(); }, "the printer data is empty"},
        {"CUPS raster v1", [] { return std::vector<uint8_t>{'R', 'a', 'S', 't', 0, 0}; },
         "stream 1 at byte 0: not PWG Raster: synchronisation word 52 61 53 74"},
        {"sync word only", [&] { return sync; }, "holds no page"},
        {"header cut short",
         [&] { return std::vector<uint8_t>(good.begin(), good.begin() + 1000); },
         "stream 1, page 1: the data ends inside the page header (996 of 1796 bytes)"},
        {"rows cut short", [&] { return std::vector<uint8_t>(good.begin(), good.end() - 1); },
         "stream 1, page 1"},
        {"no rows", [&] { return std::vector<uint8_t>(good.begin(), good.begin() + 1800); },
         "stream 1, page 1: the data ends at row 0 of 4"},
        {"bytes after a stream",
         [&] {
             return join({good, {1, 2, 3, 4, 5}});
         },
         "stream 1, page 2: the data ends inside the page header (5 of 1796 bytes)"},
        {"second copy cut short",
         [&] {
             return join({good, std::vector<uint8_t>(good.begin(), good.end() - 3)});
         },
         "stream 2, page 1"},
        {"run past the end of the row",
         [&] {
             // On a grey page 2 pixels wide, run code 2 asks for three copies of 9.
             return join({sync, grey_header, {0, 2, 9}});
         },
         "stream 1, page 1, row 0: a run of pixels goes past the end of the row"},
        {"line repeat past the last row",
         [&] {
             // Line repeat 2 asks for three rows of a page only 2 rows high.
             return join({sync, grey_header, {2, 1, 9, 9}});
         },
         "stream 1, page 1, row 0: the line repeat count goes past the last row"},
        {"16 bits per colour", [&] { return write_stream({deep}); },
         "stream 1, page 1: unsupported pixel format"},
        {"CUPS raster v2 page header",
         [&] {
             std::vector<uint8_t> data;
             // The CUPS writer in its compressed mode rather than PWG mode; its output must still
             // be refused as not PWG Raster.
             cups_raster_t* raster = cupsRasterOpenIO(
                 [](void* context, unsigned char* bytes, size_t count) -> ssize_t {
                     auto* out = static_cast<std::vector<uint8_t>*>(context);
                     out->insert(out->end(), bytes, bytes + count);
                     return static_cast<ssize_t>(count);
                 },
                 &data, CUPS_RASTER_WRITE_COMPRESSED);
             TestPage v2 = page;
             cupsRasterWriteHeader2(raster, &v2.header);
             cupsRasterWritePixels(raster, v2.pixels.data(),
                                   static_cast<unsigned>(v2.pixels.size()));
             cupsRasterClose(raster);
             return data;
         },
         "not PWG Raster"},
    };
    // Each case overwrites job.prn, must exit 1 and must leave only job.prn, so no partial PNG
    // survives.
    for (const BadData& c : cases) {
        const Result result = run_on(c.make());
        EXPECT_EQ(result.code, 1) << c.name;
        EXPECT_NE(result.err.find(c.error), std::string::npos) << c.name << ": " << result.err;
        EXPECT_EQ(files(), std::set<std::string>{"job.prn"}) << c.name;
    }
}

TEST_F(Preview, OutputThatCannotBeWrittenLeavesNoPng) {
    // A folder takes the second page's name: the run fails, the first page must not be left behind
    // either, and the folder stays empty.
    fs::create_directory(folder / "job-2.png");
    const Result result = run_on(write_stream({make_page(2, 2, 3), make_page(2, 2, 3)}));
    EXPECT_EQ(result.code, 1);
    EXPECT_NE(result.err.find("job-2.png: is a folder"), std::string::npos) << result.err;
    EXPECT_EQ(files(), (std::set<std::string>{"job.prn", "job-2.png"}));
    EXPECT_TRUE(fs::is_empty(folder / "job-2.png"));

    // A missing parent folder for -o fails as cannot create.
    const Result missing = run_on(write_stream({make_page(2, 2, 3)}),
                                  {"-o", (folder / "no-such-folder" / "out.png").string()});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("cannot create"), std::string::npos) << missing.err;

    // Printer data in a file named like its page is kept, not replaced.
    const std::vector<uint8_t> data = write_stream({make_page(2, 2, 3)});
    write_file(folder / "plot.png", data);
    // run, not run_on: the data is plot.png itself, whose default output name is plot.png again,
    // so the run is refused and the data kept byte for byte.
    const Result replacing = run({(folder / "plot.png").string()});
    EXPECT_EQ(replacing.code, 1);
    EXPECT_NE(replacing.err.find("would replace the printer data"), std::string::npos) << replacing.err;
    EXPECT_EQ(read_file(folder / "plot.png"), data);
}

TEST_F(Preview, MissingDataFile) {
    // A missing data file is a runtime failure, code 1, unlike usage errors, which give 2.
    const Result result = run({(folder / "absent.prn").string()});
    EXPECT_EQ(result.code, 1);
    EXPECT_NE(result.err.find("cannot open"), std::string::npos) << result.err;
}

// Each case must fail with code 2 and carry both its reason and the usage line.
TEST_F(Preview, WrongUsage) {
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{}, "no PRINTERDATA file"},
        {{"-o"}, "-o needs a file name"},
        {{"a.prn", "b.prn"}, "more than one PRINTERDATA file"},
        {{"--infos", "a.prn"}, "unknown option --infos"},
        {{"-o", "x.png", "-o", "y.png", "a.prn"}, "-o given twice"},
    };
    for (const auto& c : cases) {
        const Result result = run(c.args);
        EXPECT_EQ(result.code, 2) << c.error;
        EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("usage: plothost preview PRINTERDATA [-o OUT.png] [--info]"),
                  std::string::npos);
    }
}

}  // namespace
}  // namespace preview_test
