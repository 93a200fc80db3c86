#include <gtest/gtest.h>

#include <cups/ipp.h>

#include <filesystem>
#include <thread>

#include "ipp_printer.h"
#include "plotcfg/class_factory.h"
#include "raster_samples.h"
#include "temp_folder.h"

namespace {

// Its 360 dpi is not among the printer's 300 and 600, which brings the first warning.
const Sample_Page drawing{64, 20, true, 360, 7};

std::string text(const VT_String& s) { return VT_narrow(s.view()); }

// A plot output to a printer address, with its warnings collected.
struct Printer_Output {
    explicit Printer_Output(const std::string& uri) {
        VT_Std_Plotter_Class_Factory factory;
        io = factory.VD_Create_Plotter_IO(VT_Smart_Pointer<VT_Error_Handler>(new VT_Error_Handler));
        io->set_destination(VT_String(VT_widen(uri)));
        // The hook keeps this object's address, so the output must stay where it was made.
        io->set_message_hook([this](const VT_String& message) { warnings.push_back(text(message)); });
    }
    // One page of the drawing with its copies, in blocks as an engine gives them.
    bool plot_page(int copies) {
        // A printer that is refused fails here, before any data is written.
        if (!io->open(VT_Document_Info{L"floor plan", 1})) return false;
        const std::string stream = write_stream({drawing}).bytes;
        bool written = true;
        for (int copy = 0; copy < copies; ++copy)
            for (std::size_t at = 0; at < stream.size(); at += 500) {
                const std::size_t count = std::min<std::size_t>(500, stream.size() - at);
                // The write comes before && written, so every block is still sent after a short
                // one and the result remembers the shortfall.
                written = io->write(stream.data() + at, count) == count && written;
            }
        io->close();
        return written;
    }

    VT_Smart_Pointer<VT_Plotter_IO> io;
    std::vector<std::string> warnings;
};

TEST(IppPrinter, ThreeCopiesReachThePrinterAsOneCompleteDocument) {
    const Ipp_Test_Printer printer("image/pwg-raster", "/bin/true");
    ASSERT_EQ(printer.failure(), "");
    Printer_Output output(printer.uri());
    ASSERT_TRUE(output.plot_page(3)) << text(output.io->last_error());
    VT_String error;
    ASSERT_TRUE(output.io->finish_document(true, error)) << text(error);
    // The printer runs the job after finish_document returns, so the state is polled until it
    // settles.
    EXPECT_EQ(printer.settled_job_states(), std::vector<int>{IPP_JSTATE_COMPLETED});

    const auto received = printer.received_files();
    ASSERT_EQ(received.size(), 1u) << "one job";
    const auto pages = read_document(read_file(received.front().string()));
    ASSERT_EQ(pages.size(), 3u);
    for (const Read_Page& page : pages) EXPECT_TRUE(same_page(page, drawing));

    // ippeveprinter lists 300 and 600 dpi, black_1 and sgray_8: the plot is
    // sent with a warning for each, once.
    ASSERT_EQ(output.warnings.size(), 2u);
    EXPECT_NE(output.warnings[0].find("does not list the plot's resolution of 360 dpi (it lists 300, 600)"),
              std::string::npos)
        << output.warnings[0];
    EXPECT_NE(output.warnings[1].find("does not list the plot's colour space srgb_8 (it lists black_1, sgray_8)"),
              std::string::npos)
        << output.warnings[1];
}

TEST(IppPrinter, APrinterThatDoesNotTakePwgRasterIsRefused) {
    const Ipp_Test_Printer printer("application/pdf", "/bin/true");
    ASSERT_EQ(printer.failure(), "");
    Printer_Output output(printer.uri());
    // The refusal shows during open or write, and the IO stays not ready afterwards.
    EXPECT_FALSE(output.plot_page(1));
    EXPECT_FALSE(output.io->is_ready());
    EXPECT_NE(text(output.io->last_error()).find("does not take PWG Raster (image/pwg-raster), the format of the plot; "
                                                 "it takes application/octet-stream, application/pdf"),
              std::string::npos)
        << text(output.io->last_error());
    VT_String error;
    EXPECT_FALSE(output.io->finish_document(true, error));
    // No document reached the spool folder.
    EXPECT_TRUE(printer.received_files().empty());
}

TEST(IppPrinter, AJobThePrinterAbortsIsAFailedPlot) {
    // /bin/false exits non-zero, so the printer ends the job as aborted.
    const Ipp_Test_Printer printer("image/pwg-raster", "/bin/false");
    ASSERT_EQ(printer.failure(), "");
    Printer_Output output(printer.uri());
    ASSERT_TRUE(output.plot_page(1)) << text(output.io->last_error());
    VT_String error;
    EXPECT_FALSE(output.io->finish_document(true, error));
    EXPECT_NE(text(error).find("was aborted"), std::string::npos) << text(error);
    EXPECT_EQ(printer.settled_job_states(), std::vector<int>{IPP_JSTATE_ABORTED});
}

TEST(IppPrinter, AFailedPlotLeavesThePrinterNoCompleteJob) {
    const Ipp_Test_Printer printer("image/pwg-raster", "/bin/true");
    ASSERT_EQ(printer.failure(), "");
    Printer_Output output(printer.uri());
    ASSERT_TRUE(output.plot_page(2)) << text(output.io->last_error());
    VT_String error;
    // false tells the IO the plot failed, so it fails the document and cancels the job.
    EXPECT_FALSE(output.io->finish_document(false, error));
    // The job was cancelled before its document was broken off: it never completes.
    EXPECT_EQ(printer.settled_job_states(), std::vector<int>{IPP_JSTATE_CANCELED});
}

TEST(IppPrinter, APlotCancelledWhileThePrinterWorksCancelsTheJob) {
    const TempFolder folder("slow_printer");
    // The command sleeps 2 seconds, so the job stays processing long enough to be cancelled.
    const auto command = folder.write("slow_job", "#!/bin/sh\nsleep 2\n");
    // owner_all makes the script executable for the printer.
    std::filesystem::permissions(command, std::filesystem::perms::owner_all);
    const Ipp_Test_Printer printer("image/pwg-raster", command.string());
    ASSERT_EQ(printer.failure(), "");
    Printer_Output output(printer.uri());
    // The IO reads the abort monitor through this definition's shoebox, which is the one the user
    // thread cancels.
    VT_Smart_Pointer<VT_Plotter_Definition> definition(new VT_Plotter_Definition);
    definition->set_shoebox(VT_Smart_Pointer<VT_Shoebox>(new VT_Shoebox));
    output.io->set_plotter_definition(definition);
    ASSERT_TRUE(output.plot_page(1)) << text(output.io->last_error());

    // The user presses Ctrl-C while the host waits for the printer working on
    // the job. (A job cancelled in the instant between pending and processing
    // can still be printed by the test printer, so the press waits for it to
    // be processing.)
    std::thread user([&] {
        EXPECT_TRUE(printer.wait_for_job_states({IPP_JSTATE_PROCESSING}));
        definition->get_shoebox()->get_plot_info()->get_abort_monitor()->cancel();
    });
    VT_String error;
    // Blocks waiting for the printer while the user thread cancels.
    EXPECT_FALSE(output.io->finish_document(true, error));
    user.join();
    // Job 1, as the printer was started fresh for this test.
    EXPECT_NE(text(error).find("the plot was cancelled; job 1 on the printer"), std::string::npos) << text(error);
    EXPECT_EQ(printer.settled_job_states(), std::vector<int>{IPP_JSTATE_CANCELED});
}

}  // namespace
