// plothost and plothost10 as a user runs them on the installation.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "run_program.h"
#include "temp_folder.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// One shipped driver module: `name` is both its folder under the installation's drivers folder and
// its file's stem, and `host` is the program expected to load it.
struct Deliverable {
    std::string name;
    std::string host;
    std::string folder;  // of the resource library and model description, relative to the module's
};

// GoogleTest calls this overload to print a parameter, so a failing parameterised test shows only
// the deliverable's name instead of a byte dump of the struct.
void PrintTo(const Deliverable& deliverable, std::ostream* out) { *out << deliverable.name; }

// Five deliverables: the three 13_32_11 modules belong to plothost and keep a language folder,
// while the two 11_32_10 modules belong to plothost10 and keep none. Names are spelled with the
// casing the installed folders have.
const std::vector<Deliverable> kDeliverables{
    {"varno_qm305164_en13_32_11", "plothost", "en"}, {"varno_QM305164_it13_32_11", "plothost", "it"},
    {"varno_QM305164_sp13_32_11", "plothost", "sp"}, {"varno_qm305164_en11_32_10", "plothost10", ""},
    {"varno_QM305164_it11_32_10", "plothost10", ""},
};

// Builds installation/drivers/<name>/<name>.vdi, so the folder and the file must share the
// deliverable's name exactly.
fs::path module_of(const Deliverable& deliverable) {
    return installation() / "drivers" / deliverable.name / (deliverable.name + ".vdi");
}

// Both hosts list every installed module, and each must accept only its own generation while
// naming the right host for the others.
TEST(PlothostDrivers, EachHostLoadsItsOwnGenerationAndNamesTheOther) {
    for (const std::string host : {"plothost", "plothost10"}) {
        const ProgramResult result = run_installed(host, {"drivers"});
        EXPECT_EQ(result.status, 0) << host << "\n" << result.out << result.err;
        for (const Deliverable& d : kDeliverables) {
            // The first occurrence of the module's file name marks the start of its line in the
            // listing.
            const auto line_start = result.out.find(d.name + ".vdi");
            ASSERT_NE(line_start, std::string::npos) << d.name;
            // When no newline follows, find returns npos and substr keeps the rest of the output.
            const std::string line = result.out.substr(line_start, result.out.find('\n', line_start) - line_start);
            // The language is the one in the deliverable's name ("..._en13_32_11").
            const std::string language = d.name.substr(d.name.find("305164_") + 7, 2);
            // For "varno_qm305164_en13_32_11" under plothost the line must read "  language en
            // loads"; under plothost10 it must say plothost loads it.
            if (d.host == host)
                EXPECT_NE(line.find("  language " + language + "  loads"), std::string::npos) << line;
            else
                EXPECT_NE(line.find("not loaded by this host (" + d.host + " loads it)"), std::string::npos) << line;
        }
    }
}

TEST(PlothostDrivers, AModuleWithoutResourceLibraryIsReportedWithTheMessageBoxText) {
    // The module alone, finding the host libraries through ../../lib from its folder.
    TempFolder folder;
    const fs::path drivers = folder.path() / "drivers";
    fs::create_directories(drivers / "varno_qm305164_en13_32_11");
    fs::copy_file(module_of(kDeliverables[0]), drivers / "varno_qm305164_en13_32_11" / "varno_qm305164_en13_32_11.vdi");
    // The module sits in drivers/<name>/, so ../../lib resolves to folder/lib. Without this link
    // the failure would concern the host libraries rather than the missing resource library.
    fs::create_directory_symlink(installation() / "lib", folder.path() / "lib");

    // Passing the folder makes the check list this temporary drivers tree instead of the
    // installation's.
    const ProgramResult result = run_installed("plothost", {"drivers", drivers.string()});
    EXPECT_EQ(result.status, 1);
    // The expected text is the one a message box would show, and it names the resource library the
    // module looks for.
    EXPECT_NE(result.out.find("DLL not found: Varno_qm305164_en13_32_11Res.dll"), std::string::npos) << result.out;
}

TEST(PlothostDrivers, AFileThatIsNoDriverModuleFailsTheCheck) {
    TempFolder folder;
    fs::create_directories(folder.path() / "drivers" / "broken");
    // A file with the module extension but plain text contents, so loading it as a shared library
    // fails.
    std::ofstream(folder.path() / "drivers" / "broken" / "broken.vdi") << "not a shared library";
    const ProgramResult result = run_installed("plothost", {"drivers", (folder.path() / "drivers").string()});
    EXPECT_EQ(result.status, 1);
    // An unreadable module shows "?" for its interface and still makes the whole check exit with
    // 1.
    EXPECT_NE(result.out.find("broken.vdi  interface ?  not a driver module of any Vexel host"), std::string::npos)
        << result.out;
}

class PlothostDescribe : public ::testing::TestWithParam<Deliverable> {};

