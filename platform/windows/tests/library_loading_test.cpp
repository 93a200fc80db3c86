/*
 * Tests LoadLibraryW, FreeLibrary and GetProcAddress against a probe module that logs its start-up
 * and shut-down as text events. It checks that a load runs start-up and a free runs shut-down, and
 * that a refused start-up is undone. It also covers reference counts, separate copies, failures
 * with the text GetLastLoadFailureW gives for them, symbol lookup, bare names and the per-thread
 * last error. To produce each failure, several tests copy the module into a temporary folder, with
 * or without its strings library beside it, or patch the copy's bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "probe.h"
#include "test_modules.h"
#include "win32_ui.h"
#include "windows.h"

namespace {

using namespace win32_test;
using Events = std::vector<std::wstring>;

class LibraryLoading : public testing::Test {
protected:
    void SetUp() override {
        // The events and the init answer outlive a test, so each test starts with an empty log, a
        // start-up that accepts, and no recorded message boxes.
        probe_events().clear();
        probe_set_init_answer(TRUE);
        win32ui::clear_recorded();
    }

    template <typename Function>
    static Function* function(HMODULE module, const char* name) {
        // GetProcAddress answers null for a missing symbol, so the result is only callable for
        // names the probe exports.
        return reinterpret_cast<Function*>(GetProcAddress(module, name));
    }

    static Events start_up_events(const fs::path& module) {
        // The three events a successful load logs, in order; the init event carries the path the
        // module was loaded from.
        return {L"construct", L"init " + wide(module), L"text Probe module"};
    }
};

TEST_F(LibraryLoading, StartUpRunsOnLoadAndShutDownOnFree) {
    const HMODULE module = LoadLibraryW(wide(app_module()).c_str());
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(probe_events(), start_up_events(app_module()));
    // The strings library is loaded along with the module and goes with it on the last free.
    EXPECT_TRUE(is_loaded(strings_library()));
    EXPECT_EQ(function<HINSTANCE()>(module, "probe_app_instance")(), module);
    EXPECT_TRUE(function<BOOL()>(module, "probe_app_state_is_own")());

    probe_events().clear();
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_EQ(probe_events(), (Events{L"exit", L"destroy"}));
    EXPECT_FALSE(is_loaded(app_module()));
    EXPECT_FALSE(is_loaded(strings_library()));
}

TEST_F(LibraryLoading, RefusedStartUpIsUndoneAndAnswersNull) {
    probe_set_init_answer(FALSE);
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(LoadLibraryW(wide(app_module()).c_str()), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DLL_INIT_FAILED));
    Events expected = start_up_events(app_module());
    // A refused start-up still runs the exit and destroy steps, and both the module and its
    // strings library are unloaded again.
    expected.insert(expected.end(), {L"exit", L"destroy"});
    EXPECT_EQ(probe_events(), expected);
    EXPECT_FALSE(is_loaded(app_module()));
    EXPECT_FALSE(is_loaded(strings_library()));

    // Nothing of the refused load remains in the way of the next one.
    probe_set_init_answer(TRUE);
    probe_events().clear();
    const HMODULE module = LoadLibraryW(wide(app_module()).c_str());
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(probe_events(), start_up_events(app_module()));
    EXPECT_TRUE(FreeLibrary(module));
}

TEST_F(LibraryLoading, ModuleWithoutItsResourceLibraryShowsTheBoxAndStaysUnloaded) {
    const TempFolder folder;
    // Only the module is copied, not its strings library, so its start-up cannot find that
    // library, shows one error box and fails the load.
    const fs::path module = folder.copy(app_module());
    EXPECT_EQ(LoadLibraryW(wide(module).c_str()), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DLL_INIT_FAILED));
    ASSERT_EQ(win32ui::recorded_message_boxes().size(), 1u);
    const win32ui::RecordedMessageBox& box = win32ui::recorded_message_boxes()[0];
    EXPECT_EQ(box.text, L"DLL not found: TestStringsRes.dll");
    EXPECT_EQ(box.caption, L"ProbeApp");
    EXPECT_EQ(box.type, static_cast<UINT>(MB_OK | MB_ICONERROR));
    EXPECT_EQ(probe_events().back(), L"destroy");
    EXPECT_FALSE(is_loaded(module));
}

TEST_F(LibraryLoading, LoadingAgainCountsReferences) {
    const HMODULE first = LoadLibraryW(wide(app_module()).c_str());
    // Another spelling of the same file is the same module.
    const fs::path other_spelling = modules_folder() / "." / app_module().filename();
    const HMODULE second = LoadLibraryW(wide(other_spelling).c_str());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(second, first);
    // The second load runs no start-up and only adds a reference, so the first free below leaves
    // the module loaded with its three events unchanged.
    EXPECT_EQ(probe_events(), start_up_events(app_module()));

    EXPECT_TRUE(FreeLibrary(first));
    EXPECT_TRUE(is_loaded(app_module()));
    EXPECT_EQ(probe_events().size(), 3u);

    // The second free brings the count to zero: shut-down runs and the module is unloaded.
    EXPECT_TRUE(FreeLibrary(first));
    EXPECT_FALSE(is_loaded(app_module()));
    EXPECT_EQ(probe_events().back(), L"destroy");

    // The handle is stale now.
    EXPECT_FALSE(FreeLibrary(first));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(LibraryLoading, EachModuleHasItsOwnApplicationObject) {
    const TempFolder folder;
    const fs::path copy = folder.copy(app_module());
    // With its own strings library beside it, the copy is a different file and loads as a separate
    // module with its own instance and state.
    folder.copy(strings_library());
    const HMODULE original = LoadLibraryW(wide(app_module()).c_str());
    const HMODULE other = LoadLibraryW(wide(copy).c_str());
    ASSERT_NE(original, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(original, other);
    for (const HMODULE module : {original, other}) {
        EXPECT_EQ(function<HINSTANCE()>(module, "probe_app_instance")(), module);
        EXPECT_TRUE(function<BOOL()>(module, "probe_app_state_is_own")());
    }
    EXPECT_EQ(std::count(probe_events().begin(), probe_events().end(), L"construct"), 2);
    EXPECT_TRUE(FreeLibrary(other));
    EXPECT_TRUE(FreeLibrary(original));
}

TEST_F(LibraryLoading, FailedOpenAnswersNullWithAnError) {
    const TempFolder folder;
    const fs::path not_a_library = folder.path() / "notes.dll";
    // A file that exists but is not a library fails like a missing one, with the same error, and
    // so does an empty name; a null pointer is a parameter error instead.
    std::ofstream(not_a_library) << "not a library\n";
    const struct {
        std::wstring path;
        DWORD error;
    } cases[] = {
        {wide(modules_folder() / "Missing.dll"), ERROR_MOD_NOT_FOUND},
        {wide(not_a_library), ERROR_MOD_NOT_FOUND},
        {L"", ERROR_MOD_NOT_FOUND},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "path '" << c.path << "'");
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(LoadLibraryW(c.path.c_str()), nullptr);
        EXPECT_EQ(GetLastError(), c.error);
    }
    EXPECT_EQ(LoadLibraryW(nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

// A copy of the test module whose needed library `needed` is renamed to
// `renamed` (of the same length) in its dynamic string table, so that the
// loader looks for a library nobody has.
fs::path module_needing(const TempFolder& folder, const std::string& needed, const std::string& renamed) {
    // Matching the terminator too leaves longer names that merely begin with `needed` alone, and
    // equal lengths keep every other offset in the file in place.
    const fs::path copy = folder.copy(app_module());
    std::ifstream in(copy, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    in.close();
    const std::string name = needed + '\0';
    std::size_t found = bytes.find(name);
    // A module that does not name the library would make the copy a plain duplicate, so the test
    // flags it.
    EXPECT_NE(found, std::string::npos) << needed;
    // The search resumes at the replaced spot; the renamed bytes no longer match, so each
    // occurrence is replaced once and the loop ends.
    for (; found != std::string::npos; found = bytes.find(name, found))
        bytes.replace(found, name.size(), renamed + '\0');
    std::ofstream(copy, std::ios::binary | std::ios::trunc) << bytes;
    return copy;
}

TEST_F(LibraryLoading, AFailedLoadSaysWhyInTheLoadersWords) {
    const TempFolder folder;
    const fs::path not_a_library = folder.path() / "notes.dll";
    std::ofstream(not_a_library) << "not a library\n";
    const fs::path missing = modules_folder() / "Missing.dll";
    const fs::path unreachable = module_needing(folder, "libwin32_probe.so", "libwin32_prob3.so");
    // A reason is checked only for containing its parts, since the rest of the text is the system
    // loader's own wording.
    const struct {
        std::wstring path;
        DWORD error;
        std::vector<std::wstring> reason;  // parts of the text
    } cases[] = {
        {wide(missing), ERROR_MOD_NOT_FOUND, {wide(missing), L"No such file or directory"}},
        {wide(not_a_library), ERROR_MOD_NOT_FOUND, {wide(not_a_library)}},
        // The library the module needs, not the module, is what is missing.
        {wide(unreachable), ERROR_MOD_NOT_FOUND, {L"libwin32_prob3.so", L"No such file or directory"}},
        {L"", ERROR_MOD_NOT_FOUND, {L"an empty library name"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "path '" << c.path << "'");
        EXPECT_EQ(LoadLibraryW(c.path.c_str()), nullptr);
        EXPECT_EQ(GetLastError(), c.error);
        const std::wstring reason = GetLastLoadFailureW();
        for (const std::wstring& part : c.reason) EXPECT_NE(reason.find(part), std::wstring::npos) << reason;
    }

    probe_set_init_answer(FALSE);
    EXPECT_EQ(LoadLibraryW(wide(app_module()).c_str()), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DLL_INIT_FAILED));
    // A refused start-up has a fixed text of its own, and a successful load clears any earlier
    // reason to empty.
    EXPECT_EQ(std::wstring(GetLastLoadFailureW()), L"its entry point (DllMain) refused the load");

    probe_set_init_answer(TRUE);
    const HMODULE module = LoadLibraryW(wide(app_module()).c_str());
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(std::wstring(GetLastLoadFailureW()), L"");
    EXPECT_TRUE(FreeLibrary(module));
}

TEST_F(LibraryLoading, ProcAddressFindsOnlyTheModulesOwnSymbols) {
    const HMODULE module = LoadLibraryW(wide(app_module()).c_str());
    ASSERT_NE(module, nullptr);
    EXPECT_NE(GetProcAddress(module, "probe_app_instance"), nullptr);
    EXPECT_NE(GetProcAddress(module, "DllMain"), nullptr);
    // Defined by the C library the module depends on, not by the module.
    SetLastError(ERROR_SUCCESS);
    // malloc resolves in the module's dependencies, but lookup searches only the module's own
    // exports, so it is not found.
    EXPECT_EQ(GetProcAddress(module, "malloc"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    EXPECT_EQ(GetProcAddress(module, "NoSuchExport"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    EXPECT_TRUE(FreeLibrary(module));

    EXPECT_EQ(GetProcAddress(reinterpret_cast<HMODULE>(0x1234), "DllMain"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(LibraryLoading, ABareNameIsFoundInTheProgramsFolder) {
    // A copy of a library beside the test program, removed again at the end.
    struct Copy {
        // /proc/self/exe resolves to the test program, so the copy lands in its folder; the
        // destructor removes it even when an assertion ends the test early.
        fs::path path = fs::read_symlink("/proc/self/exe").parent_path() / "bare_name_probe.dll";
        Copy() { fs::copy_file(version_library(), path, fs::copy_options::overwrite_existing); }
        ~Copy() { fs::remove(path); }
    } copy;
    const HMODULE module = LoadLibraryW(L"bare_name_probe.dll");
    ASSERT_NE(module, nullptr) << GetLastLoadFailureW();
    std::wstring name(4096, L'\0');
    // GetModuleFileNameW answers the length copied, which trims the 4096-character buffer to the
    // name.
    name.resize(GetModuleFileNameW(module, name.data(), static_cast<DWORD>(name.size())));
    EXPECT_EQ(fs::path(name), copy.path);
    EXPECT_TRUE(FreeLibrary(module));

    // A bare name that is not there goes to the system loader, which fails.
    EXPECT_EQ(LoadLibraryW(L"no_such_library.dll"), nullptr);
}

TEST(LastError, IsKeptPerThread) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    DWORD seen_by_other_thread = 1;
    std::thread([&] {
        // A new thread starts with its own last error, ERROR_SUCCESS, and its change does not
        // reach the main thread.
        seen_by_other_thread = GetLastError();
        SetLastError(ERROR_INVALID_HANDLE);
    }).join();
    EXPECT_EQ(seen_by_other_thread, static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

}  // namespace
