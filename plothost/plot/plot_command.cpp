/*
 * Implements the plot subcommand: run_plot turns the command line into a PlotRequest, loads the
 * driver module and hands the request to a Plot. Plot::run applies the settings to the loaded
 * plotter definition and reads every drawing into DrawingPage values at the configured resolution.
 * Only then does it create the driver's device and feed it one picture per page. Printer data
 * reaches the file or port through the VT_Plotter_IO that the installed output maker creates and
 * records in m_output. finish_document then keeps or discards that data, depending on whether
 * every page was plotted and nothing was cancelled. The per-page lines are collected while
 * plotting and printed to out only after the data was delivered.
 */
#include "plot_command.h"

#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <set>

#include "cancel_signal.h"
#include "command_line.h"
#include "console.h"
#include "drawing_kind.h"
#include "drawing_renderer.h"
#include "driver_session.h"
#include "error_report.h"
#include "installation.h"
#include "module_choice.h"
#include "page_selection.h"
#include "pdf_drawing.h"
#include "plot_settings.h"
#include "plotcfg/class_factory.h"
#include "plotcfg/device_data.h"
#include "varno/device_entry.h"
#include "vexel/render.h"

namespace fs = std::filesystem;

namespace {

// Converts the pixel tolerance below into millimetres, the unit in which drawing sizes (width_mm,
// height_mm) are given.
constexpr double kMillimetresPerInch = 25.4;
// Curves are flattened to within a quarter of a device pixel.
constexpr double kFlatteningPixels = 0.25;
// Columns of the raster beyond the printed width.
constexpr int32_t kSpareColumns = 9;

std::string usage() {
    return "usage: " + plothost::program_name() +
           " plot [DRAWING ...] [--pages LIST] [--driver MODULE] [--config FILE] [--output FILE | --port PORT]\n"
           "       [--fit] [--rotate 0|90|180|270] [--language LANG] [--media NAME] [--source NAME]\n"
           "       [--resolution DPI] [--color rgb|indexed|grey|mono] [--copies N]";
}

// The copies range comes from kMostCopies in plot_settings.h, so the help states the same bounds
// that read_plot_settings enforces.
std::string help() {
    return usage() + "\n"
           "Renders drawings through a driver, one page each, and writes the printer data\n"
           "to a file or a port; then prints a line per page: the drawing, the page's\n"
           "size in mm and pixels, and where the data went.\n"
           "  DRAWING          an SVG drawing, a PDF document (each page a page of the plot,\n"
           "                   at its media box's size), or a PNG, JPEG or TIFF image plotted\n"
           "                   at its own resolution (300 pixels per inch when it declares\n"
           "                   none); the kind is told by the content (default: the bundled\n"
           "                   sample floor plan)\n"
           "  --pages LIST     the pages of each PDF document to plot, by number from 1 and\n"
           "                   ranges, in that order (1-3,5; default: every page)\n"
           "  --driver MODULE  the driver module: a path, or the name of a deliverable of\n"
           "                   the installation (default: the installation's English module)\n"
           "  --config FILE    a plotter configuration file (default: the model\n"
           "                   description's own configuration); the settings below\n"
           "                   change it for this plot only\n"
           "  --media NAME     a media size, by its name or its description in the\n"
           "                   module's language, as describe --json lists them\n"
           "                   (A4_Roll_Paper_Portrait or \"A4 Roll Paper Portrait\");\n"
           "                   its source comes along\n"
           "  --source NAME    a media source, by its name or description (P3 or\n"
           "                   \"Manual Feed\")\n"
           "  --resolution DPI the resolution, one the model offers (360 or 720)\n"
           "  --color MODE     rgb, indexed, grey or mono, one the model offers\n"
           "  --copies N       copies sent to a port, 1 to " + std::to_string(kMostCopies) + "\n"
           "  --output FILE    the printer data file, replaced only when the plot succeeds\n"
           "                   (default: the first drawing's name with .pwg, in the\n"
           "                   current folder); a file holds one copy\n"
           "  --port PORT      a device, a path, or an ipp:// or ipps:// printer: the\n"
           "                   printer data and every copy go there\n"
           "  --fit            scale each drawing to the printable area and centre it,\n"
           "                   turned by 90 degrees when that makes it larger (default:\n"
           "                   1:1 from the printable area's top-left corner)\n"
           "  --rotate DEG     turn the drawing clockwise by 0, 90, 180 or 270 degrees\n"
           "  --language LANG  the user language to load the module in: en, it or sp\n"
           "  -h, --help       show this help\n"
           "A value the model does not offer is refused with the values it offers.\n"
           "Ctrl-C cancels the plot; nothing is left under the output's name.";
}

// This is the drawing plotted when none is named, and its stem also gives the default output name,
// floorplan.pwg.
fs::path sample_drawing() { return installation_root() / "share" / "examples" / "floorplan.svg"; }

// Holds everything run_plot parsed from the command line; Plot keeps a const reference to it and
// only reads it.
struct PlotRequest {
    std::vector<fs::path> drawings;
    PageSelection pages;
    std::string config;
    PlotSettings settings;
    fs::path output_file;  // empty when plotting to a port
    std::string port;
    Placement placement;
};

// The page geometry the device established.
PageGeometry page_geometry(VT_Plotter_Device_Data& device, float dpi) {
    // The working renderer's window gives the raster in pixels and the width drops kSpareColumns,
    // so a 2901-column window prints 2892 pixels wide; the window height is passed unchanged for
    // both of the last two fields.
    const std::array<int32_t, 2> window = device.working_renderer_options().window_size();
    return PageGeometry{dpi, window[0] - kSpareColumns, window[1], window[1]};
}

// The resolution the configuration selects.
float configured_dpi(VT_Plotter_Definition& definition) {
    const auto capabilities = definition.get_plotter_capabilities()->get_res_color_mem_capabilities();
    const auto chosen = definition.get_plotter_configuration()->get_res_color_mem_configuration();
    // Looks up the entry that the configuration's current index selects among the model's entries;
    // a missing capability list, configuration or entry leaves entry null and throws below.
    const VT_ResColorMem_Entry* entry = capabilities && chosen ? capabilities->get_entry(chosen->get_current_entry())
                                                               : nullptr;
    // Writing !(x > 0) also refuses a NaN resolution, which would pass a plain <= 0 test.
    if (!entry || !(entry->x_resolution > 0)) throw std::runtime_error("the configuration selects no resolution");
    // Only the horizontal resolution is used, both to size the page and to set the flattening
    // tolerance.
    return entry->x_resolution;
}

// A page of the plot: a drawing file, or a page of a PDF document.
struct DrawingPage {
    fs::path file;
    std::optional<int> pdf_page;  // the page's index in the PDF document
    // This is the drawing as first read, flattened for a 1:1 scale; refined reads it again when
    // fitting enlarges it.
    svg::Drawing drawing;
};

// Turns a quarter of a device pixel into millimetres of the drawing: at 360 dpi and scale 1 this
// gives 0.25 × 25.4 / 360 ≈ 0.0176 mm, and at scale 2 half that, since each drawing millimetre
// then spans twice the pixels.
double flattening_tolerance(float dpi, double scale) { return kFlatteningPixels * kMillimetresPerInch / dpi / scale; }

// The pages of `file`: one of a drawing, those the request selects of a PDF.
std::vector<DrawingPage> read_pages(const fs::path& file, const PlotRequest& request, double tolerance) {
    std::vector<DrawingPage> pages;
    // The content check alone decides, and any file it does not take for a PDF becomes exactly one
    // page.
    if (!pdf::is_pdf(file)) {
        pages.push_back({file, std::nullopt, svg::read_drawing(file, tolerance)});
        return pages;
    }
    std::vector<int> indices;
    try {
        // An out-of-range selection is rethrown as svg::ReadError naming the file, so run_plot
        // reports it the same way as any other unreadable drawing.
        indices = selected_pages(request.pages, pdf::page_count(file));
    } catch (const std::out_of_range& error) {
        throw svg::ReadError(file, 0, error.what());
    }
    // The loop pairs drawings[i] with indices[i], so it relies on read_pdf_pages answering one
    // drawing per index, in the order of indices.
    std::vector<svg::Drawing> drawings = pdf::read_pdf_pages(file, indices, tolerance);
    for (std::size_t i = 0; i < drawings.size(); ++i) pages.push_back({file, indices[i], std::move(drawings[i])});
    return pages;
}

// Reads every drawing before anything is plotted: a drawing that cannot be
// read stops the plot before a file is touched.
std::vector<DrawingPage> read_drawings(const PlotRequest& request, float dpi, std::ostream& err) {
    std::vector<DrawingPage> pages;
    for (const fs::path& file : request.drawings) {
        // Every drawing is read at scale 1 here; a page that fitting enlarges is read again in
        // refined.
        std::vector<DrawingPage> read = read_pages(file, request, flattening_tolerance(dpi, 1));
        // The set is per file, so a message repeated on several pages of one PDF is reported once,
        // while the same message in another file is reported again; skipped texts are stored with
        // their prefix so they cannot hide an identical substitution text.
        std::set<std::string> reported;
        for (const DrawingPage& page : read) {
            for (const std::string& skipped : page.drawing.skipped)
                if (reported.insert("not plotted: " + skipped).second)
                    plothost::report_file_error(err, file.string(), "not plotted: " + skipped);
            for (const std::string& substituted : page.drawing.substituted)
                if (reported.insert(substituted).second) plothost::report_file_error(err, file.string(), substituted);
        }
        // The pages are moved rather than copied, in file order and then page order within each
        // file, which also sets the page numbers.
        std::move(read.begin(), read.end(), std::back_inserter(pages));
    }
    return pages;
}

// Fit scales drawings up: their curves are read again finer.
svg::Drawing refined(const DrawingPage& page, const PagePlacement& placement, float dpi) {
    // At 1:1, or when fitting shrinks the drawing, the first read is already fine enough and is
    // returned as a copy.
    if (placement.scale() <= 1.0) return page.drawing;
    const double tolerance = flattening_tolerance(dpi, placement.scale());
    // A non-PDF file is read whole again, while for a PDF only the stored page is read and its
    // single drawing is taken.
    if (!page.pdf_page) return svg::read_drawing(page.file, tolerance);
    const int index[] = {*page.pdf_page};
    return std::move(pdf::read_pdf_pages(page.file, index, tolerance).front());
}

// The drawing a page line names: the file, and the page of a PDF document.
std::string drawing_name(const DrawingPage& page) {
    // pdf_page counts from 0, so an index of 2 is shown as "page 3".
    return page.file.string() + (page.pdf_page ? " page " + std::to_string(*page.pdf_page + 1) : std::string());
}

// "plan.svg: page 1, 204.05 x 291.04 mm, 2892 x 4125 pixels at 360 dpi, written to /home/me/plan.pwg";
// "sheets.pdf page 3: page 2, ..." for a page of a PDF document.
std::string page_line(const std::string& drawing, int number, const VT_Printable_Area& area, const PageGeometry& page,
                      const PagePlacement& placement) {
    char size[160];
    // The millimetres printed are the printable area's size, not the drawing's, while the pixels
    // and the dpi come from the device's page geometry.
    std::snprintf(size, sizeof size, "%.2f x %.2f mm, %d x %d pixels at %g dpi", static_cast<double>(area.x2 - area.x1),
                  static_cast<double>(area.y2 - area.y1), page.width, page.height, static_cast<double>(page.dpi));
    std::string line = drawing + ": page " + std::to_string(number) + ", " + size;
    // A rotation is mentioned only when the placement's rotation is not 0.
    if (placement.rotation() != 0) line += ", turned " + std::to_string(placement.rotation()) + " degrees";
    return line;
}

// Where the data went, to end each page's line.
std::string destination_text(const PlotRequest& request, int copies) {
    // A file holds one copy, so the count is only added for a port and only above 1, as in "sent
    // to PORT, 3 copies".
    if (request.port.empty()) return "written to " + request.output_file.string();
    return "sent to " + request.port + (copies > 1 ? ", " + std::to_string(copies) + " copies" : "");
}

// Runs one plot; the session and the request are borrowed and must outlive it, which holds in
// run_plot, where the Plot is a temporary inside the call.
class Plot {
public:
    Plot(DriverSession& session, const PlotRequest& request, std::ostream& out, std::ostream& err)
        : m_session(session), m_request(request), m_out(out), m_err(err) {}

