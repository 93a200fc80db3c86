// The command line of `plothost preview`.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace plothost::preview {

struct PreviewOptions {
    std::filesystem::path input;
    std::filesystem::path output;  // OUT.png, defaulted from the input
    bool info = false;
};

// Wrong usage: the text says what was wrong.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr char kPreviewUsage[] = "usage: plothost preview PRINTERDATA [-o OUT.png] [--info]";

PreviewOptions parse_preview_options(const std::vector<std::string>& args);

// The PNG file of each page: OUT.png for one page, OUT-1.png, OUT-2.png ...
// for several.
std::vector<std::filesystem::path> page_file_names(const std::filesystem::path& output,
                                                   size_t pages);

}  // namespace plothost::preview