// Runs under each deliverable's own host, so a module of the other generation is never described
// here.
TEST_P(PlothostDescribe, DescribesTheDeliverableAsJson) {
    const ProgramResult result =
        run_installed(GetParam().host, {"describe", "--driver", module_of(GetParam()).string(), "--json"});
    ASSERT_EQ(result.status, 0) << result.err;
    // json::parse throws on output that is not JSON, and GoogleTest then fails the test.
    const json d = json::parse(result.out);
    EXPECT_EQ(d["meta"]["driver_version"], "1.00");
    EXPECT_EQ(d["meta"]["driver_path"], module_of(GetParam()).string());
    EXPECT_EQ(d["meta"]["family"]["name"], "VARNO");
    // All five deliverables are expected to offer the same catalogue: 4 sources, 67 sizes, 8
    // resolutions and 36 custom capabilities, with a configured value for each of these
    // capabilities.
    EXPECT_EQ(d["media"]["sources"].size(), 4u);
    EXPECT_EQ(d["media"]["sizes"].size(), 67u);
    EXPECT_EQ(d["resolutions"].size(), 8u);
    EXPECT_EQ(d["custom_capabilities"].size(), 36u);
    EXPECT_EQ(d["configuration"]["custom"].size(), 36u);
    EXPECT_EQ(d["configuration"]["media_source"], "P0");
}

TEST_P(PlothostDescribe, DescribesTheDeliverableAsText) {
    const ProgramResult result = run_installed(GetParam().host, {"describe", "--driver", module_of(GetParam()).string()});
    ASSERT_EQ(result.status, 0) << result.err;
    // The media sizes heading is matched without its line end, while the other headings must end
    // their line.
    for (const char* section : {"Driver\n", "Media sources\n", "Media sizes", "Resolutions and colours\n",
                                "Custom capabilities\n", "Configuration\n"})
        EXPECT_NE(result.out.find(section), std::string::npos) << section;
}

// The test names come from the deliverable names, so each one says which module it covers.
INSTANTIATE_TEST_SUITE_P(Deliverables, PlothostDescribe, ::testing::ValuesIn(kDeliverables),
                         [](const auto& info) { return info.param.name; });

// With no --driver, describe falls back to built-in defaults, and the listing names the en13_32_11
// module.
TEST(PlothostDescribe, RunsOnTheEmbeddedDefaults) {
    const ProgramResult result = run_installed("plothost", {"describe"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("varno_qm305164_en13_32_11.vdi"), std::string::npos);
}

TEST(PlothostDescribe, AppliesAStoredConfiguration) {
    TempFolder folder;
    // Every entry in the file overrides a default. CartrigeOpt is left out so that the test can
    // check the declared value fills it.
    const fs::path file = folder.write("plotter.cfg", R"(node configuration
  text media_source = "P3"
  text media_size = "A1_Manual_Feed"
  integer resolution = 5
  integer copies = 2
  node custom
    integer Device_ID = 0
    boolean RASTER_ChangeColor = true
  end
end
)");
    const ProgramResult result = run_installed("plothost", {"describe", "--config", file.string(), "--json"});
    ASSERT_EQ(result.status, 0) << result.err;
    const json c = json::parse(result.out)["configuration"];
    EXPECT_EQ(c["media_source"], "P3");
    EXPECT_EQ(c["media_size"], "A1_Manual_Feed");
    EXPECT_EQ(c["resolution"], 5);
    EXPECT_EQ(c["copies"], 2);
    EXPECT_EQ(c["custom"]["Device_ID"], 0);
    EXPECT_EQ(c["custom"]["RASTER_ChangeColor"], true);
    EXPECT_EQ(c["custom"]["CartrigeOpt"], 1);  // not in the file: the declared value
}

// Each malformed file must make describe exit with 1 and print error 103, the file's path and a
// phrase for the case. Nothing may go to standard output.
TEST(PlothostDescribe, BadConfigurationsAreClearErrorsNamingTheFile) {
    struct Case {
        const char* contents;
        const char* expected;
    };
    // The first case lacks its closing "end", so only a line reference is expected. The later
    // cases each break one rule: an unknown source, a resolution index out of range, unknown
    // entries or nodes, or an entry of the wrong type.
    const Case cases[] = {
        {"node configuration\n  text media_source = \"P0\"\n", "line"},
        {"node configuration\n  text media_source = \"P9\"\n  text media_size = \"A4\"\n  integer resolution = 0\nend\n",
         "is not offered by the plotter"},
        {"node configuration\n  text media_source = \"P0\"\n  text media_size = \"A4_Roll_Paper_Portrait\"\n"
         "  integer resolution = 99\nend\n",
         "resolution entry"},
        {"node configuration\n  text media_source = \"P0\"\n  text media_size = \"A4_Roll_Paper_Portrait\"\n"
         "  integer resolution = 0\n  node custom\n    integer NoSuchItem = 1\n  end\nend\n",
         "unknown custom item \"NoSuchItem\""},
        {"node configuration\n  text media_source = \"P0\"\n  text media_size = \"A4_Roll_Paper_Portrait\"\n"
         "  integer resolution = 0\n  text colour = \"red\"\nend\n",
         "unknown configuration entry \"colour\""},
        {"node configuration\n  text media_source = \"P0\"\n  text media_size = \"A4_Roll_Paper_Portrait\"\n"
         "  integer resolution = 0\n  text copies = \"3\"\nend\n", "copies is missing or of another type"},
        {"node configuration\n  text media_source = \"P0\"\n  text media_size = \"A4_Roll_Paper_Portrait\"\n"
         "  integer resolution = 0\n  integer auto_cut = 7\nend\n", "auto_cut is missing or of another type"},
        {"node configuration\n  text media_source = \"P0\"\n  text media_size = \"A4_Roll_Paper_Portrait\"\n"
         "  integer resolution = 0\n  integer port = 5\nend\n", "port is missing or of another type"},
        {"node configuration\n  text media_source = \"P0\"\n  text media_size = \"A4_Roll_Paper_Portrait\"\n"
         "  integer resolution = 0\n  node custom\n    node Device_ID\n    end\n  end\nend\n",
         "unknown configuration node \"Device_ID\" among the custom items"},
        {"node configuration\n  text media_source = \"P0\"\n  text media_size = \"A4_Roll_Paper_Portrait\"\n"
         "  integer resolution = 0\n  node printable_area\n    real x1 = 0\n    real x2 = 10\n    real y1 = 0\n    real y2 = 10\n"
         "    real z = 1\n  end\nend\n",
         "unknown configuration entry \"z\""},
        {"node configuration\n  text media_source = \"P0\"\n  text media_size = \"A4_Roll_Paper_Portrait\"\n"
         "  integer resolution = 0\nend\nnode junk\nend\n", "unknown configuration node \"junk\""},
    };
    for (const Case& c : cases) {
        // A fresh folder for each case keeps one case's file from affecting the next.
        TempFolder folder;
        const fs::path file = folder.write("bad.cfg", c.contents);
        const ProgramResult result = run_installed("plothost", {"describe", "--config", file.string()});
        EXPECT_EQ(result.status, 1) << c.contents;
        EXPECT_NE(result.err.find("plothost: error 103"), std::string::npos) << result.err;
        EXPECT_NE(result.err.find(file.string()), std::string::npos) << result.err;
        EXPECT_NE(result.err.find(c.expected), std::string::npos) << result.err;
        EXPECT_TRUE(result.out.empty());
    }
}

TEST(PlothostDescribe, AModuleOfTheOtherHostIsNotLoaded) {
    // kDeliverables[3] is the en11_32_10 module, which belongs to plothost10.
    const ProgramResult result = run_installed("plothost", {"describe", "--driver", module_of(kDeliverables[3]).string()});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("is not loaded by this host (plothost10 loads it)"), std::string::npos) << result.err;
    EXPECT_TRUE(result.out.empty());
}

