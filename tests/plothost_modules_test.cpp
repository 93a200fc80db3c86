// Driver modules wherever they lie, and every reason a module cannot serve
// said in words a user can act on: a copied deliverable loads from any
// folder with both hosts; a bad entry, a missing file or library, a
// language the module lacks or a path too long for the driver is named.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "installation.h"
#include "installation_copies.h"
#include "run_program.h"
#include "spawned_program.h"
#include "temp_folder.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The line of `drivers` output that names the file.
std::string line_of(const std::string& out, const std::string& file) {
    // Only the first occurrence of `file` counts. A missing name gives a marker text, so a failing
    // EXPECT_EQ shows what was looked for.
    const std::size_t start = out.find(file);
    if (start == std::string::npos) return "(no line for " + file + ")";
    // The line starts after the newline before the match, or at 0. With out "a.vdi  loads\nb.vdi
    // x\n" and file "b.vdi", the match is at 13 and the newline at 12. The next newline is at 21,
    // so the result is substr(13, 8) = "b.vdi  x".
    const std::size_t line = out.rfind('\n', start) == std::string::npos ? 0 : out.rfind('\n', start) + 1;
    return out.substr(line, out.find('\n', start) - line);
}

class ModulesAnywhere : public ::testing::TestWithParam<Deliverable> {};

TEST_P(ModulesAnywhere, ACopiedDeliverableLoadsFromAFolderOfItsOwn) {
    const Deliverable& deliverable = GetParam();
    // The folder name contains a space, so paths with spaces are exercised too.
    const TempFolder folder("other drivers");
    const fs::path module = copy_deliverable(deliverable, folder.path());

    const ProgramResult drivers = run_installed(deliverable.host, {"drivers", folder.path().string()});
    EXPECT_EQ(drivers.status, 0) << drivers.out << drivers.err;
    EXPECT_EQ(line_of(drivers.out, deliverable.name + ".vdi"),
              deliverable.name + ".vdi  interface " + (deliverable.host == "plothost" ? "11" : "10") +
                  "  language en  loads");

    const ProgramResult describe = run_installed(deliverable.host, {"describe", "--driver", module.string(), "--json"});
    ASSERT_EQ(describe.status, 0) << describe.err;
    // The path the module was loaded from must be the copy's, not the installed module's.
    EXPECT_EQ(json::parse(describe.out)["meta"]["driver_path"], module.string());
}

INSTANTIATE_TEST_SUITE_P(BothHosts, ModulesAnywhere, ::testing::Values(kEnglish11, kEnglish10),
                         [](const auto& info) { return info.param.host; });

TEST(ModulesAnywhere, AModuleWhoseHostLibraryIsOutOfReachNamesIt) {
    // An installation without the imaging library, which the host program
    // does not need but every module does.
    const TempFolder root("plothost_installation");
    link_installation(root.path());
    // With the library gone from this installation's lib folder, the host still runs but the
    // module copied below cannot resolve it.
    fs::remove(root / "lib" / "libpximaging.so");
    const fs::path module = copy_deliverable(kEnglish11, root / "drivers");

    // Without a folder argument, drivers looks in this installation's own drivers folder, where
    // the copy lies.
    const ProgramResult drivers = run_program(root / "bin" / "plothost", {"drivers"});
    EXPECT_EQ(drivers.status, 1);
    const std::string line = line_of(drivers.out, kEnglish11.name + ".vdi");
    EXPECT_NE(line.find("cannot be loaded (error 126: libpximaging.so: cannot open shared object file"),
              std::string::npos)
        << line;

    const ProgramResult describe = run_program(root / "bin" / "plothost", {"describe"});
    EXPECT_EQ(describe.status, 1);
    // describe reports the same loader error with the module's path and "does not load" before it.
    EXPECT_NE(describe.err.find("plothost: " + module.string() + ": does not load: cannot be loaded (error 126: "
                                "libpximaging.so: cannot open shared object file"),
              std::string::npos)
        << describe.err;
}

TEST(DriverFolders, EveryEntryIsListedAndABadOneIsReportedOnItsLine) {
    const TempFolder folder("plothost_drivers");
    const fs::path drivers = folder / "pilotes é";
    copy_deliverable(kEnglish11, drivers / "téléchargés");
    // A deliverable reached through a folder link, and a link to itself.
    copy_deliverable(kItalian11, folder / "elsewhere");
    fs::create_directory_symlink(folder / "elsewhere", drivers / "linked");
    // A link that points to itself, so resolving it fails with too many levels of symbolic links.
    fs::create_symlink(drivers / "loop", drivers / "loop");

    // Both a UTF-8 locale and the plain C locale must list the accented folder names and give the
    // same lines.
    for (const char* locale : {"LC_ALL=C.UTF-8", "LC_ALL=C"}) {
        SCOPED_TRACE(locale);
        const ProgramResult result = run_program(installation() / "bin" / "plothost", {"drivers", drivers.string()},
                                                 SpawnOptions::in_environment(locale));
        // The listing goes on past the bad entry, but the exit status is 1.
        EXPECT_EQ(result.status, 1) << result.err;
        EXPECT_EQ(line_of(result.out, "loop"), "loop  cannot be read (Too many levels of symbolic links)");
        EXPECT_EQ(line_of(result.out, kEnglish11.name), kEnglish11.name + ".vdi  interface 11  language en  loads");
        EXPECT_EQ(line_of(result.out, kItalian11.name), kItalian11.name + ".vdi  interface 11  language it  loads");
    }
}

