/*
 * Tests the plotter IO object made by the standard class factory. It covers opening, writing,
 * closing and finishing documents into a destination file in a temporary folder, and an output
 * file named in the plot info that takes precedence. It also covers a cap on written bytes and
 * destinations that cannot be opened. Each test gets a fresh IO aimed at output.prn.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "plotcfg/class_factory.h"
#include "temp_folder.h"

namespace {

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class PlotterIO : public ::testing::Test {
protected:
    // Each IO gets its own error handler, and its destination is the test's path as a wide string.
    void SetUp() override {
        VT_Std_Plotter_Class_Factory factory;
        io = factory.VD_Create_Plotter_IO(VT_Smart_Pointer<VT_Error_Handler>(new VT_Error_Handler));
        io->set_destination(VT_String(VT_widen(path.string())));
    }
    // Sets the output limit back to -1, so a limit set in one test does not carry into the next.
    void TearDown() override { vexel_test::limit_plot_output(-1); }

    // Declared before path because members initialise in declaration order and path is built from
    // folder.
    const TempFolder folder{"vexel_io"};
    const std::filesystem::path path = folder / "output.prn";
    VT_Smart_Pointer<VT_Plotter_IO> io;
};

TEST_F(PlotterIO, WritesPagesToTheDestinationFile) {
    EXPECT_FALSE(io->is_ready());
    ASSERT_TRUE(io->open(VT_Document_Info{L"drawing", 1}));
    EXPECT_TRUE(io->is_ready());
    EXPECT_EQ(io->write("page1", 5), 5u);
    io->close();
    ASSERT_TRUE(io->open(VT_Document_Info{L"drawing", 2}));
    EXPECT_EQ(io->write("page2", 5), 5u);
    io->close();
    EXPECT_FALSE(io->is_ready());
    // Both documents land in the same file in order, so a second open appends rather than
    // truncates.
    EXPECT_EQ(read_file(path), "page1page2");
}

TEST_F(PlotterIO, ThePlotsOutputFileWinsOverTheDestination) {
    auto other = path;
    other += ".plot";
    VT_Smart_Pointer<VT_Plotter_Definition> definition(new VT_Plotter_Definition);
    definition->set_shoebox(VT_Smart_Pointer<VT_Shoebox>(new VT_Shoebox));
    definition->get_shoebox()->get_plot_info()->set_output_file_path(VT_String(VT_widen(other.string())));
    io->set_plotter_definition(definition);
    ASSERT_TRUE(io->open(VT_Document_Info{}));
    io->write("x", 1);
    io->close();
    // The named file appears only when finish_document succeeds, not when the IO closes.
    EXPECT_FALSE(std::filesystem::exists(other)) << "a named file takes the document when the plot finishes";
    VT_String error;
    ASSERT_TRUE(io->finish_document(true, error)) << VT_narrow(error.view());
    EXPECT_EQ(read_file(other), "x");
    // With a plot output file named, nothing is written to the destination.
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(PlotterIO, LimitMakesWritesShortAndClosedOutputWritesNothing) {
    // Before open, writes accept nothing.
    EXPECT_EQ(io->write("abc", 3), 0u);
    ASSERT_TRUE(io->open(VT_Document_Info{}));
    vexel_test::limit_plot_output(4);
    EXPECT_EQ(io->write("abc", 3), 3u);
    // The limit of 4 counts bytes across writes: 3 are accepted, then only 1 of the next 3, then
    // none.
    EXPECT_EQ(io->write("def", 3), 1u);
    EXPECT_EQ(io->write("g", 1), 0u);
}

TEST_F(PlotterIO, UnwritableDestinationDoesNotOpen) {
    io->set_destination(L"/nonexistent-folder/out.prn");
    EXPECT_FALSE(io->open(VT_Document_Info{}));
    EXPECT_FALSE(io->is_ready());
    // An empty destination also fails to open.
    io->set_destination(L"");
    EXPECT_FALSE(io->open(VT_Document_Info{}));
}

}  // namespace