// A surrogate is not a character: the file is refused where it says one,
// so no text that is not Unicode reaches the output.
TEST(PlothostDescribe, TextsThatAreNotUnicodeAreRefusedWhereTheFileHoldsThem) {
    // The escape names a lone high surrogate, which no UTF-8 text may hold.
    TempFolder folder;
    const fs::path file = folder.write("port.cfg", R"(node configuration
  text media_source = "P0"
  text media_size = "A4_Roll_Paper_Portrait"
  integer resolution = 0
  text port = "\u{D800}"
end
)");
    const ProgramResult result = run_installed("plothost", {"describe", "--config", file.string(), "--json"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find(file.string() + ", line 5: bad escape \"\\u{D800}\" in a text"), std::string::npos)
        << result.err;
    EXPECT_EQ(result.out, "");
}

// The module and its resource library are present, but the model description is not, so driver
// initialization fails inside the module. The host reports the module's own context, detail and
// revision fields.
TEST(PlothostDescribe, AMissingModelDescriptionIsReportedAsAHostError) {
    TempFolder folder;
    const fs::path drivers = folder.path() / "drivers" / "varno_qm305164_en13_32_11";
    fs::create_directories(drivers / "en");
    fs::copy_file(module_of(kDeliverables[0]), drivers / "varno_qm305164_en13_32_11.vdi");
    fs::copy_file(installation() / "drivers" / "varno_qm305164_en13_32_11" / "en" / "varno_qm305164_en13_32_11Res.dll",
                  drivers / "en" / "varno_qm305164_en13_32_11Res.dll");
    // The same link as above, so the failure comes from the model description rather than from the
    // host libraries.
    fs::create_directory_symlink(installation() / "lib", folder.path() / "lib");
    const ProgramResult result =
        run_installed("plothost", {"describe", "--driver", (drivers / "varno_qm305164_en13_32_11.vdi").string()});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("plothost: error 103: INTERNAL ERROR - Driver initialization failure"), std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("context:  VT_RASTER_Plotter_Definition::initMetaCaps"), std::string::npos);
    EXPECT_NE(result.err.find("detail:   DRC File"), std::string::npos);
    EXPECT_NE(result.err.find("revision: $Workfile: rasterpldef $ $Revision: 24 $"), std::string::npos);
}

}  // namespace