TEST(DriverFolders, AFolderTheUserCannotReadIsReportedOnItsLine) {
    const TempFolder folder("plothost_drivers");
    copy_deliverable(kEnglish11, folder.path());
    fs::create_directory(folder / "locked");
    // The test folder stays readable and enterable by everyone, so only "locked" is out of reach
    // for the user running plothost.
    fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(folder / "locked", fs::perms::none);
    const ProgramResult result = run_program(installation() / "bin" / "plothost", {"drivers", folder.path().string()},
                                             SpawnOptions::as_ordinary_user());
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_EQ(line_of(result.out, "locked"), "locked  cannot be read (Permission denied)");
    EXPECT_EQ(line_of(result.out, kEnglish11.name), kEnglish11.name + ".vdi  interface 11  language en  loads");
}

TEST(DriverFolders, AnInstallationWhosePathIsNotAsciiServes) {
    const TempFolder folder("plothost_installation");
    const fs::path root = folder / "instalación";
    link_installation(root);
    copy_deliverable(kEnglish11, root / "drivers");
    for (const char* locale : {"LC_ALL=C.UTF-8", "LC_ALL=C"}) {
        SCOPED_TRACE(locale);
        const ProgramResult drivers =
            run_program(root / "bin" / "plothost", {"drivers"}, SpawnOptions::in_environment(locale));
        EXPECT_EQ(drivers.status, 0) << drivers.out << drivers.err;
        const ProgramResult describe =
            run_program(root / "bin" / "plothost", {"describe", "--json"}, SpawnOptions::in_environment(locale));
        ASSERT_EQ(describe.status, 0) << describe.err;
        EXPECT_EQ(json::parse(describe.out)["meta"]["driver_path"],
                  (root / "drivers" / kEnglish11.name / (kEnglish11.name + ".vdi")).string());
    }
}

TEST(ModuleProblems, DriversSaysWhyALoadedModuleCannotServe) {
    const TempFolder folder("plothost_drivers");
    // A module without its model description.
    const fs::path module = copy_deliverable(kEnglish11, folder.path());
    const fs::path description = model_description_of(module, kEnglish11);
    fs::remove(description);
    // A host library renamed as a module: it loads, but is no driver.
    fs::create_directories(folder / "renamed");
    // A host library under a module's name loads, but it lacks the factory entry point that every
    // driver exports.
    fs::copy_file(installation() / "lib" / "libplotcfg11.so", folder / "renamed" / "renamed.vdi");

    const ProgramResult result = run_installed("plothost", {"drivers", folder.path().string()});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(line_of(result.out, kEnglish11.name),
              kEnglish11.name + ".vdi  interface 11  language en  loads, but its model description cannot be used: " +
                  description.string() + ": No such file or directory");
    EXPECT_NE(line_of(result.out, "renamed.vdi")
                  .find("is not a driver module: it exports no VT_RASTER_Plotter_Class_Factory"),
              std::string::npos)
        << result.out;
}

TEST(ModuleProblems, DescribeAddsThePathItTriedToTheDriversOwnError) {
    const TempFolder folder("plothost_describe");
    const fs::path module = copy_deliverable(kEnglish11, folder.path());
    const fs::path description = model_description_of(module, kEnglish11);

    fs::remove(description);
    const ProgramResult missing = run_installed("plothost", {"describe", "--driver", module.string()});
    EXPECT_EQ(missing.status, 1);
    // The driver's own error stays as it is; the host adds the path and the reason.
    EXPECT_NE(missing.err.find("plothost: error 103: INTERNAL ERROR - Driver initialization failure\n"),
              std::string::npos);
    // The host adds the driver's detail line, then its own line with the missing path and the
    // system's reason.
    EXPECT_NE(missing.err.find("  detail:   DRC File\n"), std::string::npos) << missing.err;
    EXPECT_NE(missing.err.find("plothost: " + description.string() + ": No such file or directory\n"),
              std::string::npos)
        << missing.err;

    // An empty description exists but declares no model, which gives a different message from a
    // missing file.
    std::ofstream(description).close();
    const ProgramResult empty = run_installed("plothost", {"describe", "--driver", module.string()});
    EXPECT_EQ(empty.status, 1);
    EXPECT_NE(empty.err.find("plothost: " + description.string() +
                             ": names no model (no node in a node \"DPIA_directory\")\n"),
              std::string::npos)
        << empty.err;
}

