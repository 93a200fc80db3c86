// Printing pages on a device of an installed deliverable: the bands the
// print engine receives (through its trace), copies recorded and replayed,
// the spool-status window, cancellation and the engine's failures.
#include <gtest/gtest.h>

#include <cups/raster.h>

#include <fstream>
#include <sstream>

#include "device_session.h"
#include "plotcfg/class_factory.h"
#include "pwg/raster_reader.h"
#include "scoped_environment.h"
#include "temp_folder.h"
#include "vexel/generation.h"
#include "vexel/rendition.h"
#include "win32_ui.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDotAction = 87;

// Makes a folder the current one for the lifetime of the object.
class ScopedCurrentFolder {
public:
    explicit ScopedCurrentFolder(const fs::path& folder) : m_previous(fs::current_path()) { fs::current_path(folder); }
    ~ScopedCurrentFolder() { fs::current_path(m_previous); }
    ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
    ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;

private:
    fs::path m_previous;
};

// The pages of a PWG Raster document, read by libcups: their heights.
std::vector<unsigned> page_heights(const fs::path& file) {
    std::vector<unsigned> heights;
    pwg::Raster_Reader reader(file);
    cups_page_header2_t header;
    while (reader.next_page(header)) {
        std::vector<unsigned char> line(header.cupsBytesPerLine);
        for (unsigned row = 0; row < header.cupsHeight; ++row) reader.read_row(line);
        heights.push_back(header.cupsHeight);
    }
    return heights;
}

class PrintJob : public ::testing::Test {
protected:
    explicit PrintJob(const std::string& deliverable = english_deliverable()) : session(deliverable) {}

    void TearDown() override {
        VT_set_plot_output_maker(nullptr);
        win32ui::clear_recorded();
    }

    RASTER_Driver& device() { return session.device(); }
    VT_Plot_Info& plot_info() { return *host->get_shoebox()->get_plot_info(); }

    // A page of `rows` rows and 3 mm at 360 dpi, RGB, with `copies`, on the
    // media source given; to the named file or, when `to_port`, to a port.
    void establish(int32_t rows, int copies, bool to_port = false, const wchar_t* source = L"P0") {
        const auto configuration = host->get_plotter_configuration();
        configuration->get_res_color_mem_configuration()->set_current_entry(1);  // 360 dpi RGB
        const auto media = configuration->get_media_configuration();
        media->set_printable_area({0, 3, 0, rows * 25.4f / 360});
        media->set_copies(copies);
        media->set_media_source(source);
        if (to_port) {
            plot_info().set_output_file_path(L"");
            port_to(folder / "port.pwg");
        } else {
            plot_info().set_output_file_path(VT_String(output.wstring()));
        }
        // The device's plot output is made when it takes the error handler.
        device().set_error_handler(session.handler());
        device().set_plotter_definition(host);
        device().establish_configuration();
    }

    void port_to(const fs::path& port) {
        VT_set_plot_output_maker([port](const VT_Smart_Pointer<VT_Error_Handler>& handler) {
            auto* io = new VT_Plotter_IO(handler);
            io->set_destination(VT_String(port.wstring()));
            return io;
        });
    }

    void draw_dot() {
        VT_Rendition rendition;
        rendition.set_color(0xFF000000u, 0);
        const VT_DCI_Point point{1, 1, 0};
        const VT_Action_Entry& entry = device().action(kDotAction);
        reinterpret_cast<VT_Dot_Action>(entry.routine)(entry.owner, &rendition, &point, nullptr);
    }

    // One page with one dot.
    void print_page() {
        device().begin_picture(VT_Document_Info{L"page", 1});
        draw_dot();
        device().end_picture();
    }

    std::vector<std::string> trace_lines(const std::string& call) const {
        std::ifstream in(trace);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            if (line.rfind(call + " ", 0) == 0) lines.push_back(line);
        return lines;
    }

    // Every band as "source rows: destination top-bottom", from the fields
    // source.12, destination.4 and destination.12 of its trace line.
    std::vector<std::string> bands() const {
        const auto field = [](const std::string& line, const std::string& name) {
            const std::size_t at = line.find(" " + name + "=");
            if (at == std::string::npos) return std::string("?");
            const std::size_t from = at + name.size() + 2;
            return line.substr(from, line.find(' ', from) - from);
        };
        std::vector<std::string> result;
        for (const std::string& line : trace_lines("BandOut"))
            result.push_back(field(line, "source.12") + ": " + field(line, "destination.4") + "-" +
                             field(line, "destination.12"));
        return result;
    }

