// What a file handed to plot is, told by its first bytes whatever its name:
// the drawings read (SVG, PNG, JPEG, TIFF) and everything else named for the
// user, never read as malformed XML.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <ostream>

#include "drawing_kind.h"
#include "svg_fixture.h"
#include "test_images.h"

namespace svg_test {
namespace {

using namespace std::string_literals;

// One row of the table: name labels the case, head is the file's whole content, kind is the text
// expected from kind_of_content and inside the refusal message, and format is the drawing format
// expected, with none marking the rows read_drawing must refuse.
struct KindCase {
    const char* name;
    std::string head;
    std::string_view kind;
    svg::DrawingFormat format;
};

// Googletest finds this overload by argument lookup and prints a failing case by its name instead
// of its head, whose bytes are often unprintable.
void PrintTo(const KindCase& c, std::ostream* out) { *out << c.name; }

// Copies the bytes one for one into a string, embedded zeros included, so generated image bytes
// fit the string head of a KindCase.
std::string text_of(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// The PNG and JPEG heads are whole files made by the test_images encoders rather than literals;
// the colour returned for each pixel is arbitrary.
const std::string kPngHead = text_of(test_images::png(2, 2, [](std::uint32_t, std::uint32_t) {
    return test_images::Rgba{1, 2, 3};
}));
const std::string kJpegHead = text_of(test_images::jpeg(8, 8, [](std::uint32_t, std::uint32_t) {
    return test_images::Rgba{1, 2, 3};
}));

using svg::DrawingFormat;

// Shared by the classifier test and the refusal test below. Heads holding a zero byte use the s
// suffix: as a plain char pointer the string would end at the first zero, and "text_with_a_nul"
// would then look like plain text.
const KindCase kKindCases[] = {
    {"svg", "<svg xmlns='http://www.w3.org/2000/svg'/>", "an SVG drawing", DrawingFormat::svg},
    {"xml_declaration_after_space_and_bom", "\xEF\xBB\xBF \n\t<?xml version='1.0'?>", "an SVG drawing",
     DrawingFormat::svg},
    {"utf16_xml_with_bom", "\xFF\xFE \0<\0s\0"s, "an SVG drawing", DrawingFormat::svg},
    {"utf16_xml_without_bom", "<\0?\0x\0m\0l\0"s, "an SVG drawing", DrawingFormat::svg},
    {"png", kPngHead, "a PNG image", DrawingFormat::png},
    {"jpeg", kJpegHead, "a JPEG image", DrawingFormat::jpeg},
    {"tiff_little_endian", "II*\0\x08\0\0\0"s, "a TIFF image", DrawingFormat::tiff},
    {"tiff_big_endian", "MM\0*\0\0\0\x08"s, "a TIFF image", DrawingFormat::tiff},
    {"bigtiff", "II+\0\x08\0\0\0"s, "a TIFF image", DrawingFormat::tiff},
    {"pdf", "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n1 0 obj", "a PDF document", DrawingFormat::none},
    {"zip_of_an_office_document", "PK\x03\x04\x14\0\x06\0"s, "a ZIP archive", DrawingFormat::none},
    {"empty_zip", "PK\x05\x06\0\0\0\0"s, "a ZIP archive", DrawingFormat::none},
    {"gzip", "\x1F\x8B\x08\0\0\0\0\0"s, "gzip-compressed data", DrawingFormat::none},
    {"postscript", "%!PS-Adobe-3.0\n%%BoundingBox: 0 0 595 842\n", "a PostScript document", DrawingFormat::none},
    {"eps_with_preview", "\xC5\xD0\xD3\xC6\x20\0\0\0"s, "a PostScript document", DrawingFormat::none},
    {"gif", "GIF89a\x10\0\x10\0"s, "a GIF image", DrawingFormat::none},
    {"dwg", "AC1032\0\0\0\0"s, "a DWG drawing", DrawingFormat::none},
    {"plain_text", "Floor plan, revision B\r\n\tby the site office\f\n", "plain text", DrawingFormat::none},
    {"utf8_and_latin1_text", "Gr\xC3\xB6\xC3\x9F" "e 12\xB0\n", "plain text", DrawingFormat::none},
    {"utf16_text", "\xFE\xFF\0H\0i"s, "plain text", DrawingFormat::none},
    {"empty", "", "an empty file", DrawingFormat::none},
    {"binary", "\x7F" "ELF\x02\x01\x01\0"s, "unknown binary data", DrawingFormat::none},
    {"text_with_a_nul", "almost text\0"s, "unknown binary data", DrawingFormat::none},
};

// Empty fixture; it only carries the KindCase parameter into TEST_P.
class FileKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(FileKinds, AreToldByTheirFirstBytes) {
    const KindCase& c = GetParam();
    // Only the head is passed, no file name, so the result can rest on content alone.
    const svg::FileKind kind = svg::kind_of_content(c.head);
    EXPECT_EQ(kind.name, c.kind);
    EXPECT_EQ(kind.format, c.format);
}

// The lambda names each instance after its case; googletest accepts only letters, digits and
// underscores there, hence the underscored names.
INSTANTIATE_TEST_SUITE_P(Heads, FileKinds, ::testing::ValuesIn(kKindCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What is not read is refused naming the file and what it is; the name
// of a file does not change what it is read as.
TEST(ReadDrawing, RefusesWhatItDoesNotReadSayingWhatItIs) {
    DrawingFiles files;
    for (const KindCase& c : kKindCases) {
        // Rows with a drawing format would be read, not refused, so only the none rows are written
        // out.
        if (c.format != DrawingFormat::none) continue;
        SCOPED_TRACE(c.name);
        // Every file gets a .svg name, so going by the extension would give an XML error instead
        // of the expected reason.
        const std::filesystem::path file = files.folder() / (std::string(c.name) + ".svg");
        // Binary mode writes the head's bytes unchanged, with no newline translation.
        std::ofstream(file, std::ios::binary) << c.head;
        try {
            svg::read_drawing(file, 0.01);
            ADD_FAILURE() << "read without error";
        } catch (const svg::ReadError& error) {
            // A refusal of the whole file is expected to blame no line, reported as 0.
            EXPECT_EQ(error.line(), 0u);
            // The reason quotes the classifier's text, e.g. for the pdf row "not a drawing
            // plothost reads (a PDF document)".
            EXPECT_EQ(error.reason(), "not a drawing plothost reads (" + std::string(c.kind) + ")");
        }
    }
}

TEST(ReadDrawing, ReadsAnSvgDrawingAndAnImageWhateverTheirNames) {
    DrawingFiles files;
    const std::filesystem::path svg_named_png = files.folder() / "plan.png";
    std::ofstream(svg_named_png) << mm_drawing("<rect width='10' height='5'/>");
    EXPECT_EQ(svg::read_drawing(svg_named_png, 0.01).shapes.size(), 1u);

    const std::filesystem::path png_named_svg = files.folder() / "photo.svg";
    // 30 by 20 pixels of one flat colour; only the image's format is checked.
    test_images::write_png(png_named_svg, 30, 20, [](std::uint32_t, std::uint32_t) { return test_images::Rgba{9, 9, 9}; });
    const svg::Drawing photo = svg::read_drawing(png_named_svg, 0.01);
    ASSERT_EQ(photo.images.size(), 1u);
    EXPECT_EQ(photo.images[0].data.format, svg::ImageData::Format::png);
    EXPECT_TRUE(photo.shapes.empty());
}

// What cannot be opened, or is not a regular file, is refused as before,
// without waiting on a FIFO for a writer.
TEST(ReadDrawing, RefusesFilesItCannotReadAsTheSvgReaderDoes) {
    DrawingFiles files;
    const std::filesystem::path fifo = files.folder() / "pipe.svg";
    // ASSERT ends the test if no FIFO can be made; the FIFO case would otherwise check a missing
    // file.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The missing file's reason carries the system's error text, while the folder and the FIFO are
    // refused by their file type.
    const struct {
        std::filesystem::path file;
        std::string reason;
    } cases[] = {
        {files.folder() / "missing.svg", "cannot open the drawing: No such file or directory"},
        {files.folder(), "not a drawing file: a folder"},
        {fifo, "not a drawing file: a FIFO"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        try {
            // Opening a FIFO for reading blocks until a writer opens it, so the FIFO case can only
            // finish if the file type is checked before the open.
            svg::read_drawing(c.file, 0.01);
            ADD_FAILURE() << "read without error";
        } catch (const svg::ReadError& error) {
            EXPECT_EQ(error.reason(), c.reason);
        }
    }
}

}  // namespace
}  // namespace svg_test
