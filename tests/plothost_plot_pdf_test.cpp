// plothost plot with PDF documents written by other programs: cairo (through
// rsvg-convert) from the sample drawings, Ghostscript's ps2pdf from a
// benchmark sheet in PostScript, and poppler's pdftocairo writing that again.
// Each page plotted at 360 dpi is compared with pdftoppm's rendering at the
// same resolution, allowing for anti-aliasing at edges. Also: --pages, and
// encrypted, damaged and hostile documents refused with nothing written.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>

#include "installation_copies.h"
#include "plot_pages.h"
#include "spawned_program.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

namespace {

ProgramResult plot(const std::vector<std::string>& args, const fs::path& folder) {
    std::vector<std::string> arguments{"plot", "--driver", installed_module(kEnglish11).string(), "--color", "rgb"};
    arguments.insert(arguments.end(), args.begin(), args.end());
    return run_program(installation() / "bin" / "plothost", arguments, SpawnOptions::in_folder(folder));
}

ProgramResult tool(const std::string& program, const std::vector<std::string>& args, const fs::path& folder) {
    return run_program(fs::path("/usr/bin") / program, args, SpawnOptions::in_folder(folder));
}

// A binary PPM (P6, maxval 255) as pdftoppm writes it.
RasterPage read_ppm(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string magic;
    unsigned maxval = 0;
    RasterPage page;
    in >> magic >> page.width >> page.height >> maxval;
    in.get();
    if (magic != "P6" || maxval != 255) return {};
    std::vector<char> bytes(static_cast<std::size_t>(page.width) * page.height * 3);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    for (std::size_t i = 0; i + 2 < bytes.size(); i += 3)
        page.pixels.push_back({static_cast<std::uint8_t>(bytes[i]), static_cast<std::uint8_t>(bytes[i + 1]),
                               static_cast<std::uint8_t>(bytes[i + 2])});
    return page;
}

bool close(const Rgb& a, const Rgb& b) {
    constexpr int kTolerance = 64;
    return std::abs(a.r - b.r) <= kTolerance && std::abs(a.g - b.g) <= kTolerance && std::abs(a.b - b.b) <= kTolerance;
}

bool white(const Rgb& colour) { return colour.r > 250 && colour.g > 250 && colour.b > 250; }

// The share of the inked pixels (those not white in the plot or in the
// reference, over the part of the page both cover, the plot starting at
// the drawing's top-left corner) where the plot matches a pixel of the
// reference at most one pixel away: anti-aliased edges and half-pixel
// differences of where an edge falls count as agreement.
double agreement(const RasterPage& plotted, const RasterPage& reference) {
    const unsigned width = std::min(plotted.width, reference.width);
    const unsigned height = std::min(plotted.height, reference.height);
    std::size_t inked = 0, agreeing = 0;
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x) {
            if (white(plotted.at(x, y)) && white(reference.at(x, y))) continue;
            ++inked;
            bool match = false;
            for (unsigned ny = y ? y - 1 : 0; ny <= std::min(y + 1, height - 1) && !match; ++ny)
                for (unsigned nx = x ? x - 1 : 0; nx <= std::min(x + 1, width - 1) && !match; ++nx)
                    match = close(plotted.at(x, y), reference.at(nx, ny));
            agreeing += match;
        }
    return inked ? static_cast<double>(agreeing) / static_cast<double>(inked) : 0;
}

// A page agrees when all but this share of its pixels match.
constexpr double kAgreeingShare = 0.97;