    // The bitmap ids of the spool window's pictures.
    std::set<UINT> spool_pictures() const {
        std::set<UINT> pictures;
        for (const win32ui::RecordedWindow& window : win32ui::recorded_windows())
            if (const auto* picture = std::get_if<win32ui::Picture>(&window.last.control))
                pictures.insert(picture->image);
        return pictures;
    }

    TempFolder folder{"print_job"};
    fs::path output = folder / "plot.pwg";
    fs::path trace = folder / "trace.txt";
    ScopedEnvironment tracing{"QX_ENGINE_TRACE", trace.string()};
    DeviceSession session;
    VT_Smart_Pointer<VT_Plotter_Definition> host = session.host_definition();
};

TEST_F(PrintJob, RowsGoInTwoRowBandsAndAnOddLastRowAlone) {
    establish(5, 1);
    print_page();
    EXPECT_EQ(bands(), (std::vector<std::string>{"2: 0-2", "2: 2-4", "1: 4-5"}));
    EXPECT_EQ(trace_lines("TerminatePage").size(), 1u);
    EXPECT_EQ(trace_lines("DestroyJob").size(), 1u);
    EXPECT_EQ(device().raster().image(), nullptr);  // the page is released
}

TEST_F(PrintJob, BorderlessRollPaperSendsOneRowFewer) {
    establish(6, 1, false, L"P2");
    print_page();
    EXPECT_EQ(bands(), (std::vector<std::string>{"2: 0-2", "2: 2-4", "1: 4-5"}));
    EXPECT_EQ(device().max_y(), 5);  // the device keeps the decreased value
}

TEST_F(PrintJob, CopiesToAPortRunTheEngineOnceAndReplayTheRecording) {
    {
        const ScopedCurrentFolder in_folder(folder.path());
        establish(4, 3, true);
        print_page();
    }
    EXPECT_EQ(trace_lines("InitJob").size(), 1u);
    EXPECT_TRUE(fs::exists(folder / "varno.cpy"));  // beside the output: the current folder
    // The plot output joins the three copies into one document.
    const std::vector<unsigned> pages = page_heights(folder / "port.pwg");
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_TRUE(pages[1] == pages[0] && pages[2] == pages[0]);
    // The spool window of a port, with the copies in its caption.
    EXPECT_TRUE(spool_pictures().count(139));
    bool caption = false;
    for (const win32ui::RecordedWindow& window : win32ui::recorded_windows())
        caption = caption || window.last.text == L"Print Spool Status (3 Copies)";
    EXPECT_TRUE(caption);
}

// A side file that cannot be made (here a folder holds its name) records
// nothing and says nothing: the port gets one copy.
TEST_F(PrintJob, CopiesWithoutASideFileGiveOneCopySilently) {
    fs::create_directory(folder / "varno.cpy");
    {
        const ScopedCurrentFolder in_folder(folder.path());
        establish(4, 3, true);
        print_page();
    }
    EXPECT_EQ(trace_lines("InitJob").size(), 1u);
    EXPECT_EQ(page_heights(folder / "port.pwg").size(), 1u);
    EXPECT_TRUE(win32ui::recorded_message_boxes().empty());
    EXPECT_TRUE(fs::is_directory(folder / "varno.cpy"));
}

TEST_F(PrintJob, CopiesToANamedFileGiveOneCopyAndNoSideFile) {
    establish(4, 3);
    print_page();
    EXPECT_EQ(RasterDriverTestAccess::copies(device()), 1);
    EXPECT_FALSE(fs::exists(folder / "varno.cpy"));
    EXPECT_TRUE(spool_pictures().count(140));
}

TEST_F(PrintJob, APageWithoutDrawingSendsNothingAndUsesTemplate117) {
    establish(4, 1, true);
    device().begin_picture(VT_Document_Info{L"page", 1});
    device().end_picture();
    EXPECT_TRUE(spool_pictures().count(141));
    EXPECT_EQ(fs::file_size(folder / "port.pwg"), 0u);
}