    // Plots every drawing; answers the exit status.
    int run() {
        // The settings are applied before media and resolution are read back, so the area and the
        // dpi below belong to the final configuration; a refused setting becomes a ModuleError
        // naming the module path.
        const auto definition = m_session.load_definition(m_request.config);
        if (const std::string problem = apply_plot_settings(m_request.settings, *definition); !problem.empty())
            throw ModuleError(m_session.module_path(), problem);
        const auto media = definition->get_plotter_configuration()->get_media_configuration();
        if (!media) throw std::runtime_error("the configuration selects no media");
        // This area is kept for page_line, which prints its size on each page's line.
        m_area = media->get_printable_area();
        const float dpi = configured_dpi(*definition);
        // All drawings are read before the device or the output exists, so an unreadable drawing
        // throws before any printer data is started.
        const std::vector<DrawingPage> pages = read_drawings(m_request, dpi, m_err);

        // This is a global hook: each VT_Plotter_IO the host makes through it is pointed at the
        // port (empty when writing a file), reports its messages to err and is remembered in
        // m_output; since it captures this, it is cleared once the pages are plotted.
        VT_set_plot_output_maker([this](const VT_Smart_Pointer<VT_Error_Handler>& handler) {
            auto* output = new VT_Plotter_IO(handler);
            if (!output) return output;
            output->set_destination(VT_String(VT_widen(m_request.port)));
            output->set_message_hook(
                [this](const VT_String& message) { plothost::report_error(m_err, VT_narrow(message.view())); });
            m_output = output;
            return output;
        });
        // The definition makes its shoebox with the host allocator.
        const auto shoebox = definition->get_shoebox();
        if (!shoebox) throw std::runtime_error("out of memory");
        // The output path is set even for a port, where output_file is empty.
        shoebox->get_plot_info()->set_output_file_path(VT_String(m_request.output_file.wstring()));
        // Ties Ctrl-C to the shoebox's abort monitor for the rest of run; the page loop and the
        // cancelled test also read CancelOnSignal::received().
        const CancelOnSignal cancel_on_signal(*shoebox->get_plot_info()->get_abort_monitor());

        // The device comes from the module's exported factory, and the unique_ptr takes ownership
        // of the object it returns.
        const auto create = reinterpret_cast<VD_Create_Plotter_Device_Routine>(
            GetProcAddress(m_session.module(), kCreatePlotterDeviceSymbol));
        if (!create) throw std::runtime_error(m_session.module_path().string() + " exports no VD_Create_Plotter_Device");
        const std::unique_ptr<VT_Plotter_Device_Data> device(create());
        if (!device) throw std::runtime_error("out of memory");
        const VT_Smart_Pointer<VT_Error_Handler> handler(new VT_Error_Handler);

        bool plotted = false;
        // The lambda answers 1 when a page could not be fully rendered. plotted becomes true only
        // when the loop ends without such a page, which includes stopping early on a signal; the
        // cancelled test below catches that case.
        const int status = run_reporting(m_err, [&] {
            device->set_error_handler(handler);
            device->set_plotter_definition(definition);
            // page_geometry reads the device's window only after establish_configuration, and the
            // handler and definition are set before that call.
            device->establish_configuration();
            const PageGeometry page = page_geometry(*device, dpi);
            for (std::size_t i = 0; i < pages.size() && !CancelOnSignal::received(); ++i)
                if (!plot_page(*device, page, pages[i], static_cast<int>(i) + 1)) return 1;
            plotted = true;
            return 0;
        });
        VT_set_plot_output_maker(nullptr);
        // Why the output failed, before finishing the document replaces it.
        const VT_String output_problem = m_output ? m_output->last_error() : VT_String();
        // A plot counts as cancelled on a signal seen by this process or when the abort monitor
        // itself reports cancellation.
        const bool cancelled = CancelOnSignal::received() || shoebox->get_plot_info()->get_abort_monitor()->query(
                                                                VT_ABORT_QUERY_CANCELLED);
        VT_String error;
        // finish_document is asked to keep the data only when all pages were plotted and nothing
        // was cancelled; if no output was ever made, delivered stays false.
        const bool delivered = m_output && m_output->finish_document(plotted && !cancelled, error);
        m_output.reset();
        // A failed page or a host error is reported before any cancel or delivery check, with the
        // output's earlier error, if any, added under the destination's name.
        if (status != 0) {
            if (!output_problem.is_empty())
                plothost::report_file_error(m_err, destination(), VT_narrow(output_problem.view()));
            return status;
        }
        if (cancelled) {
            plothost::report_error(m_err, "plot cancelled; nothing was written under the output's name");
            // 130 is the usual shell status for a process ended by SIGINT (128 + 2), so a
            // cancelled plot exits as if interrupted by Ctrl-C.
            return 130;
        }
        if (!delivered) {
            plothost::report_file_error(m_err, destination(), error.is_empty() ? "not written" : VT_narrow(error.view()));
            return 1;
        }
        // The page lines wait until here so that none of them claims a page was written when
        // delivery failed; the copies count is read from the media configuration, where
        // apply_plot_settings stored --copies.
        for (const std::string& line : m_page_lines)
            m_out << line << ", " << destination_text(m_request, media->get_copies()) << "\n";
        return 0;
    }

private:
    // Plots one page; false, after saying why, when part of the drawing
    // could not be plotted (an image whose data turns out to be damaged).
    bool plot_page(VT_Plotter_Device_Data& device, const PageGeometry& page, const DrawingPage& first_read,
                   int number) {
        const fs::path& file = first_read.file;
        // The placement works from the drawing's size as first read, before any refinement.
        const PagePlacement placement(page, first_read.drawing.width_mm, first_read.drawing.height_mm,
                                      m_request.placement);
        // A clipped drawing only draws a warning, and the page is still plotted.
        if (placement.clipped())
            plothost::report_file_error(m_err, file.string(), "larger than the printable area; the page clips it");
        // This may read the file again at a finer tolerance when the placement enlarges it.
        const svg::Drawing drawing = refined(first_read, placement, page.dpi);
        device.begin_picture(VT_Document_Info{VT_String(file.filename().wstring()), number});
        VT_Renderer renderer(device, page.dpi);
        const std::vector<std::string> problems = render_drawing(drawing, placement, renderer);
        // end_picture follows render_drawing whatever problems it reported; a non-empty list then
        // makes plot_page answer false, which stops run's loop.
        device.end_picture();
        for (const std::string& problem : problems)
            plothost::report_file_error(m_err, file.string(), problem + "; the plot is abandoned");
        // The line is recorded even for a failed page, but run prints the lines only after a
        // delivered plot.
        m_page_lines.push_back(page_line(drawing_name(first_read), number, m_area, page, placement));
        return problems.empty();
    }

