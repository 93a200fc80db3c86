// A preview stopped by a signal leaves no temporary file behind and ends
// by that signal.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "preview.h"
#include "pwg_test_data.h"
#include "temp_folder.h"

namespace preview_test {
namespace {

namespace fs = std::filesystem;

// A name holding ".part-" marks a temporary file; the test waits for one to know that the child
// has begun writing the page.
bool holds_a_temporary_file(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".part-") != std::string::npos) return true;
    return false;
}

std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

TEST(PreviewInterrupted, RemovesItsTemporaryFilesAndEndsByTheSignal) {
    // Each signal gets its own folder and its own child, so a file left behind by one signal
    // cannot pass or fail the next.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        const TempFolder folder("preview_interrupt");
        // A page that takes seconds to decode.
        write_file(folder / "big.pwg", white_page_stream(20000, 40000, 360, 4000, 8000));
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        // The child leaves through _exit with run_preview's code, so it never returns into the
        // test body, where it would carry on the loop and run the folder's destructor.
        if (child == 0) {
            std::ostringstream out, err;
            _exit(run_preview({(folder / "big.pwg").string()}, out, err));
        }
        // Polling every 5 ms for up to 60 s makes the signal arrive while the page is being
        // decoded, not before or after.
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!holds_a_temporary_file(folder.path()) && std::chrono::steady_clock::now() < give_up)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_TRUE(holds_a_temporary_file(folder.path())) << "the page was never started";
        kill(child, signal);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // WIFSIGNALED holds only for a child ended by the signal itself, so a run that caught it
        // and returned a code fails here.
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), signal);
        EXPECT_EQ(names_in(folder.path()), std::set<std::string>{"big.pwg"});
    }
}

}  // namespace
}  // namespace preview_test
