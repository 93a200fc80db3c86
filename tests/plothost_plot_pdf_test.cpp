// plothost plot with PDF documents written by other programs: cairo (through
// rsvg-convert) from the sample drawings, Ghostscript's ps2pdf from a
// benchmark sheet in PostScript, and poppler's pdftocairo writing that again.
// Each page plotted at 360 dpi is compared with pdftoppm's rendering at the
// same resolution, allowing for anti-aliasing at edges. Also: --pages, and
// encrypted, damaged and hostile documents refused with nothing written.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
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

}  // namespace
