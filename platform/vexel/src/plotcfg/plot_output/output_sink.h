// Where the bytes of one printer document go: a file, a port, a printer.
#pragma once

#include <span>
#include <string>

#include "pwg/raster_framing.h"

namespace plot_output {

class Output_Sink {
public:
    virtual ~Output_Sink() = default;

    // The document turned out to be PWG Raster (true) or other printer data
    // (false); told once, before its first byte. False refuses the document.
    virtual bool accept_document(bool) { return true; }
    // A page begins; its header is the next thing written.
    virtual void page_begins(const pwg::Raster_Page&) {}
    // Bytes of the document, in order. False when they could not be delivered.
    virtual bool write(std::span<const unsigned char> bytes) = 0;
    // A page of the host ended: what was written should reach the destination.
    virtual bool flush() = 0;
    // Ends the document: delivers it when `success`, otherwise withdraws
    // what can be withdrawn. False when the document did not arrive.
    virtual bool finish(bool success) = 0;

    // Why the last operation failed.
    const std::string& error() const { return m_error; }

protected:
    bool fail(std::string message) {
        m_error = std::move(message);
        return false;
    }

private:
    std::string m_error;
};

}  // namespace plot_output
