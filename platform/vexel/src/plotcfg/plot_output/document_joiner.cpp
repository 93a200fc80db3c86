/*
 * Routes printer data to an Output_Sink as one document. The first bytes settle the kind. A full
 * synchronisation word makes it raster: its pieces come from the framing and pass to the sink,
 * with every synchronisation word after the first one dropped. Anything else makes it other data,
 * which passes through unchanged. Once a step fails the kind stays failed, so every later call
 * answers false.
 */
#include "document_joiner.h"


namespace plot_output {

namespace {
constexpr unsigned char sync_word[] = {'R', 'a', 'S', '2'};
}

// Once decide settles the kind, it has already stripped the matched bytes, and the switch passes
// on the rest. A kind that is still undecided means every byte so far matched, so there is nothing
// to pass yet.
bool Document_Joiner::write(std::span<const unsigned char> bytes) {
    if (m_kind == Kind::undecided && !decide(bytes)) return false;
    switch (m_kind) {
    case Kind::raster:
        return pass_raster(bytes);
    case Kind::other:
        return pass_other(bytes);
    case Kind::failed:
        return false;
    case Kind::undecided:
        break;
    }
    return true;
}

// Matching carries across calls: "Ra" followed by "S2..." stays undecided after the first call and
// becomes raster in the second. Matched bytes are replayed from sync_word first, so "Rx" still
// reaches the sink as "R" and then "x".
bool Document_Joiner::decide(std::span<const unsigned char>& bytes) {
    while (!bytes.empty() && m_matched < std::size(sync_word) && bytes.front() == sync_word[m_matched]) {
        ++m_matched;
        bytes = bytes.subspan(1);
    }
    const std::span<const unsigned char> held(sync_word, m_matched);
    if (m_matched == std::size(sync_word)) {
        m_kind = Kind::raster;
        if (!m_sink.accept_document(true)) return fail(m_sink.error());
        return pass_raster(held);
    }
    if (bytes.empty()) return true;  // still a possible synchronisation word
    m_kind = Kind::other;
    if (!m_sink.accept_document(false)) return fail(m_sink.error());
    return pass_other(held);
}

bool Document_Joiner::pass_raster(std::span<const unsigned char> bytes) {
    while (!bytes.empty()) {
        const pwg::Raster_Framing::Piece piece = m_framing.next(bytes);
        switch (piece.part) {
        case pwg::Raster_Framing::Part::error:
            return fail(m_framing.error());
        case pwg::Raster_Framing::Part::none:
            break;
        case pwg::Raster_Framing::Part::sync_word:
            // continue skips the write below, so the bytes of this repeated synchronisation word
            // are dropped.
            if (m_sync_word_written) continue;  // a later stream of the same document
            m_sync_word_written = true;
            break;
        case pwg::Raster_Framing::Part::page_header:
            // The sink learns of the page before the page's header bytes are written.
            m_sink.page_begins(m_framing.page());
            break;
        case pwg::Raster_Framing::Part::page_lines:
            break;
        }
        if (!piece.bytes.empty() && !m_sink.write(piece.bytes)) return fail(m_sink.error());
    }
    return true;
}

bool Document_Joiner::pass_other(std::span<const unsigned char> bytes) {
    m_other_bytes += bytes.size();
    if (!bytes.empty() && !m_sink.write(bytes)) return fail(m_sink.error());
    return true;
}

bool Document_Joiner::end_of_input() {
    switch (m_kind) {
    case Kind::failed:
        return false;
    case Kind::undecided:
        if (m_matched == 0) return fail("the plot produced no printer data");
        // A few bytes that began like a synchronisation word and ended there.
        m_kind = Kind::other;
        if (!m_sink.accept_document(false)) return fail(m_sink.error());
        return pass_other(std::span<const unsigned char>(sync_word, m_matched));
    case Kind::other:
        return true;
    case Kind::raster:
        if (!m_framing.between_pages())
            return fail("the printer data ends inside page " + std::to_string(pages() + 1));
        if (pages() == 0) return fail("the printer data holds no page");
        return true;
    }
    return false;
}

bool Document_Joiner::fail(std::string message) {
    m_error = std::move(message);
    m_kind = Kind::failed;
    return false;
}

}  // namespace plot_output
