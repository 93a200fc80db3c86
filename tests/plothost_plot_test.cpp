// plothost plot end to end: drawings of known geometry plotted through the
// installed hosts and deliverables, read back with libcups's raster reader;
// the spool-status window on stderr; copies to ports, files and an IPP
// printer on loopback; Ctrl-C during a plot.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <csignal>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include <cups/ipp.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "installation_copies.h"
#include "ipp_printer.h"
#include "plot_pages.h"
#include "spawned_program.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

namespace {

const Deliverable kSpanish11{"varno_QM305164_sp13_32_11", "plothost", "sp"};
const Deliverable kItalian10{"varno_QM305164_it11_32_10", "plothost10", ""};

ProgramResult plot(const Deliverable& deliverable, const std::vector<std::string>& args,
                   const SpawnOptions& options = {}) {
    std::vector<std::string> arguments{"plot", "--driver", installed_module(deliverable).string()};
    arguments.insert(arguments.end(), args.begin(), args.end());
    return run_program(installation() / "bin" / deliverable.host, arguments, options);
}

// The test drawing, in mm on a 60 x 40 mm sheet; positions off the pixel grid.
constexpr double kLineX1 = 5.3, kLineX2 = 54.1, kLineY = 6.2, kLineWidth = 1.2;
constexpr double kSquareX = 8.4, kSquareY = 12.7, kSquareSide = 17.3;
constexpr double kCircleX = 42.6, kCircleY = 24.9, kCircleR = 9.3;

std::string known_geometry_svg() {
    std::ostringstream svg;
    svg << "<?xml version=\"1.0\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"60mm\" height=\"40mm\" viewBox=\"0 0 60 40\">\n"
        << "  <line x1=\"" << kLineX1 << "\" y1=\"" << kLineY << "\" x2=\"" << kLineX2 << "\" y2=\"" << kLineY
        << "\" stroke=\"black\" stroke-width=\"" << kLineWidth << "\"/>\n"
        << "  <rect x=\"" << kSquareX << "\" y=\"" << kSquareY << "\" width=\"" << kSquareSide << "\" height=\""
        << kSquareSide << "\" fill=\"#ff0000\"/>\n"
        << "  <circle cx=\"" << kCircleX << "\" cy=\"" << kCircleY << "\" r=\"" << kCircleR
        << "\" style=\"fill: blue; stroke: none\"/>\n"
        << "</svg>\n";
    return svg.str();
}

// Signed distances in mm from a point to the shapes (negative inside). For
// the rectangles the larger of the two axis distances: exact near an edge,
// and never more than the true distance outside.
double box_distance(double x, double y, double left, double top, double right, double bottom) {
    return std::max(std::max(left - x, x - right), std::max(top - y, y - bottom));
}

enum Shape { kLine, kSquare, kCircle, kShapes };

std::array<double, kShapes> shape_distances(double x, double y) {
    return {box_distance(x, y, kLineX1, kLineY - kLineWidth / 2, kLineX2, kLineY + kLineWidth / 2),
            box_distance(x, y, kSquareX, kSquareY, kSquareX + kSquareSide, kSquareY + kSquareSide),
            std::hypot(x - kCircleX, y - kCircleY) - kCircleR};
}

struct GeometryCase {
    std::string name;
    Deliverable deliverable;
    int resolution;  // the model description's entry
    double dpi;
    std::string size;  // a size of source P0
    double printable_width, printable_height;  // the size's own printable area, or the one configured
    bool configured_area;
    std::array<Rgb, kShapes> colours;  // of the line, the square and the circle
};

void PrintTo(const GeometryCase& c, std::ostream* out) { *out << c.name; }

constexpr Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255}, kRed{255, 0, 0}, kBlue{0, 0, 255};
// Greyscale pages: g = (30 R + 59 G + 11 B) / 100.
constexpr Rgb kRedGrey{76, 76, 76}, kBlueGrey{28, 28, 28};
constexpr std::array<Rgb, kShapes> kColours{kBlack, kRed, kBlue}, kGreys{kBlack, kRedGrey, kBlueGrey},
    kMonochrome{kBlack, kBlack, kBlack};

