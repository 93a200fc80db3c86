/*
 * Checks where a plotter IO sends its PWG Raster. A named output file is written beside its target
 * and replaces it only when finish_document succeeds; a port or device path receives each page as
 * it closes. The fixture builds the IO with a plotter definition and shoebox as a device would,
 * sets the output file through the shoebox's plot info and the port through set_destination, and
 * writes page streams in 100-byte blocks. The other cases check that an unopenable destination,
 * broken framing, a short write or a full device fails the plot with its reason and leaves no
 * file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "plotcfg/class_factory.h"
#include "raster_samples.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

const Sample_Page drawing_1{30, 8, true, 360, 1}, drawing_2{17, 5, false, 360, 2};

// A plot output as a device uses it, with the shoebox of a plot.
class PlotDestination : public ::testing::Test {
protected:
    void SetUp() override {
        VT_Std_Plotter_Class_Factory factory;
        io = factory.VD_Create_Plotter_IO(VT_Smart_Pointer<VT_Error_Handler>(new VT_Error_Handler));
        VT_Smart_Pointer<VT_Plotter_Definition> definition(new VT_Plotter_Definition);
        definition->set_shoebox(VT_Smart_Pointer<VT_Shoebox>(new VT_Shoebox));
        shoebox = definition->get_shoebox();
        io->set_plotter_definition(definition);
    }
    // -1 lifts any output limit, so a limit left by one test cannot cut the next.
    void TearDown() override { vexel_test::limit_plot_output(-1); }

    void name_output_file(const fs::path& path) {
        // The output file is set in the plot info, while a port goes through set_destination.
        shoebox->get_plot_info()->set_output_file_path(VT_String(VT_widen(path.string())));
    }
    // One page per drawing, each page's stream written `copies` times
    // between the page's open and close, in blocks as an engine gives them.
    void plot_pages(const std::vector<Sample_Page>& drawings, int copies) {
        int page = 1;
        for (const Sample_Page& drawing : drawings) {
            // Page numbers in the document info start at 1 and rise by one per drawing.
            ASSERT_TRUE(io->open(VT_Document_Info{L"drawing", page++})) << VT_narrow(io->last_error().view());
            const std::string stream = write_stream({drawing}).bytes;
            for (int copy = 0; copy < copies; ++copy)
                for (std::size_t at = 0; at < stream.size(); at += 100) {
                    const std::size_t count = std::min<std::size_t>(100, stream.size() - at);
                    // A failed ASSERT returns from plot_pages only; the test still continues but
                    // is marked failed.
                    ASSERT_EQ(io->write(stream.data() + at, count), count);
                }
            io->close();
        }
    }
    std::vector<fs::path> files() const {
        std::vector<fs::path> found;
        // File names only, sorted, so comparisons do not depend on directory order.
        for (const auto& entry : fs::directory_iterator(folder.path())) found.push_back(entry.path().filename());
        std::sort(found.begin(), found.end());
        return found;
    }
    static std::string text(const VT_String& s) { return VT_narrow(s.view()); }

    TempFolder folder{"plot_destination"};
    VT_Smart_Pointer<VT_Shoebox> shoebox;
    VT_Smart_Pointer<VT_Plotter_IO> io;
};

TEST_F(PlotDestination, ANamedFileIsReplacedOnlyWhenThePlotSucceeds) {
    const fs::path target = folder / "plot.pwg";
    folder.write("plot.pwg", "the user's earlier plot");
    name_output_file(target);

    // A plot that fails leaves the file as it was and nothing beside it.
    plot_pages({drawing_1, drawing_2}, 1);
    EXPECT_EQ(read_file(target), "the user's earlier plot") << "not replaced before the plot ends";
    // The earlier plot plus the new document being written beside it.
    EXPECT_EQ(files().size(), 2u) << "the new document is written beside the file";
    VT_String error;
    // false marks the plot as failed: the new document is removed and the old file is kept.
    EXPECT_FALSE(io->finish_document(false, error));
    EXPECT_NE(text(error), "");
    EXPECT_EQ(read_file(target), "the user's earlier plot");
    EXPECT_EQ(files(), std::vector<fs::path>{"plot.pwg"});

    // Several drawings that succeed: one file holding every page.
    plot_pages({drawing_1, drawing_2, drawing_1}, 1);
    ASSERT_TRUE(io->finish_document(true, error)) << text(error);
    EXPECT_EQ(text(error), "");
    EXPECT_EQ(files(), std::vector<fs::path>{"plot.pwg"});
    const auto pages = read_document(read_file(target));
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_TRUE(same_page(pages[0], drawing_1));
    EXPECT_TRUE(same_page(pages[1], drawing_2));
    EXPECT_TRUE(same_page(pages[2], drawing_1));
}

TEST_F(PlotDestination, APortReceivesEveryPageOfEveryCopyPageByPage) {
    const fs::path port = folder / "port";
    io->set_destination(VT_String(VT_widen(port.string())));
    plot_pages({drawing_1}, 3);
    // Read before finish_document: the port already holds the closed page's three copies.
    EXPECT_EQ(read_document(read_file(port)).size(), 3u) << "the first page's copies are there when it closes";
    plot_pages({drawing_2}, 3);
    VT_String error;
    ASSERT_TRUE(io->finish_document(true, error)) << text(error);
    const auto pages = read_document(read_file(port));
    ASSERT_EQ(pages.size(), 6u);
    for (std::size_t page = 0; page < pages.size(); ++page)
        EXPECT_TRUE(same_page(pages[page], page < 3 ? drawing_1 : drawing_2)) << "page " << page + 1;
}

TEST_F(PlotDestination, ADestinationThatCannotBeOpenedLeavesTheOutputNotReady) {
    fs::create_directory(folder / "a folder");
    const struct Case {
        std::string output_file, port;
        const char* error;
    } cases[] = {
        {"", (folder / "no such folder" / "out.prn").string(), "cannot be opened: No such file or directory"},
        {"", "socket://printer:9100", "names an unknown kind of address (socket://)"},
        {"", "", "the plot has neither an output file nor a port"},
        {"", "ipp://127.0.0.1:1/ipp/print", "cannot be reached"},
        {(folder / "no such folder" / "plot.pwg").string(), "", "cannot be written: No such file or directory"},
        {(folder / "a folder").string(), "", "is a folder"},
    };
    for (const Case& c : cases) {
        // Each case sets both the file and the port, so nothing is left over from the case before.
        name_output_file(c.output_file);
        io->set_destination(VT_String(VT_widen(c.port)));
        EXPECT_FALSE(io->open(VT_Document_Info{}));
        EXPECT_FALSE(io->is_ready());
        EXPECT_NE(text(io->last_error()).find(c.error), std::string::npos) << text(io->last_error());
        // An output that is not ready takes no bytes.
        EXPECT_EQ(io->write("RaS2", 4), 0u);
        io->close();
        VT_String error;
        EXPECT_FALSE(io->finish_document(true, error));
        EXPECT_NE(text(error).find(c.error), std::string::npos) << text(error);
    }
    // No case created a file; only the folder made for the "is a folder" case remains.
    EXPECT_EQ(files(), std::vector<fs::path>{"a folder"});
}

TEST_F(PlotDestination, AFailureDuringThePlotFailsItAndTheNamedFileIsNotWritten) {
    const fs::path target = folder / "plot.pwg";
    name_output_file(target);
    const std::string stream = write_stream({drawing_1}).bytes;
    const struct Case {
        const char* name;
        std::function<void(VT_Plotter_IO&)> plot;
        const char* error;
    } cases[] = {
        {"data that breaks the framing",
         [&](VT_Plotter_IO& out) {
             // A whole stream is taken; the next one, whose header is not PWG, is refused with 0
             // and the output turns not ready.
             EXPECT_EQ(out.write(stream.data(), stream.size()), stream.size());
             const std::string no_header = "RaS2" + std::string(1796, 'x');
             EXPECT_EQ(out.write(no_header.data(), no_header.size()), 0u);
             EXPECT_FALSE(out.is_ready());
         },
         "the page header does not begin with \"PwgRaster\""},
        {"a short write",
         [&](VT_Plotter_IO& out) {
             // The limit lets only 100 bytes of the stream through, so the document ends inside
             // page 1.
             vexel_test::limit_plot_output(100);
             EXPECT_EQ(out.write(stream.data(), stream.size()), 100u);
             vexel_test::limit_plot_output(-1);
         },
         "the printer data ends inside page 1"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(io->open(VT_Document_Info{}));
        c.plot(*io);
        io->close();
        VT_String error;
        EXPECT_FALSE(io->finish_document(true, error)) << c.name;
        EXPECT_NE(text(error).find(c.error), std::string::npos) << c.name << ": " << text(error);
        // Neither the named file nor a document beside it remains.
        EXPECT_TRUE(files().empty()) << c.name;
    }
}

TEST_F(PlotDestination, ADeviceThatRefusesTheDataFailsThePlot) {
    // /dev/full refuses every write with ENOSPC; the writes in plot_pages are still accepted, and
    // the failure shows at the next open and in finish_document.
    io->set_destination(L"/dev/full");
    plot_pages({drawing_1}, 1);
    EXPECT_FALSE(io->open(VT_Document_Info{}));
    VT_String error;
    EXPECT_FALSE(io->finish_document(true, error));
    EXPECT_NE(text(error).find("writing to /dev/full failed: No space left on device"), std::string::npos)
        << text(error);
}

TEST_F(PlotDestination, ADocumentNeverFinishedLeavesNoFile) {
    name_output_file(folder / "plot.pwg");
    plot_pages({drawing_1}, 1);
    // Destroying the IO without finish_document must leave neither the target nor a partial
    // document.
    io.reset();
    EXPECT_TRUE(files().empty());
}

}  // namespace
