#include "preview_options.h"

namespace plothost::preview {

PreviewOptions parse_preview_options(const std::vector<std::string>& args) {
    PreviewOptions options;
    std::optional<std::filesystem::path> input;
    std::optional<std::filesystem::path> output;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--info") {
            options.info = true;
        } else if (arg == "-o") {
            if (output) throw UsageError("-o given twice");
            if (i + 1 == args.size() || args[i + 1].empty())
                throw UsageError("-o needs a file name");
            output = args[++i];
        } else if (arg.size() > 1 && arg[0] == '-') {
            throw UsageError("unknown option " + arg);
        } else if (input) {
            throw UsageError("more than one PRINTERDATA file: " + input->string() + ", " + arg);
        } else if (arg.empty()) {
            throw UsageError("empty PRINTERDATA file name");
        } else {
            input = arg;
        }
    }
    if (!input) throw UsageError("no PRINTERDATA file");
    options.input = *input;
    options.output = output ? *output : std::filesystem::path(*input).replace_extension(".png");
    return options;
}

std::vector<std::filesystem::path> page_file_names(const std::filesystem::path& output,
                                                   size_t pages) {
    if (pages == 1) return {output};
    std::vector<std::filesystem::path> names;
    for (size_t page = 1; page <= pages; ++page) {
        std::filesystem::path name = output;
        name.replace_filename(output.stem().string() + "-" + std::to_string(page) +
                              output.extension().string());
        names.push_back(name);
    }
    return names;
}

}  // namespace plothost::preview