const std::vector<GeometryCase> kGeometryCases{
    {"Indexed360", kEnglish11, 0, 360, "A4_Roll_Paper_Portrait", 204.05, 291.04, false, kColours},
    {"Rgb360", kEnglish11, 1, 360, "A4_Roll_Paper_Portrait", 204.05, 291.04, false, kColours},
    {"Greyscale360", kEnglish11, 2, 360, "A4_Roll_Paper_Portrait", 204.05, 291.04, false, kGreys},
    {"Monochrome360", kEnglish11, 3, 360, "A4_Roll_Paper_Portrait", 204.05, 291.04, false, kMonochrome},
    {"Indexed720", kEnglish11, 4, 720, "A4_Roll_Paper_Portrait", 204.05, 291.04, false, kColours},
    {"Rgb720", kEnglish11, 5, 720, "User-Roll_Paper", 71.3, 52.9, true, kColours},
    {"Greyscale720", kEnglish11, 6, 720, "User-Roll_Paper", 71.3, 52.9, true, kGreys},
    {"Monochrome720", kEnglish11, 7, 720, "A4_Roll_Paper_Portrait", 204.05, 291.04, false, kMonochrome},
    {"Plothost10Rgb360", kEnglish10, 1, 360, "User-Roll_Paper", 64.7, 45.1, true, kColours},
    {"Plothost10Indexed720", kEnglish10, 4, 720, "User-Roll_Paper", 64.7, 45.1, true, kColours},
};

class PlotKnownGeometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(PlotKnownGeometry, ShapesLieWhereTheDrawingPutsThemInTheEntrysColours) {
    const GeometryCase& c = GetParam();
    const TempFolder folder("plothost_plot");
    const fs::path drawing = folder.write("shapes.svg", known_geometry_svg());
    const fs::path config = folder.write(
        "plotter.cfg", plot_configuration("P0", c.size, c.resolution, 1, c.configured_area ? c.printable_width : 0,
                                          c.printable_height));
    const fs::path output = folder / "shapes.pwg";
    const ProgramResult result =
        plot(c.deliverable, {drawing.string(), "--config", config.string(), "--output", output.string()});
    ASSERT_EQ(result.status, 0) << result.err;

    std::string problem;
    const std::vector<RasterPage> pages = read_raster_pages(output, &problem);
    ASSERT_EQ(problem, "");
    ASSERT_EQ(pages.size(), 1u);
    const RasterPage& page = pages[0];
    EXPECT_EQ(page.dpi_x, c.dpi);
    EXPECT_EQ(page.dpi_y, c.dpi);
    EXPECT_EQ(page.width, pixels_of(c.printable_width, c.dpi));
    // The engine's page is as long as the job record says: for a user-defined
    // roll size that includes the roll's feed margin, printed white.
    if (std::string(c.size).rfind("User-", 0) == 0)
        EXPECT_GE(page.height, pixels_of(c.printable_height, c.dpi));
    else
        EXPECT_EQ(page.height, pixels_of(c.printable_height, c.dpi));
    ASSERT_GE(page.width, pixels_of(60, c.dpi));
    ASSERT_GE(page.height, pixels_of(40, c.dpi));

