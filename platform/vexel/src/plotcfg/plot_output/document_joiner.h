// Joins the PWG Raster streams that a plot produces into one document.
//
// The print engine writes one complete stream per page, and copies repeat a
// page's stream, so a plot arrives as a sequence of streams. A printer (and
// libcups's reader) stops at a second synchronisation word, so the joiner
// passes the first synchronisation word and every page on to the sink and
// drops the synchronisation words of the later streams, following the
// framing (see pwg/raster_framing.h).
//
// Printer data that does not begin with the synchronisation word is not PWG
// Raster: it is passed on unchanged, as it comes.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "output_sink.h"
#include "pwg/raster_framing.h"

namespace plot_output {

class Document_Joiner {
public:
    explicit Document_Joiner(Output_Sink& sink) : m_sink(sink) {}

    // Takes the next bytes of printer data. False when they break the
    // framing or the sink refused them (error() says why); once false,
    // always false.
    bool write(std::span<const unsigned char> bytes);
    // Ends the input: true when what arrived is a whole document (at least
    // one complete page and nothing after it, or any other printer data).
    bool end_of_input();

    const std::string& error() const { return m_error; }
    std::uint64_t pages() const { return m_framing.complete_pages(); }

private:
    enum class Kind { undecided, raster, other, failed };

    // Decides the kind from the first bytes; answers the bytes left to pass.
    bool decide(std::span<const unsigned char>& bytes);
    bool pass_raster(std::span<const unsigned char> bytes);
    bool pass_other(std::span<const unsigned char> bytes);
    bool fail(std::string message);

    Output_Sink& m_sink;
    pwg::Raster_Framing m_framing;
    Kind m_kind = Kind::undecided;
    std::size_t m_matched = 0;  // leading bytes that equal the synchronisation word's
    bool m_sync_word_written = false;
    std::uint64_t m_other_bytes = 0;
    std::string m_error;
};

}  // namespace plot_output