    // Names the output in error messages: the port when one was given, else the output file.
    std::string destination() const {
        return m_request.port.empty() ? m_request.output_file.string() : m_request.port;
    }

    DriverSession& m_session;
    const PlotRequest& m_request;
    std::ostream& m_out;
    std::ostream& m_err;
    VT_Smart_Pointer<VT_Plotter_IO> m_output;
    VT_Printable_Area m_area;
    std::vector<std::string> m_page_lines;  // printed once the plot has been delivered
};

// The text must match exactly, so "90" is accepted but "090", "+90" and "-90" are not; nullopt
// means the value is refused.
std::optional<int> rotation_of(const std::string& text) {
    for (int degrees : {0, 90, 180, 270})
        if (text == std::to_string(degrees)) return degrees;
    return std::nullopt;
}

// Lists the options that take a value; --fit is passed to CommandLine separately as a flag, and
// the setting options come from plot_settings.h so both files list the same ones.
std::set<std::string> plot_options() {
    std::set<std::string> options{"--driver", "--config", "--output", "--port", "--rotate", "--language", "--pages"};
    options.insert(std::begin(kPlotSettingOptions), std::end(kPlotSettingOptions));
    return options;
}

}  // namespace

// Answers the exit status: 0 after help or a delivered plot, report_usage_error's status for a bad
// command line, 1 for a failed plot, or the status Plot::run answers, such as 130 when cancelled.
int run_plot(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // The last argument allows any number of positional drawings.
    const CommandLine line(args, plot_options(), {"--fit"}, std::numeric_limits<std::size_t>::max());
    if (!line.problem().empty()) return plothost::report_usage_error(err, line.problem(), usage());
    if (line.help()) {
        out << help() << "\n";
        return 0;
    }
    PlotRequest request;
    for (const std::string& drawing : line.positional()) request.drawings.emplace_back(drawing);
    // With no drawing named, the installation's sample floor plan is plotted.
    if (request.drawings.empty()) request.drawings.push_back(sample_drawing());
    const std::string output = line.value("--output", "");
    request.port = line.value("--port", "");
    if (!output.empty() && !request.port.empty())
        return plothost::report_usage_error(err, "--output and --port exclude each other", usage());
    // The default output is the first drawing's stem with .pwg, made absolute against the current
    // folder: plan.svg gives plan.pwg in that folder.
    if (request.port.empty())
        request.output_file = fs::absolute(
            output.empty() ? fs::path(request.drawings.front().stem().string() + ".pwg") : fs::path(output));
    const std::optional<std::string> rotate = line.value("--rotate");
    // When --rotate is absent, rotation stays nullopt, which differs from an explicit 0.
    const std::optional<int> rotation = rotate ? rotation_of(*rotate) : std::nullopt;
    if (rotate && !rotation) return plothost::report_usage_error(err, "--rotate takes 0, 90, 180 or 270", usage());
    request.placement = Placement{rotation, line.flag("--fit")};
    if (const std::optional<std::string> pages = line.value("--pages")) {
        const std::optional<PageSelection> selection = parse_page_selection(*pages);
        if (!selection)
            return plothost::report_usage_error(err, "--pages takes page numbers and ranges, such as 1-3,5", usage());
        request.pages = *selection;
    }
    request.config = line.value("--config", "");
    if (const std::string problem = read_plot_settings(line, request.settings); !problem.empty())
        return plothost::report_usage_error(err, problem, usage());
    // More than one copy to a file is only warned about; the plot goes on, and the file holds one
    // copy.
    if (request.settings.copies.value_or(1) > 1 && request.port.empty())
        plothost::report_error(err, "--copies " + std::to_string(*request.settings.copies) +
                                        ": a file holds one copy; --port sends every copy");

    // usable_module reports its own problem to err, so only the status is returned here.
    const std::optional<fs::path> module = usable_module(line.value("--driver", ""), err);
    if (!module) return 1;
    try {
        DriverSession session(*module, line.value("--language", ""));
        // A host exception (a configuration the module does not offer) is
        // reported while the module whose texts it names is loaded.
        return run_reporting(err, [&] { return Plot(session, request, out, err).run(); });
    } catch (const svg::ReadError& error) {
        plothost::report_error(err, error.what());
    } catch (const ModuleError& error) {
        // A ModuleError is reported under the module's path; the general std::exception handler
        // comes last so that it does not catch the two specific kinds first.
        plothost::report_file_error(err, error.module().string(), error.what());
    } catch (const std::exception& error) {
        plothost::report_error(err, error.what());
    }
    return 1;
}