    // A pixel whose centre lies more than a pixel inside a shape has the
    // shape's colour; one farther outside every shape than a pixel (and,
    // above 400 dpi, the two pixels the dot squares add in each direction,
    // so 2 x sqrt 2 on a diagonal) is white; between the two, either.
    const double pixel = 25.4 / c.dpi;
    const double inner = pixel, outer = pixel * (c.dpi > 400 ? 1 + 2 * std::sqrt(2.0) : 1);
    std::array<long, kShapes> inside_wrong{}, inside_count{};
    long outside_wrong = 0, edge_wrong = 0;
    std::string first_faults;
    const auto note = [&](unsigned x, unsigned y, const Rgb& got, const std::string& expected) {
        if (std::count(first_faults.begin(), first_faults.end(), '\n') < 8)
            first_faults += "  pixel " + std::to_string(x) + "," + std::to_string(y) + ": " + to_string(got) +
                            ", expected " + expected + "\n";
    };
    for (unsigned y = 0; y < page.height; ++y)
        for (unsigned x = 0; x < page.width; ++x) {
            const Rgb& got = page.at(x, y);
            const auto d = shape_distances((x + 0.5) * pixel, (y + 0.5) * pixel);
            bool near = false, fits = got == kWhite, inside = false;
            for (int s = 0; s < kShapes; ++s) {
                if (d[s] < -inner) {
                    inside = true;
                    ++inside_count[s];
                    if (got != c.colours[s]) {
                        ++inside_wrong[s];
                        note(x, y, got, to_string(c.colours[s]));
                    }
                } else if (d[s] <= outer) {
                    near = true;
                    fits = fits || got == c.colours[s];
                }
            }
            if (inside) continue;
            if (!near && got != kWhite) {
                ++outside_wrong;
                note(x, y, got, "white");
            } else if (near && !fits) {
                ++edge_wrong;
                note(x, y, got, "white or the shape's colour");
            }
        }
    for (int s = 0; s < kShapes; ++s) {
        EXPECT_GT(inside_count[s], 0) << "shape " << s;
        EXPECT_EQ(inside_wrong[s], 0) << "shape " << s << "\n" << first_faults;
    }
    EXPECT_EQ(outside_wrong, 0) << first_faults;
    EXPECT_EQ(edge_wrong, 0) << first_faults;

    // The edges themselves lie within the tolerance: the square's top row and
    // left column, the line's rows and the circle's widest row.
    // (In monochrome every shape is black: the searches keep to one shape.)
    const unsigned below_line = static_cast<unsigned>((kLineY + kLineWidth / 2) / pixel) + 4;
    const auto first_row_of = [&](unsigned x, const Rgb& colour, unsigned from) {
        for (unsigned y = from; y < page.height; ++y)
            if (page.at(x, y) == colour) return static_cast<double>(y);
        return -1.0;
    };
    const double widen = c.dpi > 400 ? 2 : 0;
    const unsigned square_middle = static_cast<unsigned>((kSquareX + kSquareSide / 2) / pixel);
    const double square_top = first_row_of(square_middle, c.colours[kSquare], below_line);
    EXPECT_GE(square_top, kSquareY / pixel - 1 - widen);
    EXPECT_LE(square_top, kSquareY / pixel + 1);
    const unsigned line_middle = static_cast<unsigned>((kLineX1 + kLineX2) / 2 / pixel);
    const double line_top = first_row_of(line_middle, c.colours[kLine], 0);
    EXPECT_GE(line_top, (kLineY - kLineWidth / 2) / pixel - 1 - widen);
    EXPECT_LE(line_top, (kLineY - kLineWidth / 2) / pixel + 1);
    long line_rows = 0;
    for (unsigned y = 0; y < below_line; ++y) line_rows += page.at(line_middle, y) == c.colours[kLine];
    EXPECT_GE(line_rows, kLineWidth / pixel - 1) << "the line is " << line_rows << " pixels wide";
    EXPECT_LE(line_rows, kLineWidth / pixel + 1 + widen) << "the line is " << line_rows << " pixels wide";
    const unsigned circle_row = static_cast<unsigned>(kCircleY / pixel);
    long circle_pixels = 0;
    for (unsigned x = static_cast<unsigned>((kCircleX - kCircleR) / pixel) - 4;
         x < static_cast<unsigned>((kCircleX + kCircleR) / pixel) + 4; ++x)
        circle_pixels += page.at(x, circle_row) == c.colours[kCircle];
    EXPECT_GE(circle_pixels, 2 * kCircleR / pixel - 2) << "the circle is " << circle_pixels << " pixels wide";
    EXPECT_LE(circle_pixels, 2 * kCircleR / pixel + 2 + widen) << "the circle is " << circle_pixels << " pixels wide";
}

