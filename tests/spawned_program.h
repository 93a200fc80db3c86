// Runs a program as a shell would, with what run_installed does not give
// it: data on standard input, more environment, a working folder, and any
// program file (a copied installation's).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "run_program.h"

struct SpawnOptions {
    std::string input;                     // standard input
    std::vector<std::string> environment;  // "NAME=VALUE", added to the test's own
    std::filesystem::path folder;          // the working folder; empty: the test's
    // Run by an ordinary user: when the test runs as root, the program runs
    // as "nobody", so that file permissions apply to it.
    bool ordinary_user = false;
    // The largest file the program may write, in bytes (RLIMIT_FSIZE), as
    // on a file system that fills up; SIGXFSZ is ignored, so a write beyond
    // it fails with EFBIG. Negative: no limit.
    long long file_size_limit = -1;

    static SpawnOptions in_environment(std::string variable) {
        SpawnOptions options;
        options.environment.push_back(std::move(variable));
        return options;
    }
    static SpawnOptions as_ordinary_user() {
        SpawnOptions options;
        options.ordinary_user = true;
        return options;
    }
    static SpawnOptions in_folder(std::filesystem::path folder, std::string input = {}) {
        SpawnOptions options;
        options.folder = std::move(folder);
        options.input = std::move(input);
        return options;
    }
};

ProgramResult run_program(const std::filesystem::path& program, const std::vector<std::string>& args,
                          const SpawnOptions& options = {});

class TempFolder;

// A program started as run_program starts it, running beside the test until
// wait(); stopped by its process id (SIGKILL) when it is not waited for.
class SpawnedProgram {
public:
    SpawnedProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                   const SpawnOptions& options = {});
    ~SpawnedProgram();
    SpawnedProgram(const SpawnedProgram&) = delete;
    SpawnedProgram& operator=(const SpawnedProgram&) = delete;

    // Waits for the program to end; what run_program answers.
    ProgramResult wait();

private:
    std::unique_ptr<TempFolder> m_streams;
    int m_pid = -1;
};
