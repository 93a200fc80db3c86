#include "run_program.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

ProgramResult run_installed(const std::string& program, const std::vector<std::string>& args) {
    static int counter = 0;
    const fs::path base = fs::temp_directory_path() / ("plothost_run_" + std::to_string(getpid()) + "_" +
                                                       std::to_string(++counter));
    std::string command = quoted((installation() / "bin" / program).string());
    for (const std::string& arg : args) command += " " + quoted(arg);
    command += " >" + quoted(base.string() + ".out") + " 2>" + quoted(base.string() + ".err");
    const int raw = std::system(command.c_str());
    ProgramResult result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = slurp(base.string() + ".out");
    result.err = slurp(base.string() + ".err");
    fs::remove(base.string() + ".out");
    fs::remove(base.string() + ".err");
    return result;
}