// The device asks whether the plot was cancelled once in the dot action,
// once as the page begins printing, and once before every row; the replay
// asks before every block.
TEST_F(PrintJob, CancellingDuringTheBandsEndsThePageWithoutCopies) {
    const ScopedCurrentFolder in_folder(folder.path());
    establish(40, 3, true);
    plot_info().get_abort_monitor()->cancel_at_query(10);  // before row 7
    print_page();
    EXPECT_EQ(bands(), (std::vector<std::string>{"2: 0-2", "2: 2-4", "2: 4-6"}));
    EXPECT_EQ(trace_lines("TerminatePage").size(), 1u);  // the page still ends in the engine
    EXPECT_EQ(RasterDriverTestAccess::copies(device()), 1);
    EXPECT_EQ(device().raster().image(), nullptr);
}

TEST_F(PrintJob, CancellingDuringTheReplaySendsTheClosingBlockAndStops) {
    const ScopedCurrentFolder in_folder(folder.path());
    establish(4, 3, true);
    print_page();
    const auto whole = fs::file_size(folder / "port.pwg");

    fs::remove(folder / "port.pwg");
    establish(4, 3, true);
    // Queries: the dot, the page, 4 rows, then blocks 0 and 1 of copy 2.
    plot_info().get_abort_monitor()->cancel_at_query(9);
    print_page();
    EXPECT_EQ(trace_lines("InitJob").size(), 2u);
    const auto cancelled = fs::file_size(folder / "port.pwg");
    EXPECT_GT(cancelled, whole / 3);
    EXPECT_LT(cancelled, whole * 2 / 3);
    EXPECT_EQ(device().raster().image(), nullptr);
}

TEST_F(PrintJob, EngineFailuresAreError104WithTheEnginesText) {
    const std::pair<const char*, const wchar_t*> cases[] = {
        {"InitJob:1:-4", L"Failed to write to memory."},
        {"InitPage:1:-15", L"Spooler Error"},
        {"BandOut:2:-5", L"Incorrect handle used."},
        {"BandOut:1:-99", L"Other Error"},
    };
    for (const auto& [rule, text] : cases) {
        establish(8, 1);
        const ScopedEnvironment failing("QX_ENGINE_FAIL", rule);
        fs::remove(trace);
        device().begin_picture(VT_Document_Info{L"page", 1});
        draw_dot();
        try {
            device().end_picture();
            ADD_FAILURE() << rule << ": no error";
        } catch (const VT_Error& e) {
            EXPECT_EQ(e.id(), 104) << rule;
            ASSERT_FALSE(e.contexts().empty());
            EXPECT_EQ(e.contexts()[0].str(), L"RASTER_Driver::end_picture") << rule;
            EXPECT_EQ(e.detail().str(), text) << rule;
        }
        EXPECT_EQ(device().raster().image(), nullptr) << rule;
        EXPECT_TRUE(trace_lines("TerminatePage").empty()) << rule;
        EXPECT_TRUE(trace_lines("DestroyJob").empty()) << rule;
    }
}

TEST_F(PrintJob, AnOutputThatIsNotReadyIsError104) {
    establish(4, 1);
    port_to("/nonexistent-folder/port");
    device().set_error_handler(session.handler());
    plot_info().set_output_file_path(L"");
    device().set_plotter_definition(host);
    device().establish_configuration();
    device().begin_picture(VT_Document_Info{L"page", 1});
    try {
        device().end_picture();
        ADD_FAILURE() << "no error";
    } catch (const VT_Error& e) {
        EXPECT_EQ(e.id(), 104);
        EXPECT_EQ(e.detail().str(), L"m_plotter_io");
    }
    EXPECT_EQ(device().raster().image(), nullptr);
}

class ItalianPrintJob : public PrintJob {
protected:
    ItalianPrintJob() : PrintJob(host_generation() == 11 ? "varno_QM305164_it13_32_11" : "varno_QM305164_it11_32_10") {}
};

TEST_F(ItalianPrintJob, EngineTextsAreInTheDeliverablesLanguage) {
    establish(4, 1);
    const ScopedEnvironment failing("QX_ENGINE_FAIL", "InitJob:1:-15");
    device().begin_picture(VT_Document_Info{L"page", 1});
    try {
        device().end_picture();
        ADD_FAILURE() << "no error";
    } catch (const VT_Error& e) {
        EXPECT_EQ(e.detail().str(), L"Errore dello Spooler");
    }
}

}  // namespace