TEST(ModuleProblems, AResourceLibraryThatCannotBeLoadedIsNamedBesideTheDriversBox) {
    const TempFolder folder("plothost_drivers");
    const fs::path module = copy_deliverable(kEnglish11, folder.path());
    const fs::path library = module.parent_path() / "en" / (kEnglish11.name + "Res.dll");
    // The resource library is replaced by plain text, so the loader finds the file but cannot load
    // it.
    std::ofstream(library, std::ios::trunc) << "not a library";
    const ProgramResult result = run_installed("plothost", {"drivers", folder.path().string()});
    EXPECT_EQ(result.status, 1);
    const std::string line = line_of(result.out, kEnglish11.name);
    // The driver's own box, then the file and the loader's reason.
    EXPECT_NE(line.find("  does not load: DLL not found: Varno_qm305164_en13_32_11Res.dll (" + library.string() + ": "),
              std::string::npos)
        << line;
    // The library's path must appear once in the line: the first and last match positions are
    // equal.
    EXPECT_EQ(line.find(library.string()), line.rfind(library.string())) << line;
}

TEST(ModuleProblems, AModuleIsNamedByPathOrByDeliverableAndAMissingOneSaysSo) {
    const fs::path folder = installed_module(kEnglish11).parent_path();
    for (const std::string& name : {kEnglish11.name + ".vdi", kEnglish11.name}) {
        SCOPED_TRACE(name);
        const ProgramResult result = run_program(installation() / "bin" / "plothost",
                                                 {"describe", "--driver", name, "--json"},
                                                 SpawnOptions::in_folder(folder));
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(json::parse(result.out)["meta"]["driver_path"], installed_module(kEnglish11).string());
    }
    const ProgramResult missing = run_installed("plothost", {"describe", "--driver", "/no/such/module.vdi"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "plothost: /no/such/module.vdi: no such file\n");
}

TEST(ModuleLanguages, ALanguageTheModuleIsNotInstalledForIsRefusedClearly) {
    const struct {
        std::string host;
        fs::path module;
        std::string language;
        std::string reason;
    } cases[] = {
        {"plothost", installed_module(kEnglish11), "it", "not installed for the language \"it\" (installed: en)"},
        {"plothost", installed_module(kEnglish11), "fr", "unknown language \"fr\" (en, it, sp)"},
        {"plothost10", installed_module(kEnglish10), "it", "not installed for the language \"it\" (installed: en)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host + " " + c.language);
        const ProgramResult result =
            run_installed(c.host, {"describe", "--driver", c.module.string(), "--language", c.language});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, c.host + ": " + c.module.string() + ": " + c.reason + "\n");
        EXPECT_EQ(result.out, "");
    }
    // The installed language, en, must still work for both hosts.
    for (const auto& [host, module] : {std::pair{std::string("plothost"), installed_module(kEnglish11)},
                                       std::pair{std::string("plothost10"), installed_module(kEnglish10)}}) {
        const ProgramResult result = run_installed(host, {"describe", "--driver", module.string(), "--language", "en"});
        EXPECT_EQ(result.status, 0) << host << ": " << result.err;
    }
}

TEST(ModulePaths, APathTooLongForTheDriverIsSaidToBe) {
    const TempFolder folder("plothost_long");
    const std::size_t base = folder.path().string().size();
    // The driver reads its path into 260 characters (259 and a terminator).
    for (const std::size_t length : {std::size_t{255}, std::size_t{270}}) {
        SCOPED_TRACE(length);
        // The module lands at folder/padding/name/name.vdi. That is the base, three separators,
        // the name twice and ".vdi", so it adds 2*(name+1)+5 characters. With the 25-character
        // name of this deliverable that is 57, so a 30-character base leaves 168 'd's for the 255
        // case. The ASSERT checks the total.
        const std::size_t padding = length - base - 2 * (kEnglish11.name.size() + 1) - 5;
        const fs::path drivers = folder / std::string(padding, 'd');
        const fs::path module = copy_deliverable(kEnglish11, drivers);
        ASSERT_EQ(module.string().size(), length);
        const ProgramResult result = run_installed("plothost", {"drivers", drivers.string()});
        const ProgramResult describe = run_installed("plothost", {"describe", "--driver", module.string()});
        if (length < 260) {
            EXPECT_EQ(result.status, 0) << result.out;
            EXPECT_EQ(describe.status, 0) << describe.err;
        } else {
            // The folder length counts its trailing separator, hence the +1. The 270 in the
            // message matches the only length that reaches this branch.
            const std::string reason = "the path is too long for the driver (270 characters, its folder " +
                                       std::to_string(module.parent_path().string().size() + 1) +
                                       "; the driver takes at most 259 and a folder of at most 255)";
            EXPECT_EQ(result.status, 1);
            EXPECT_EQ(line_of(result.out, kEnglish11.name),
                      kEnglish11.name + ".vdi  interface 11  language en  " + reason);
            EXPECT_EQ(describe.err, "plothost: " + module.string() + ": " + reason + "\n");
        }
        // Each length's copy is removed before the next one is made.
        fs::remove_all(drivers);
    }
}

}  // namespace
