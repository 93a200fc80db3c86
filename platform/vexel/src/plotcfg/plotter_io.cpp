#include "plotcfg/plotter_io.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>

#include "plot_output/document_joiner.h"
#include "plot_output/file_sink.h"
#include "plot_output/ipp_sink.h"

namespace {
// A negative value means no limit. The value is shared by every instance, which lets a test cut
// output short after a set number of bytes.
std::atomic<long long> output_limit{-1};

// Accepts at most what remains of the limit and takes that amount off it. For example, with 100
// left and a write of 150, 100 bytes are accepted and the limit drops to 0, so every later write
// accepts nothing.
std::size_t accepted_bytes(std::size_t count) {
    const long long limit = output_limit.load();
    if (limit < 0) return count;
    const auto accepted = std::min<long long>(limit, static_cast<long long>(count));
    output_limit = limit - accepted;
    return static_cast<std::size_t>(accepted);
}

// The scheme of a port written as an address ("ipp" of "ipp://host/..."),
// lower case; empty for a path.
std::string port_scheme(const std::string& port) {
    const auto end = port.find("://");
    if (end == std::string::npos || end == 0) return {};
    std::string scheme = port.substr(0, end);
    for (char& c : scheme) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return scheme;
}
}  // namespace

// The document being written: its destination and the joining of its streams.
struct VT_Plotter_IO::Document {
    // The joiner is bound to *sink, so sink must be declared before joiner; members are built in
    // the order they are declared.
    explicit Document(std::unique_ptr<plot_output::Output_Sink> destination)
        : sink(std::move(destination)), joiner(*sink) {}

    std::unique_ptr<plot_output::Output_Sink> sink;
    plot_output::Document_Joiner joiner;
    std::string error;  // set once the document failed
};

VT_Plotter_IO::VT_Plotter_IO(const VT_Smart_Pointer<VT_Error_Handler>& handler) : m_handler(handler) {}

VT_Plotter_IO::~VT_Plotter_IO() = default;

void VT_Plotter_IO::set_plotter_definition(const VT_Smart_Pointer<VT_Plotter_Definition>& definition) {
    m_definition = definition;
}

VT_String VT_Plotter_IO::output_file() const {
    if (!m_definition) return {};
    const auto shoebox = m_definition->get_shoebox();
    return shoebox ? shoebox->get_plot_info()->get_output_file_path() : VT_String();
}

VT_String VT_Plotter_IO::output_path() const {
    const VT_String file = output_file();
    return file.is_empty() ? m_destination : file;
}

bool VT_Plotter_IO::start_document(const VT_Document_Info& info) {
    // A named output file is never read as an address, even if it contains "://".
    const bool named_file = !output_file().is_empty();
    const std::string target = VT_narrow(output_path().view());
    const std::string scheme = named_file ? std::string() : port_scheme(target);

    std::string error;
    std::unique_ptr<plot_output::Output_Sink> sink;
    if (target.empty()) {
        error = "the plot has neither an output file nor a port";
    } else if (scheme == "ipp" || scheme == "ipps") {
        auto printer = std::make_unique<plot_output::Ipp_Sink>([this](const std::string& text) { warn(text); },
                                                                [this] { return cancelled(); });
        const std::string job_name = info.name.is_empty() ? "plot" : VT_narrow(info.name.view());
        // The sink is kept even when opening fails, so the document still exists and carries the
        // error. is_ready then refuses every write.
        if (!printer->open(target, job_name)) error = printer->error();
        sink = std::move(printer);
    } else if (!scheme.empty()) {
        error = "the port " + target + " names an unknown kind of address (" + scheme +
                "://); a port is an ipp:// or ipps:// printer, a device or a path";
    } else {
        auto file = std::make_unique<plot_output::File_Sink>();
        if (!file->open(target, named_file ? plot_output::File_Sink::Mode::replace_named_file
                                           : plot_output::File_Sink::Mode::port))
            error = file->error();
        sink = std::move(file);
    }
    // The sink is null here only for an empty target or an unknown scheme. The placeholder
    // File_Sink is never opened; it exists only so that every document has a sink to flush and
    // finish.
    if (!sink) sink = std::make_unique<plot_output::File_Sink>();
    m_document = std::make_unique<Document>(std::move(sink));
    m_document->error = error;
    m_last_error = VT_String(VT_widen(error));
    return error.empty();
}

bool VT_Plotter_IO::open(const VT_Document_Info& document) {
    // Flushes the previous page first. The document is started only by the first open; later opens
    // reuse it until finish_document resets it.
    close();
    if (!m_document) start_document(document);
    m_page_open = true;
    return is_ready();
}

bool VT_Plotter_IO::is_ready() const { return m_page_open && m_document && m_document->error.empty(); }

std::size_t VT_Plotter_IO::write(const void* bytes, std::size_t count) {
    if (!is_ready()) return 0;
    // The number accepted can be less than count when the test limit is set. The caller then sees
    // a short count rather than an error.
    const std::size_t accepted = accepted_bytes(count);
    if (!m_document->joiner.write({static_cast<const unsigned char*>(bytes), accepted})) {
        m_document->error = m_document->joiner.error();
        m_last_error = VT_String(VT_widen(m_document->error));
        return 0;
    }
    return accepted;
}

void VT_Plotter_IO::close() {
    // Flushes only a page that is open and has not failed. A flush failure becomes the document's
    // error and stops later writes.
    if (m_page_open && is_ready() && !m_document->sink->flush()) {
        m_document->error = m_document->sink->error();
        m_last_error = VT_String(VT_widen(m_document->error));
    }
    m_page_open = false;
}

bool VT_Plotter_IO::finish_document(bool success, VT_String& error) {
    close();
    if (!m_document) {
        error = m_last_error = VT_String(L"the plot produced no printer data");
        return false;
    }
    Document& document = *m_document;
    std::string problem = document.error;
    bool delivered = false;
    // Delivery also needs the joiner to report a proper end of input. Otherwise the joiner's error
    // explains why the document is incomplete.
    const bool whole = success && problem.empty() && document.joiner.end_of_input();
    if (success && problem.empty() && !whole) problem = document.joiner.error();
    if (whole) {
        delivered = document.sink->finish(true);
        if (!delivered) problem = document.sink->error();
    } else {
        // A failed or incomplete document is withdrawn as far as the sink can manage, and any
        // error reported by the sink is ignored.
        document.sink->finish(false);
    }
    if (!delivered && problem.empty()) problem = "the plot did not complete; its printer data was withdrawn";
    // Resetting the document means the next open starts a new document with a newly chosen sink.
    m_document.reset();
    error = m_last_error = VT_String(VT_widen(delivered ? std::string() : problem));
    return delivered;
}

void VT_Plotter_IO::warn(const std::string& message) const {
    if (m_message_hook)
        m_message_hook(VT_String(VT_widen(message)));
    else
        std::fprintf(stderr, "plot output: warning: %s\n", message.c_str());
}

// Answers false when there is no definition or shoebox. Each call counts as a query to the abort
// monitor.
bool VT_Plotter_IO::cancelled() const {
    if (!m_definition) return false;
    const auto shoebox = m_definition->get_shoebox();
    return shoebox && shoebox->get_plot_info()->get_abort_monitor()->query(VT_ABORT_QUERY_CANCELLED);
}

namespace vexel_test {
// A negative value removes the limit. Otherwise this many bytes are accepted in total across every
// document that follows.
void limit_plot_output(long long bytes) { output_limit = bytes; }
}  // namespace vexel_test
