/*
 * Builds and checks the PNG file names of a preview run. page_output picks the base name,
 * page_file_names numbers it for each page, and check_page_files throws PreviewError for the first
 * name that cannot be written. Filesystem queries use error codes, so a failed query answers false
 * instead of throwing.
 */
#include "page_files.h"

#include <string>
#include <system_error>

#include "console.h"
#include "preview_error.h"

namespace plothost::preview {

namespace fs = std::filesystem;

fs::path page_output(const fs::path& input, const std::optional<fs::path>& output) {
    if (output) return *output;
    std::error_code error;
    // An input that does not exist passes here and still gets a default name.
    if (!fs::is_regular_file(input, error) && fs::exists(input, error))
        throw PreviewError("is not a regular file: name the PNG file with -o");
    return fs::path(input).replace_extension(".png");
}

std::vector<fs::path> page_file_names(const fs::path& output, size_t pages) {
    if (pages == 1) return {output};
    std::vector<fs::path> names;
    for (size_t page = 1; page <= pages; ++page) {
        fs::path name = output;
        // plot.png over 3 pages gives plot-1.png, plot-2.png and plot-3.png.
        name.replace_filename(output.stem().string() + "-" + std::to_string(page) + output.extension().string());
        names.push_back(name);
    }
    return names;
}

void check_page_files(const std::vector<fs::path>& names, const fs::path& input) {
    for (const fs::path& name : names) {
        std::error_code error;
        const fs::path folder = name.has_parent_path() ? name.parent_path() : fs::path(".");
        if (!fs::is_directory(folder, error))
            throw PreviewError("cannot create the file: there is no folder " + folder.string(), name);
        const fs::file_status status = fs::status(name, error);
        if (fs::is_directory(status)) throw PreviewError("is a folder: name a PNG file with -o", name);
        if (fs::exists(status) && !fs::is_regular_file(status))
            throw PreviewError("is not a regular file: the preview writes only regular files", name);
        // equivalent() answers false when the page file does not exist yet.
        if (input != kStandardStream && fs::equivalent(name, input, error))
            throw PreviewError("would replace the printer data", name);
    }
}

}  // namespace plothost::preview
