/*
 * Runs an installed program through the shell. Each word is put in single quotes, and standard
 * output and error are redirected into two files of a temporary folder. Both files are read back
 * before the folder is removed on return.
 */
#include "run_program.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string_view>
#include <sys/wait.h>

#include "temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Appends `before` and then the text in single quotes for the shell. Built by
// appending: GCC 12 at -O3 reports a false -Wrestrict inside
// "literal" + std::string.
void append_quoted(std::string& command, std::string_view before, const std::string& text) {
    command += before;
    command += '\'';
    // A single quote cannot appear inside single quotes, so each one closes the quoting, adds an
    // escaped quote and reopens it: it's becomes 'it'\''s'.
    for (char c : text) {
        if (c == '\'')
            command += "'\\''";
        else
            command += c;
    }
    command += '\'';
}

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

ProgramResult run_installed(const std::string& program, const std::vector<std::string>& args) {
    const TempFolder captured("plothost_run");
    std::string command;
    append_quoted(command, "", (installation() / "bin" / program).string());
    for (const std::string& arg : args) append_quoted(command, " ", arg);
    append_quoted(command, " >", (captured / "out").string());
    append_quoted(command, " 2>", (captured / "err").string());
    const int raw = std::system(command.c_str());
    ProgramResult result;
    // A program ended by a signal has no exit code, so it reports -1.
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = slurp(captured / "out");
    result.err = slurp(captured / "err");
    return result;
}
