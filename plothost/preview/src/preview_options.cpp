/*
 * Builds the preview command's usage and help texts and parses its arguments into PreviewOptions,
 * throwing UsageError for any wrong use. Help ends parsing at once. Otherwise the arguments are
 * read in one pass, then the combinations involving standard input or output are checked.
 */
#include "preview_options.h"

#include "console.h"
#include "pwg_format.h"

namespace plothost::preview {

std::string preview_usage() {
    return "usage: " + program_name() + " preview PRINTERDATA [-o OUT.png] [--info]";
}

// The limits in the text come from the pwg_format constants, so the help text follows them.
std::string preview_help() {
    return preview_usage() + "\n"
           "Decodes printer data (PWG Raster; one stream or several in a row, as copies are\n"
           "sent) into one PNG file per page, and prints the names of the files written.\n"
           "  PRINTERDATA  the printer data; - reads standard input\n"
           "  -o OUT.png   the PNG file of a single page; several pages go to OUT-1.png,\n"
           "               OUT-2.png ...; - writes a single page to standard output.\n"
           "               Default: PRINTERDATA with the extension .png (a file that is not\n"
           "               a regular file, such as standard input, needs -o)\n"
           "  --info       print each page's header as JSON instead of the file names; the\n"
           "               pages are written all the same\n"
           "  -h, --help   show this help\n"
           "Pages of up to " + std::to_string(kMaxPageSide) + " pixels a side and " +
           std::to_string(kMaxPagePixels) + " pixels in all are read,\nat 1 to " +
           std::to_string(kMaxResolution) + " dpi.\n"
           "Existing files are replaced only when every page has been decoded.";
}

PreviewOptions parse_preview_options(const std::vector<std::string>& args) {
    PreviewOptions options;
    std::optional<std::filesystem::path> input;
    bool only_files = false;  // after "--"
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" is not an option and names a standard stream; after "--", every argument is a
        // file name even when it begins with '-'.
        const bool option = !only_files && arg.size() > 1 && arg[0] == '-';
        // Returns at once, so "--help --bogus" shows help, while "--bogus --help" fails on the
        // unknown option first.
        if (option && (arg == "--help" || arg == "-h")) {
            options.help = true;
            return options;
        } else if (option && arg == "--") {
            only_files = true;
        } else if (option && arg == "--info") {
            options.info = true;
        } else if (option && arg == "-o") {
            if (options.output) throw UsageError("-o given twice");
            // The next argument is taken whatever it begins with, so "-o -" means standard output;
            // -o as the last argument or with an empty name is refused.
            if (i + 1 == args.size() || args[i + 1].empty()) throw UsageError("-o needs a file name");
            options.output = args[++i];
        } else if (option) {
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
    // Standard input has no name from which to derive OUT.png, so -o must be given.
    if (options.input == kStandardStream && !options.output)
        throw UsageError("printer data from standard input needs -o OUT.png (or -o - for standard output)");
    if (options.info && options.output == kStandardStream)
        throw UsageError("--info and -o - would both write to standard output");
    return options;
}

}  // namespace plothost::preview