// Two A5 pages of PostScript with what CAD sheets hold beyond lines: text
// in standard fonts, curves, an even-odd fill, a clip, dashes, an RGB image
// and a stencil mask on the first; a filled circle and a grey image with a
// turned label on the second.
constexpr const char* kPostScriptSheets = R"(%!PS-Adobe-3.0
%%BoundingBox: 0 0 420 595
%%Pages: 2
%%Page: 1 1
<< /PageSize [420 595] >> setpagedevice
/Helvetica findfont 24 scalefont setfont
40 540 moveto (Elevation A-A) show
/Times-Bold findfont 14 scalefont setfont
40 515 moveto (Scale 1:100, sheet 3 of 12) show
0 0 0.8 setrgbcolor 2 setlinewidth
40 300 moveto 120 460 260 140 380 300 curveto stroke
0.9 0.2 0.1 setrgbcolor
newpath 60 60 moveto 200 60 lineto 200 200 lineto 60 200 lineto closepath
100 100 moveto 160 100 lineto 160 160 lineto 100 160 lineto closepath eofill
gsave newpath 240 60 moveto 380 60 lineto 310 200 lineto closepath clip
0.1 0.6 0.2 setrgbcolor 220 40 180 180 rectfill grestore
0 setgray 1 setlinewidth [12 6] 0 setdash 40 250 moveto 380 250 lineto stroke [] 0 setdash
gsave 250 380 translate 120 90 scale
4 3 8 [4 0 0 -3 0 3] {<ff0000 00ff00 0000ff ffff00 00ffff ff00ff 000000 808080 ffffff 804000 004080 408000>}
false 3 colorimage grestore
gsave 0.5 0 0.5 setrgbcolor 60 380 translate 80 80 scale
8 8 true [8 0 0 -8 0 8] {<ff81bdbdbdbd81ff>} imagemask grestore
showpage
%%Page: 2 2
<< /PageSize [420 595] >> setpagedevice
0.2 0.3 0.9 setrgbcolor newpath 210 300 120 0 360 arc fill
gsave 40 60 translate 340 60 scale
8 1 8 [8 0 0 -1 0 1] {<00204060a0c0e0ff>} image grestore
gsave 380 200 translate 90 rotate 0 setgray /Helvetica findfont 18 scalefont setfont 0 0 moveto (Section B) show grestore
showpage
%%EOF
)";

struct Producer {
    std::string name;
    std::vector<fs::path> documents;
};

class PlothostPlotPdf : public testing::Test {
protected:
    // PDFs of the sample drawings, and of a benchmark sheet made for the
    // printable area of the default A4 roll paper, by each producer.
    std::vector<Producer> producers() {
        Producer cairo{"cairo (rsvg-convert)", {}}, ghostscript{"Ghostscript (ps2pdf)", {}},
            poppler{"poppler cairo (pdftocairo)", {}};
        for (const char* name : {"floorplan", "site_photo"}) {
            const fs::path pdf = m_folder.path() / (std::string(name) + ".pdf");
            EXPECT_EQ(tool("rsvg-convert", {"-f", "pdf", "-o", pdf.string(), std::string(VARNO_EXAMPLES_DIR "/") + name + ".svg"},
                           m_folder.path()).status, 0);
            cairo.documents.push_back(pdf);
        }
        const ProgramResult sheet =
            run_program(VARNO_BENCH_SHEET, {"--area", "204.05x291.04", "--lines", "3000", "--no-photo", "sheet"},
                        SpawnOptions::in_folder(m_folder.path()));
        EXPECT_EQ(sheet.status, 0) << sheet.err;
        std::ofstream(m_folder.path() / "sheets.ps") << kPostScriptSheets;
        for (const char* name : {"sheet", "sheets"}) {
            const std::string pdf = std::string(name) + "_gs.pdf";
            EXPECT_EQ(tool("ps2pdf", {std::string(name) + ".ps", pdf}, m_folder.path()).status, 0);
            ghostscript.documents.push_back(m_folder.path() / pdf);
        }
        for (const char* name : {"sheet", "sheets"}) {
            const std::string pdf = std::string(name) + "_cairo.pdf";
            EXPECT_EQ(tool("pdftocairo", {"-pdf", std::string(name) + "_gs.pdf", pdf}, m_folder.path()).status, 0);
            poppler.documents.push_back(m_folder.path() / pdf);
        }
        return {cairo, ghostscript, poppler};
    }

