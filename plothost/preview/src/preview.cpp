/*
 * Runs the preview command: parses the arguments, reads the whole printer data into memory, frames
 * it into PWG Raster streams and pages, then decodes each page with libcups and writes it as PNG.
 * A single page can go to standard output; otherwise pages go to staged page files that are
 * committed only after every page has been written. Framing checks the whole structure before any
 * page is decoded, so malformed data is refused before any page is written. Failures come back as
 * PreviewError, reported against the page file they name or else against the input; running out of
 * memory is reported as data too large.
 */
#include "preview.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <nlohmann/json.hpp>

#include "console.h"
#include "page_files.h"
#include "page_info.h"
#include "page_targets.h"
#include "png_writer.h"
#include "preview_error.h"
#include "preview_options.h"
#include "pwg_decoder.h"
#include "pwg_format.h"
#include "pwg_framing.h"

namespace {

using namespace plothost::preview;
namespace fs = std::filesystem;

std::string display_name(const fs::path& file, const char* standard_stream) {
    // The standard-stream path is shown with the caller's words (standard input or standard
    // output) rather than as a path.
    return file == plothost::kStandardStream ? standard_stream : file.string();
}

// The whole printer data. Reading stops early when the data does not begin
// like PWG Raster, so that an endless source of something else (a device
// of zeros) is refused at once by the framing.
std::vector<uint8_t> read_data(const fs::path& input) {
    const bool standard_input = input == plothost::kStandardStream;
    // Standard input is read in place and, unlike an opened file, is not closed afterwards.
    const int fd = standard_input ? STDIN_FILENO : ::open(input.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw PreviewError(std::string("cannot open the file (") + std::strerror(errno) + ")");
    std::vector<uint8_t> data;
    uint8_t block[65536];
    int failure = 0;
    for (;;) {
        const ssize_t count = ::read(fd, block, sizeof block);
        // A read interrupted by a signal is retried; without this the interruption would be
        // reported as a read failure.
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) {
            // A count of zero is end of file and leaves failure at 0; a negative count keeps errno
            // for the message thrown after the descriptor is closed.
            failure = count < 0 ? errno : 0;
            break;
        }
        data.insert(data.end(), block, block + count);
        // Checked after each block, so a source of zeros stops after its first 65536 bytes, and
        // frame_streams then refuses them at the synchronisation word.
        if (!begins_like_pwg_raster(data)) break;
    }
    if (!standard_input) ::close(fd);
    if (failure != 0) throw PreviewError(std::string("cannot read the file (") + std::strerror(failure) + ")");
    return data;
}

size_t count_pages(const std::vector<StreamFrame>& streams) {
    size_t pages = 0;
    for (const StreamFrame& stream : streams) pages += stream.pages.size();
    return pages;
}

// Decodes a page with libcups and writes it as PNG to the sink.
void write_page(PwgDecoder& decoder, const cups_page_header2_t& header, const PageFormat& format,
                const std::string& where, const PngWriter::Sink& sink, const fs::path& file_name) {
    // Framing read this header from the raw bytes; libcups must agree, or the row buffer below
    // would not match the rows libcups returns.
    if (header.cupsWidth != format.width || header.cupsHeight != format.height ||
        header.cupsBytesPerLine != format.width * format.channels)
        throw PreviewError(where + ": libcups read another page header than the data holds");
    PngWriter png(sink, file_name, format, header.HWResolution[0], header.HWResolution[1]);
    // Widened before multiplying; for example, 1000000 RGB pixels make a row of 3000000 bytes.
    std::vector<uint8_t> row(static_cast<size_t>(format.width) * format.channels);
    for (unsigned y = 0; y < format.height; ++y) {
        decoder.read_row(row, where + ", row " + std::to_string(y));
        png.write_row(row.data());
    }
    // Without finish the PNG lacks its end and is incomplete.
    png.finish();
}

// Writes every page; answers the --info text of each.
nlohmann::ordered_json write_pages(std::span<const uint8_t> data, const std::vector<StreamFrame>& streams,
                                   PageTargets& targets) {
    nlohmann::ordered_json info = nlohmann::ordered_json::array();
    for (size_t s = 0; s < streams.size(); ++s) {
        // Each decoder sees exactly one stream's bytes, begin to end, because libcups reads ahead
        // and would otherwise run into the next stream.
        PwgDecoder decoder(data.subspan(streams[s].begin, streams[s].end - streams[s].begin));
        for (size_t p = 0; p < streams[s].pages.size(); ++p) {
            const PageFormat& format = streams[s].pages[p];
            const std::string where = "stream " + std::to_string(s + 1) + ", page " + std::to_string(p + 1);
            cups_page_header2_t header;
            // Framing already counted this page, so false means libcups sees fewer pages than the
            // framing did.
            if (!decoder.next_page(header)) throw PreviewError(where + ": libcups could not read the page header");
            // Pages are numbered across all streams: after three pages in stream 1, stream 2's
            // first page gets index 3 and number 4.
            const size_t page = info.size();
            write_page(decoder, header, format, where, targets.open(page), targets.name(page));
            targets.close(page);
            info.push_back(page_info(header, format, s + 1, page + 1, targets.name(page)));
        }
    }
    return info;
}

nlohmann::ordered_json preview(const PreviewOptions& options, std::ostream& out) {
    const fs::path output = page_output(options.input, options.output);
    const std::vector<uint8_t> data = read_data(options.input);
    const std::vector<StreamFrame> streams = frame_streams(data);
    const size_t pages = count_pages(streams);
    // For example, data holding only a synchronisation word frames as one stream with no pages.
    if (pages == 0) throw PreviewError("the printer data holds no page");
    if (output == plothost::kStandardStream) {
        // Several pages cannot share standard output, so this is refused before anything is
        // written.
        if (pages != 1)
            throw PreviewError("the printer data holds " + std::to_string(pages) +
                               " pages: standard output takes one; name a PNG file with -o");
        StandardOutputPage target(out);
        return write_pages(data, streams, target);
    }
    const std::vector<fs::path> names = page_file_names(output, pages);
    check_page_files(names, options.input);
    StagedPageFiles targets(names);
    nlohmann::ordered_json info = write_pages(data, streams, targets);
    // Reached only when every page was written; an exception from write_pages skips the commit.
    targets.commit();
    return info;
}

}  // namespace

// Answers 0 on success, 1 on a reported failure, and report_usage_error's value for wrong usage.
int run_preview(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    PreviewOptions options;
    try {
        options = parse_preview_options(args);
    } catch (const UsageError& error) {
        return plothost::report_usage_error(err, error.what(), preview_usage());
    }
    if (options.help) {
        out << preview_help() << '\n';
        return 0;
    }
    // Worked out before the try so that both handlers can name the input.
    const std::string input = display_name(options.input, "standard input");
    try {
        const nlohmann::ordered_json info = preview(options, out);
        if (options.info) {
            // The replace handler makes invalid UTF-8 in header strings come out as replacement
            // characters instead of throwing.
            out << info.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
        } else if (options.output != plothost::kStandardStream) {
            for (const nlohmann::ordered_json& page : info) out << page["file"].get<std::string>() << '\n';
        }
        return 0;
    } catch (const PreviewError& error) {
        // An error without a file concerns the printer data and names the input; otherwise it
        // names the page file, or standard output.
        const std::string file = error.file().empty() ? input : display_name(error.file(), "standard output");
        plothost::report_file_error(err, file, error.what());
    } catch (const std::bad_alloc&) {
        // Most likely from holding the whole printer data in memory.
        plothost::report_file_error(err, input, "the printer data does not fit in memory");
    }
    return 1;
}
