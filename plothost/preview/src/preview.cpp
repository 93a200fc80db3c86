#include "preview.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>

#include "page_info.h"
#include "png_writer.h"
#include "preview_error.h"
#include "preview_options.h"
#include "pwg_decoder.h"
#include "pwg_format.h"
#include "pwg_framing.h"
#include "staged_files.h"

namespace {

using namespace plothost::preview;

std::vector<uint8_t> read_file(const std::filesystem::path& path) {
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    const std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "rb"));
    if (!file) throw PreviewError(std::string("cannot open the file: ") + std::strerror(errno));
    std::vector<uint8_t> data;
    uint8_t block[65536];
    for (size_t count; (count = std::fread(block, 1, sizeof block, file.get())) > 0;)
        data.insert(data.end(), block, block + count);
    if (std::ferror(file.get()))
        throw PreviewError(std::string("cannot read the file: ") + std::strerror(errno));
    return data;
}

size_t count_pages(const std::vector<StreamFrame>& streams) {
    size_t pages = 0;
    for (const StreamFrame& stream : streams) pages += stream.pages.size();
    return pages;
}

// Decodes a page with libcups and writes it to a staged PNG file.
void write_page(PwgDecoder& decoder, const cups_page_header2_t& header, const PageFormat& format,
                const std::string& where, StagedFiles& files,
                const std::filesystem::path& file_name) {
    if (header.cupsWidth != format.width || header.cupsHeight != format.height ||
        header.cupsBytesPerLine != format.width * format.channels)
        throw PreviewError(where + ": libcups read another page header than the data holds");
    {
        PngWriter png(files.open(file_name), format, header.HWResolution[0],
                      header.HWResolution[1]);
        std::vector<uint8_t> row(static_cast<size_t>(format.width) * format.channels);
        for (unsigned y = 0; y < format.height; ++y) {
            decoder.read_row(row, where + ", row " + std::to_string(y));
            png.write_row(row.data());
        }
        png.finish();
    }
    files.close_last();
}

// Writes every page; answers the --info text of each. A page file never
// replaces the printer data it comes from.
nlohmann::ordered_json write_pages(std::span<const uint8_t> data,
                                   const std::vector<StreamFrame>& streams,
                                   const std::filesystem::path& input,
                                   const std::filesystem::path& output, StagedFiles& files) {
    const std::vector<std::filesystem::path> names = page_file_names(output, count_pages(streams));
    for (const std::filesystem::path& name : names) {
        std::error_code not_there;
        if (std::filesystem::equivalent(name, input, not_there))
            throw PreviewError("the page file " + name.string() + " would replace the printer data");
    }
    nlohmann::ordered_json info = nlohmann::ordered_json::array();
    for (size_t s = 0; s < streams.size(); ++s) {
        PwgDecoder decoder(data.subspan(streams[s].begin, streams[s].end - streams[s].begin));
        for (size_t p = 0; p < streams[s].pages.size(); ++p) {
            const PageFormat& format = streams[s].pages[p];
            const std::string where =
                "stream " + std::to_string(s + 1) + ", page " + std::to_string(p + 1);
            cups_page_header2_t header;
            if (!decoder.next_page(header))
                throw PreviewError(where + ": libcups could not read the page header");
            const std::filesystem::path& name = names[info.size()];
            write_page(decoder, header, format, where, files, name);
            info.push_back(page_info(header, format, s + 1, info.size() + 1, name));
        }
    }
    return info;
}

}  // namespace

int run_preview(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    PreviewOptions options;
    try {
        options = parse_preview_options(args);
    } catch (const UsageError& error) {
        err << "preview: " << error.what() << '\n' << kPreviewUsage << '\n';
        return 2;
    }
    try {
        const std::vector<uint8_t> data = read_file(options.input);
        const std::vector<StreamFrame> streams = frame_streams(data);
        if (count_pages(streams) == 0) throw PreviewError("the printer data holds no page");
        StagedFiles files;
        const nlohmann::ordered_json info = write_pages(data, streams, options.input, options.output, files);
        files.commit();
        if (options.info) {
            out << info.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
                << '\n';
        } else {
            for (const nlohmann::ordered_json& page : info)
                out << page["file"].get<std::string>() << '\n';
        }
        return 0;
    } catch (const std::exception& error) {
        err << "preview: " << options.input.string() << ": " << error.what() << '\n';
        return 1;
    }
}