    // The agreement of each page of `pdf` with pdftoppm's rendering.
    std::vector<double> page_agreements(const fs::path& pdf) {
        const fs::path output = m_folder.path() / (pdf.stem().string() + ".pwg");
        const ProgramResult plotted = plot({pdf.string(), "--output", output.string()}, m_folder.path());
        EXPECT_EQ(plotted.status, 0) << plotted.err;
        const std::vector<RasterPage> pages = read_raster_pages(output);
        const ProgramResult rendered =
            tool("pdftoppm", {"-r", "360", pdf.string(), (m_folder.path() / pdf.stem()).string()}, m_folder.path());
        EXPECT_EQ(rendered.status, 0) << rendered.err;
        std::vector<double> agreements;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            EXPECT_EQ(pages[i].dpi_x, 360u);
            const fs::path reference = m_folder.path() / (pdf.stem().string() + "-" + std::to_string(i + 1) + ".ppm");
            agreements.push_back(agreement(pages[i], read_ppm(reference)));
        }
        return agreements;
    }

    TempFolder m_folder{"varno_pdf"};
};

TEST_F(PlothostPlotPdf, PagesOfThirdPartyPdfsAgreeWithPdftoppm) {
    for (const Producer& producer : producers()) {
        int pages = 0, agreeing = 0;
        for (const fs::path& document : producer.documents)
            for (double share : page_agreements(document)) {
                ++pages;
                agreeing += share >= kAgreeingShare;
                std::cout << producer.name << ": " << document.filename().string() << " page agreement "
                          << share * 100 << "%\n";
                EXPECT_GE(share, kAgreeingShare) << producer.name << ": " << document;
            }
        std::cout << producer.name << ": " << agreeing << " of " << pages << " pages agree\n";
        EXPECT_GT(pages, 0);
    }
}

// A PDF document of one page with `content` as its content stream, its
// cross-reference table made right, so that what is wrong is only what the
// case puts there.
std::string one_page_pdf(const std::string& content, const std::string& media_box = "0 0 200 200",
                         const std::string& resources = "") {
    const std::vector<std::string> objects{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [" + media_box + "] /Resources << " + resources +
            " >> /Contents 4 0 R >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream"};
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t offset : offsets) {
        char entry[24];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        pdf += entry;
    }
    return pdf + "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
}

// Caps and joins of each kind, a stroke under an unequal scale (three times
// as thick across as the width says), and a fill at alpha 0.5 over another
// colour: drawn as pdftoppm draws them.
TEST_F(PlothostPlotPdf, StrokeStylesAndAlphaAgreeWithPdftoppm) {
    const std::string content =
        "20 w 1 J 1 j 0 0 1 RG 30 150 m 60 190 l 90 150 S\n"
        "2 J 2 j 0 0.5 0 RG 110 150 m 140 190 l 170 150 S\n"
        "0 J 0 j 10 M 0 G 30 110 m 100 120 l 170 110 S\n"
        "q 1 0 0 3 0 0 cm 5 w 0.5 0 0.5 RG 30 25 m 170 25 l S Q\n"
        "1 0 0 rg 20 10 100 40 re f /Half gs 0 0 1 rg 70 20 100 40 re f\n";
    const fs::path pdf = m_folder.path() / "strokes.pdf";
    std::ofstream(pdf, std::ios::binary) << one_page_pdf(content, "0 0 200 200", "/ExtGState << /Half << /ca 0.5 >> >>");
    const std::vector<double> shares = page_agreements(pdf);
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_GE(shares[0], kAgreeingShare);
}

TEST_F(PlothostPlotPdf, PagesAreChosenAndOrderedByPagesAndEachGetsItsLine) {
    std::ofstream(m_folder.path() / "sheets.ps") << kPostScriptSheets;
    ASSERT_EQ(tool("ps2pdf", {"sheets.ps", "sheets.pdf"}, m_folder.path()).status, 0);
    const ProgramResult result = plot({"sheets.pdf", "--pages", "2,1-2", "--output", "out.pwg"}, m_folder.path());
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<RasterPage> pages = read_raster_pages(m_folder.path() / "out.pwg");
    ASSERT_EQ(pages.size(), 3u);
    // The second page is turned by its Rotate: wider than high, the first is not.
    const auto inked_width = [](const RasterPage& page) {
        unsigned right = 0, bottom = 0;
        for (unsigned y = 0; y < page.height; ++y)
            for (unsigned x = 0; x < page.width; ++x)
                if (!white(page.at(x, y))) right = std::max(right, x), bottom = std::max(bottom, y);
        return right > bottom;
    };
    EXPECT_TRUE(inked_width(pages[0]));
    EXPECT_FALSE(inked_width(pages[1]));
    EXPECT_EQ(pages[2], pages[0]);
    const std::string out = result.out;
    const std::size_t first = out.find("sheets.pdf page 2: page 1, ");
    const std::size_t second = out.find("sheets.pdf page 1: page 2, ");
    const std::size_t third = out.find("sheets.pdf page 2: page 3, ");
    EXPECT_TRUE(first != std::string::npos && second != std::string::npos && third != std::string::npos &&
                first < second && second < third)
        << out;
}

