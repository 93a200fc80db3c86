#include "spawned_program.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "temp_folder.h"

namespace fs = std::filesystem;

namespace {

// The user and group "nobody".
constexpr uid_t kNobody = 65534;

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// In the child: the standard streams from and to the files, then the program.
[[noreturn]] void exec_program(const fs::path& program, const std::vector<std::string>& args,
                               const SpawnOptions& options, const TempFolder& streams) {
    const fs::path files[] = {streams / "in", streams / "out", streams / "err"};
    const int flags[] = {O_RDONLY, O_WRONLY | O_TRUNC, O_WRONLY | O_TRUNC};
    for (int fd = 0; fd < 3; ++fd) {
        const int opened = ::open(files[fd].c_str(), flags[fd]);
        if (opened < 0 || dup2(opened, fd) < 0) _exit(127);
        ::close(opened);
    }
    if (!options.folder.empty() && chdir(options.folder.c_str()) != 0) _exit(127);
    if (options.ordinary_user && geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
        _exit(127);
    for (const std::string& variable : options.environment) putenv(const_cast<char*>(variable.c_str()));
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
}

}  // namespace

ProgramResult run_program(const fs::path& program, const std::vector<std::string>& args, const SpawnOptions& options) {
    const TempFolder streams("plothost_spawn");
    streams.write("in", options.input);
    streams.write("out", "");
    streams.write("err", "");
    const pid_t child = fork();
    if (child == 0) exec_program(program, args, options, streams);
    int status = 0;
    ProgramResult result;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) result.status = WEXITSTATUS(status);
    result.out = slurp(streams / "out");
    result.err = slurp(streams / "err");
    return result;
}