INSTANTIATE_TEST_SUITE_P(Entries, PlotKnownGeometry, ::testing::ValuesIn(kGeometryCases),
                         [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// The spool-status window on stderr, in the deliverable's language.

struct SpoolCase {
    Deliverable deliverable;
    std::string current_page;   // control 1041 when copies are below 2
    std::string copies_caption;  // the caption with 3 copies
};

void PrintTo(const SpoolCase& c, std::ostream* out) { *out << c.deliverable.name; }

class SpoolStatus : public ::testing::TestWithParam<SpoolCase> {};

TEST_P(SpoolStatus, ShowsTheCurrentPageAndTheCopiesCaptionInTheLanguage) {
    const SpoolCase& c = GetParam();
    const TempFolder folder("plothost_plot");
    const fs::path drawing = folder.write("shapes.svg", known_geometry_svg());
    const std::string size = user_roll_size(c.deliverable.name);
    const fs::path one = folder.write("one.cfg", plot_configuration("P0", size, 1, 1, 60, 40));
    const fs::path three = folder.write("three.cfg", plot_configuration("P0", size, 1, 3, 60, 40));

    const ProgramResult single = plot(c.deliverable, {drawing.string(), "--config", one.string(), "--output",
                                                      (folder / "one.pwg").string()});
    ASSERT_EQ(single.status, 0) << single.err;
    EXPECT_NE(single.err.find(c.current_page), std::string::npos) << single.err;
    EXPECT_EQ(single.err.find(c.copies_caption), std::string::npos) << single.err;

    const ProgramResult copies = plot(c.deliverable, {drawing.string(), "--config", three.string(), "--port",
                                                      (folder / "port.pwg").string()},
                                      SpawnOptions::in_folder(folder.path()));
    ASSERT_EQ(copies.status, 0) << copies.err;
    EXPECT_NE(copies.err.find(c.copies_caption), std::string::npos) << copies.err;
}

INSTANTIATE_TEST_SUITE_P(
    Languages, SpoolStatus,
    ::testing::Values(SpoolCase{kEnglish11, "Current Page", "Print Spool Status (3 Copies)"},
                      SpoolCase{kItalian11, "Pagina corrente", "Stampa stato dello  Spool (3 Copies)"},
                      SpoolCase{kSpanish11, "Página Actual", "Estado Cola de Impresión (3 Copias)"},
                      SpoolCase{kEnglish10, "Current Page", "Print Spool Status (3 Copies)"}),
    [](const auto& info) { return info.param.deliverable.name; });

// ---------------------------------------------------------------------------
// Copies: every copy to a port, one copy to a named file.

// Two drawings told apart on the page: a red square at the left, a blue one at the right.
struct TwoDrawings {
    fs::path left, right;
    explicit TwoDrawings(const TempFolder& folder)
        : left(folder.write("left.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30mm\" height=\"20mm\">"
                                        "<rect x=\"2mm\" y=\"2mm\" width=\"8mm\" height=\"8mm\" fill=\"red\"/></svg>")),
          right(folder.write("right.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30mm\" height=\"20mm\">"
                                          "<rect x=\"20mm\" y=\"2mm\" width=\"8mm\" height=\"8mm\" fill=\"blue\"/>"
                                          "</svg>")) {}
};

// The colour a few pixels into each drawing's square (30 x 20 mm page at 360 dpi).
Rgb left_square(const RasterPage& page) { return page.at(pixels_of(6, 360), pixels_of(6, 360)); }
Rgb right_square(const RasterPage& page) { return page.at(pixels_of(24, 360), pixels_of(6, 360)); }

std::string copies_config(int copies) { return plot_configuration("P0", "User-Roll_Paper", 1, copies, 30, 20); }

// The arguments of a plot of both drawings, `copies` copies each, to `port`.
std::vector<std::string> both_to_port(const TempFolder& folder, const TwoDrawings& drawings, int copies,
                                      const std::string& port) {
    const fs::path config = folder.write("plotter.cfg", copies_config(copies));
    return {drawings.left.string(), drawings.right.string(), "--config", config.string(), "--port", port};
}

TEST(PlotCopies, ThreeCopiesOfTwoDrawingsToAPortPathAreSixPagesInOrder) {
    const TempFolder folder("plothost_plot");
    const TwoDrawings drawings(folder);
    const fs::path port = folder / "port.pwg";
    const ProgramResult result =
        plot(kEnglish11, both_to_port(folder, drawings, 3, port.string()), SpawnOptions::in_folder(folder.path()));
    ASSERT_EQ(result.status, 0) << result.err;
    std::string problem;
    const std::vector<RasterPage> pages = read_raster_pages(port, &problem);
    EXPECT_EQ(problem, "");
    ASSERT_EQ(pages.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        const bool first_drawing = i < 3;  // each page's copies follow it
        EXPECT_EQ(left_square(pages[i]), first_drawing ? kRed : kWhite);
        EXPECT_EQ(right_square(pages[i]), first_drawing ? kWhite : kBlue);
        EXPECT_TRUE(pages[i] == pages[first_drawing ? 0 : 3]);
    }
}

TEST(PlotCopies, ANamedOutputFileHoldsOneCopy) {
    const TempFolder folder("plothost_plot");
    const TwoDrawings drawings(folder);
    const fs::path config = folder.write("plotter.cfg", copies_config(3));
    for (const Deliverable& deliverable : {kEnglish11, kEnglish10}) {
        SCOPED_TRACE(deliverable.name);
        const fs::path output = folder / (deliverable.name + ".pwg");
        const ProgramResult result =
            plot(deliverable, {drawings.left.string(), drawings.right.string(), "--config", config.string(),
                               "--output", output.string()},
                 SpawnOptions::in_folder(folder.path()));
        ASSERT_EQ(result.status, 0) << result.err;
        const std::vector<RasterPage> pages = read_raster_pages(output);
        ASSERT_EQ(pages.size(), 2u);
        EXPECT_EQ(left_square(pages[0]), kRed);
        EXPECT_EQ(right_square(pages[1]), kBlue);
        // A named file takes no copies, so no side file is made for them.
        EXPECT_FALSE(fs::exists(folder / "varno.cpy"));
    }
}

TEST(PlotCopies, AnIppPrinterOnLoopbackReceivesEveryPageOfEveryCopy) {
    const TempFolder folder("plothost_plot");
    const TwoDrawings drawings(folder);
    const Ipp_Test_Printer printer("image/pwg-raster", "/bin/true");
    ASSERT_EQ(printer.failure(), "");
    const ProgramResult result =
        plot(kEnglish11, both_to_port(folder, drawings, 3, printer.uri()), SpawnOptions::in_folder(folder.path()));
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(printer.settled_job_states(), std::vector<int>{IPP_JSTATE_COMPLETED});
    const std::vector<fs::path> received = printer.received_files();
    ASSERT_EQ(received.size(), 1u);
    std::string problem;
    const std::vector<RasterPage> pages = read_raster_pages(received[0], &problem);
    EXPECT_EQ(problem, "");
    ASSERT_EQ(pages.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        EXPECT_EQ(left_square(pages[i]), i < 3 ? kRed : kWhite);
        EXPECT_EQ(right_square(pages[i]), i < 3 ? kWhite : kBlue);
    }
}

// ---------------------------------------------------------------------------
// Ctrl-C during a plot of a large page.

// A plot started as a child process, with its stderr in a file, which the
// test interrupts; stopped by its process id when the test ends early.
class RunningPlot {
public:
    RunningPlot(const std::vector<std::string>& args, const fs::path& folder) : m_err(folder / "plot.err") {
        std::ofstream(m_err).close();
        std::vector<std::string> arguments{(installation() / "bin" / "plothost").string(), "plot"};
        arguments.insert(arguments.end(), args.begin(), args.end());
        m_pid = fork();
        if (m_pid == 0) {
            const int in = ::open("/dev/null", O_RDONLY), err = ::open(m_err.c_str(), O_WRONLY | O_TRUNC);
            if (in < 0 || err < 0 || dup2(in, 0) < 0 || dup2(err, 1) < 0 || dup2(err, 2) < 0) _exit(127);
            if (chdir(folder.c_str()) != 0) _exit(127);
            std::vector<char*> argv;
            for (std::string& argument : arguments) argv.push_back(argument.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
    }
    ~RunningPlot() {
        if (m_pid <= 0) return;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    RunningPlot(const RunningPlot&) = delete;
    RunningPlot& operator=(const RunningPlot&) = delete;

    // Waits until `ready` answers true or the plot has ended; true for the first.
    bool wait_until(const std::function<bool()>& ready) {
        while (m_pid > 0) {
            if (ready()) return true;
            int status = 0;
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                m_status = status;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    // Waits until stderr holds `text` or the plot has ended; true for the first.
    bool wait_for(const std::string& text) {
        return wait_until([&] { return file_contents(m_err).find(text) != std::string::npos; });
    }
    void interrupt() const { ::kill(m_pid, SIGINT); }
    // The raw wait status once the plot has ended.
    int wait() {
        if (m_pid > 0) {
            ::waitpid(m_pid, &m_status, 0);
            m_pid = -1;
        }
        return m_status;
    }
    std::string err() const { return file_contents(m_err); }

private:
    fs::path m_err;
    pid_t m_pid = -1;
    int m_status = -1;
};

TEST(PlotCancel, CtrlCStopsALargePlotAndLeavesNothingUnderTheOutputsName) {
    // A0 at 720 dpi: rendering and sending the page take long enough to be
    // interrupted once the spool-status window shows.
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "over an existing file" : "to a new file");
        const TempFolder folder("plothost_plot");
        const fs::path work = folder / "work";
        fs::create_directory(work);
        const fs::path drawing = folder.write("shapes.svg", known_geometry_svg());
        const fs::path config = folder.write("a0.cfg", plot_configuration("P0", "A0_Roll_Paper_Portrait", 5, 1));
        const fs::path output = work / "a0.pwg";
        const std::string earlier = "an earlier plot, to be kept";
        if (existing) std::ofstream(output) << earlier;
        const std::vector<std::string> before = names_in(work);

        RunningPlot running({drawing.string(), "--config", config.string(), "--fit", "--output", output.string()},
                            folder.path());
        ASSERT_TRUE(running.wait_for("Current Page")) << running.err();
        running.interrupt();
        const int status = running.wait();
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << "\n"
                                       << running.err();
        EXPECT_NE(WEXITSTATUS(status), 0) << running.err();
        EXPECT_NE(running.err().find("cancelled"), std::string::npos) << running.err();
        EXPECT_EQ(names_in(work), before);
        if (existing) {
            EXPECT_EQ(file_contents(output), earlier);
        }
    }
}

// ---------------------------------------------------------------------------
// An IPP printer that fails the job: the plot fails and says which printer.

TEST(PlotToPrinter, AJobThePrinterAbortsFailsThePlotAndSaysSo) {
    const TempFolder folder("plothost_plot");
    const TwoDrawings drawings(folder);
    const Ipp_Test_Printer printer("image/pwg-raster", "/bin/false");
    ASSERT_EQ(printer.failure(), "");
    const ProgramResult result =
        plot(kEnglish11, both_to_port(folder, drawings, 2, printer.uri()), SpawnOptions::in_folder(folder.path()));
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_NE(result.err.find("job 1 on the printer " + printer.uri() + " was aborted"), std::string::npos)
        << result.err;
    EXPECT_EQ(printer.settled_job_states(), std::vector<int>{IPP_JSTATE_ABORTED});
}

TEST(PlotToPrinter, APrinterThatGoesAwayMidJobFailsThePlotAndSaysSo) {
    const TempFolder folder("plothost_plot");
    const TwoDrawings drawings(folder);
    // The printer works on a job for a while, so that the job is still open
    // when the printer goes, whether its data is still flowing or not.
    const fs::path slow_job = folder.write("slow_job", "#!/bin/sh\nsleep 5\n");
    fs::permissions(slow_job, fs::perms::owner_all);
    Ipp_Test_Printer printer("image/pwg-raster", slow_job.string());
    ASSERT_EQ(printer.failure(), "");

    RunningPlot running(both_to_port(folder, drawings, 3, printer.uri()), folder.path());
    ASSERT_TRUE(running.wait_until([&] { return !printer.job_states().empty(); })) << running.err();
    printer.go_away();
    const int status = running.wait();
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << "\n"
                                   << running.err();
    EXPECT_EQ(WEXITSTATUS(status), 1) << running.err();
    // The failure names the printer as the file of the plot and says why:
    // not with the status of the last answer the printer gave.
    EXPECT_NE(running.err().find("plothost: " + printer.uri() + ": "), std::string::npos) << running.err();
    EXPECT_EQ(running.err().find("successful-ok"), std::string::npos) << running.err();
}

}  // namespace
