// The command line of `plothost preview`.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace plothost::preview {

struct PreviewOptions {
    std::filesystem::path input;                  // "-": standard input
    std::optional<std::filesystem::path> output;  // OUT.png as given; "-": standard output
    bool info = false;
    bool help = false;  // --help: nothing else is done
};

// Wrong usage: the text says what was wrong.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The usage line and the help text, with the program's name.
std::string preview_usage();
std::string preview_help();

PreviewOptions parse_preview_options(const std::vector<std::string>& args);

}  // namespace plothost::preview
