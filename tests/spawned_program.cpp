/*
 * Starts a program with fork and execv, with its standard input, output and error bound to files
 * in a temporary folder that SpawnedProgram owns. The constructor writes the input file and
 * empties both output files before forking. The child applies the SpawnOptions and replaces itself
 * with the program, and any failed step ends it with status 127. wait reaps the child and reads
 * the two output files, while the destructor kills and reaps a child that was never waited for.
 * run_program is a spawn followed at once by wait.
 */
#include "spawned_program.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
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
    // The file at index fd becomes descriptor fd (in to 0, out to 1, err to 2), and the descriptor
    // from open is then closed because dup2 already made fd refer to the same file.
    for (int fd = 0; fd < 3; ++fd) {
        const int opened = ::open(files[fd].c_str(), flags[fd]);
        if (opened < 0 || dup2(opened, fd) < 0) _exit(127);
        ::close(opened);
    }
    if (!options.folder.empty() && chdir(options.folder.c_str()) != 0) _exit(127);
    // Groups are dropped before setgid, and setgid comes before setuid, because once the user id
    // is nobody the process can no longer change its groups.
    if (options.ordinary_user && geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
        _exit(127);
    if (options.file_size_limit >= 0) {
        const auto bytes = static_cast<rlim_t>(options.file_size_limit);
        const rlimit limit{bytes, bytes};
        if (signal(SIGXFSZ, SIG_IGN) == SIG_ERR || setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
    }
    // putenv keeps the given pointer rather than a copy, and the strings in options outlive the
    // call up to execv.
    for (const std::string& variable : options.environment) putenv(const_cast<char*>(variable.c_str()));
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
}

}  // namespace

ProgramResult run_program(const fs::path& program, const std::vector<std::string>& args, const SpawnOptions& options) {
    SpawnedProgram spawned(program, args, options);
    return spawned.wait();
}

SpawnedProgram::SpawnedProgram(const fs::path& program, const std::vector<std::string>& args,
                               const SpawnOptions& options)
    : m_streams(std::make_unique<TempFolder>("plothost_spawn")) {
    m_streams->write("in", options.input);
    m_streams->write("out", "");
    m_streams->write("err", "");
    // fork answers 0 in the child, which never returns from exec_program, and -1 when no child was
    // made, which wait then reports as status -1.
    m_pid = fork();
    if (m_pid == 0) exec_program(program, args, options, *m_streams);
}

SpawnedProgram::~SpawnedProgram() {
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGKILL);
    ::waitpid(m_pid, nullptr, 0);
}

ProgramResult SpawnedProgram::wait() {
    ProgramResult result;
    int status = 0;
    if (m_pid > 0 && waitpid(m_pid, &status, 0) == m_pid && WIFEXITED(status)) result.status = WEXITSTATUS(status);
    // Resetting the id keeps the destructor from killing or waiting on a child that has already
    // been reaped.
    m_pid = -1;
    result.out = slurp(*m_streams / "out");
    result.err = slurp(*m_streams / "err");
    return result;
}
