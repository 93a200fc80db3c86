// Plot output: where a device's printer data goes.
//
// One plot is one printer document. A device opens the output for every page
// of the plot, writes the page's printer data (and that of its copies) and
// closes it again; the document runs from the first open until the host ends
// it with finish_document after the last page. Its destination is fixed at
// that first open:
//  - the plot's output file, when the plotter definition's shoebox names one:
//    the document is written to a new file beside it, which takes its place
//    only when the host finishes the document as a success; a failed or
//    cancelled plot leaves an existing file as it was;
//  - otherwise the host's destination, a port: a printer named by an ipp://
//    or ipps:// address (reached through libcups's IPP client; it must take
//    image/pwg-raster), or a device or any writable path, which receives the
//    data directly, page by page.
//
// PWG Raster printer data arrives as one complete stream per engine job (a
// page, or a replayed copy of one); the output joins the streams into one
// document with one synchronisation word followed by every page in order,
// following the stream's own framing. Other printer data is written as it
// comes.
//
// A destination that cannot be opened leaves the output not ready (is_ready()
// false) and last_error() says why; so does a write that fails.
// The implementation lives in src/plotcfg/plot_output/.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "plotcfg/document_info.h"
#include "plotcfg/error.h"
#include "plotcfg/plotter_definition.h"
#include "plotcfg/smart_pointer.h"

class VEXEL_API VT_Plotter_IO : public VT_Object {
public:
    explicit VT_Plotter_IO(const VT_Smart_Pointer<VT_Error_Handler>& handler);
    // A document that was never finished is withdrawn as a failed one.
    ~VT_Plotter_IO() override;

    virtual void set_plotter_definition(const VT_Smart_Pointer<VT_Plotter_Definition>& definition);
    // Opens the output for a page of the document; the first page of a
    // document opens its destination. Answers is_ready().
    virtual bool open(const VT_Document_Info& document);
    // True while a page is open and the destination takes the data.
    virtual bool is_ready() const;
    // Writes the bytes; answers how many were written (0 when not ready or
    // when the destination failed).
    virtual std::size_t write(const void* bytes, std::size_t count);
    // Ends the page: what was written reaches the destination now.
    virtual void close();

    // Host side: the port used when the plot names no output file.
    void set_destination(const VT_String& port) { m_destination = port; }
    // The file or port the output writes to.
    VT_String output_path() const;

    // Host side: ends the plot's document after its last page. With
    // `success` the document is delivered: a named file takes its place, an
    // IPP printer's job is waited for until it ends. Without it (the plot
    // failed or was cancelled) the document is withdrawn: the new file beside
    // a named file is removed, an IPP job is broken off; data already sent to
    // a device or path stays there. Answers whether the document was
    // delivered; otherwise `error` says why. The next open begins a new
    // document.
    bool finish_document(bool success, VT_String& error);
    // Why the output is not ready, or why the last document failed; empty
    // when nothing failed.
    const VT_String& last_error() const { return m_last_error; }
    // Host side: receives the output's warnings (a printer that does not
    // list the plot's resolution or colour space). Without a hook warnings go
    // to the standard error stream.
    void set_message_hook(std::function<void(const VT_String&)> hook) { m_message_hook = std::move(hook); }

private:
    struct Document;

    // The plot's output file as the shoebox names it; empty for a port.
    VT_String output_file() const;
    bool start_document(const VT_Document_Info& document);
    void warn(const std::string& message) const;
    bool cancelled() const;

    VT_Smart_Pointer<VT_Error_Handler> m_handler;
    VT_Smart_Pointer<VT_Plotter_Definition> m_definition;
    VT_String m_destination;
    std::unique_ptr<Document> m_document;
    bool m_page_open = false;
    VT_String m_last_error;
    std::function<void(const VT_String&)> m_message_hook;
};

namespace vexel_test {
// Limits the bytes that plot outputs accept from now on (all outputs
// together); a write beyond the limit is short. A negative limit lifts it.
VEXEL_API void limit_plot_output(long long bytes);
}  // namespace vexel_test