struct BadPdfCase {
    std::string name;
    std::function<void(const fs::path& folder)> write;  // writes bad.pdf
    std::vector<std::string> options;
    std::string error;
};

void PrintTo(const BadPdfCase& c, std::ostream* out) { *out << c.name; }

void write_text(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

const std::vector<BadPdfCase> kBadPdfCases{
    {"Encrypted",
     [](const fs::path& folder) {
         write_text(folder / "plain.pdf", one_page_pdf("0 0 1 rg 10 10 50 50 re f"));
         tool("gs", {"-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=pdfwrite", "-sOwnerPassword=owner",
                     "-sUserPassword=user", "-sOutputFile=bad.pdf", "plain.pdf"},
              folder);
     },
     {},
     "bad.pdf: encrypted; plothost cannot read it without its password"},
    {"Truncated",
     [](const fs::path& folder) {
         const std::string pdf = one_page_pdf("0 0 1 rg 10 10 50 50 re f");
         write_text(folder / "bad.pdf", pdf.substr(0, pdf.size() / 2));
     },
     {},
     "bad.pdf: a damaged PDF document"},
    {"ContentInError",
     [](const fs::path& folder) { write_text(folder / "bad.pdf", one_page_pdf("0 0 m 10 0 l 0 10 l f 1 2 frobnicate")); },
     {},
     "bad.pdf: page 1 is damaged: "},
    {"CoordinatesOutOfReach",
     [](const fs::path& folder) { write_text(folder / "bad.pdf", one_page_pdf("0 0 m 10000000000000 0 l 0 10000000000000 l f")); },
     {},
     "bad.pdf: page 1: a coordinate lies beyond 1000000 mm of the page"},
    {"MediaBoxOutOfReach",
     [](const fs::path& folder) {
         write_text(folder / "bad.pdf", one_page_pdf("0 0 m 10 0 l 0 10 l f", "0 0 10000000000 10000000000"));
     },
     {},
     "bad.pdf: page 1: its media box is empty or larger than 1000000 mm"},
    {"PageNotInTheDocument",
     [](const fs::path& folder) { write_text(folder / "bad.pdf", one_page_pdf("0 0 m 10 0 l 0 10 l f")); },
     {"--pages", "1,3"},
     "bad.pdf: has 1 page; --pages asks for page 3"},
};

class PlothostPlotBadPdf : public PlothostPlotPdf, public testing::WithParamInterface<BadPdfCase> {};

TEST_P(PlothostPlotBadPdf, IsRefusedWithItsReasonAndTheOutputLeftAsItWas) {
    GetParam().write(m_folder.path());
    write_text(m_folder.path() / "out.pwg", "earlier plot");
    std::vector<std::string> args{"bad.pdf", "--output", "out.pwg"};
    args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
    const ProgramResult result = plot(args, m_folder.path());
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find(GetParam().error), std::string::npos) << result.err;
    EXPECT_TRUE(file_contents(m_folder.path() / "out.pwg") == "earlier plot");
}

INSTANTIATE_TEST_SUITE_P(Cases, PlothostPlotBadPdf, testing::ValuesIn(kBadPdfCases),
                         [](const auto& info) { return info.param.name; });

TEST(PlothostPlotPdfSelection, BadPageListsAreUsageErrors) {
    TempFolder folder;
    for (const char* list : {"", "0", "2-1", "1,,2", "a", "1-"}) {
        const ProgramResult result = plot({"--pages", list}, folder.path());
        EXPECT_EQ(result.status, 2) << list;
        EXPECT_NE(result.err.find("--pages takes page numbers and ranges, such as 1-3,5"), std::string::npos)
            << result.err;
    }
}

}  // namespace
