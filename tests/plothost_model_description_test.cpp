// The host checks what it reads: a model description or a plotter
// configuration with values the host does not take is refused with an
// error that names the file and the entry; what is not a regular file, or
// is too large, is refused at once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <regex>

#include "installation_copies.h"
#include "run_program.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces the first match of `pattern` in the file.
void edit(const fs::path& file, const std::string& pattern, const std::string& replacement) {
    const std::string text = slurp(file);
    const std::string edited =
        std::regex_replace(text, std::regex(pattern), replacement, std::regex_constants::format_first_only);
    ASSERT_NE(edited, text) << pattern;
    std::ofstream(file, std::ios::binary | std::ios::trunc) << edited;
}

struct Damage {
    const char* what;
    std::string pattern;
    std::string replacement;
    std::string problem;  // after "FILE: " in the error
};

TEST(ModelDescriptions, ValuesTheHostDoesNotTakeAreRefusedNamingTheFileAndTheEntry) {
    const std::string size = "\\media\\sizes\\A4_Roll_Paper_Portrait\\";
    const std::string resolution = "\\resolutions\\360dpi_Color\\";
    const Damage damages[] = {
        {"a size that is not a number", "real x2 = [0-9.]+", "real x2 = nan",
         "real " + size + "x2 = nan must be from 0 to 100000"},
        {"a size beyond any paper", "real y2 = [0-9.]+", "real y2 = 1e300",
         "real " + size + "y2 = 1e+300 must be from 0 to 100000"},
        {"an empty size", "real x2 = [0-9.]+", "real x2 = 0",
         "media size \"A4_Roll_Paper_Portrait\" has an empty printable area"},
        {"an unknown unit", "integer unit = 1", "integer unit = 7",
         "media size \"A4_Roll_Paper_Portrait\": the host knows only the unit 1 (millimetres)"},
        {"no media sources", "  node sources\n(    .*\n)*?  end\n", "",
         "media size \"A4_Roll_Paper_Portrait\" names the source \"P0\", which \\media\\sources does not declare"},
        {"a resolution of 0 dpi", "real x = 360", "real x = 0", "real " + resolution + "x = 0 must be from 1 to 9600"},
        {"a negative resolution", "real x = 360", "real x = -360",
         "real " + resolution + "x = -360 must be from 1 to 9600"},
        {"a resolution that is not a number", "real y = 360", "real y = nan",
         "real " + resolution + "y = nan must be from 1 to 9600"},
        {"colour depth 0", "integer depth = 256", "integer depth = 0",
         "resolution \"360dpi_Color\": colour system 0 does not take the depth 0 (models/README.md lists the pairs)"},
        {"colour system 99", "integer system = 0", "integer system = 99",
         "integer " + resolution + "system = 99 must be from 0 to 2"},
        {"a declared value outside its declared range",
         "(node Device_ID\n    text type = \"long\"\n)    integer value = 1",
         "$1    integer value = 99\n    integer minimum = 0\n    integer maximum = 1",
         "integer \\custom\\Device_ID\\value = 99 must be from 0 to 1"},
        {"an unknown custom item in the configuration", "(node configuration\n)",
         "$1  node custom\n    integer NoSuchItem = 1\n  end\n", "unknown custom item \"NoSuchItem\""},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        const TempFolder folder("plothost_model");
        const fs::path module = copy_deliverable(kEnglish11, folder.path());
        const fs::path description = model_description_of(module, kEnglish11);
        edit(description, damage.pattern, damage.replacement);
        const ProgramResult result = run_installed("plothost", {"describe", "--driver", module.string()});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        const std::string headline = "plothost: error 103: " + description.string() + ": " + damage.problem + "\n";
        EXPECT_EQ(result.err.rfind(headline, 0), 0u) << result.err;
    }
}

// A configuration for the English interface 11 model description.
std::string configuration(const std::string& more) {
    return "node configuration\n  text media_source = \"P0\"\n  text media_size = \"A4_Roll_Paper_Portrait\"\n"
           "  integer resolution = 0\n" +
           more + "end\n";
}

TEST(PlotterConfigurations, ValuesOutsideThePaperOrTheDeclaredRangeAreRefused) {
    const TempFolder folder("plothost_config");
    const fs::path module = copy_deliverable(kEnglish11, folder.path());
    // The model description declares the range of Device_ID.
    edit(model_description_of(module, kEnglish11),
         "(node Device_ID\n    text type = \"long\"\n    integer value = 1\n)",
         "$1    integer minimum = 0\n    integer maximum = 1\n");
    const struct {
        std::string more;
        std::string problem;
    } cases[] = {
        {"  node printable_area\n    real x1 = nan\n    real x2 = 100\n    real y1 = 0\n    real y2 = 100\n  end\n",
         "real \\configuration\\printable_area\\x1 = nan must be from 0 to 204.047"},
        {"  node printable_area\n    real x1 = -5000\n    real x2 = 1e30\n    real y1 = 0\n    real y2 = 100\n  end\n",
         "real \\configuration\\printable_area\\x1 = -5000 must be from 0 to 204.047"},
        {"  node custom\n    integer Device_ID = 99\n  end\n",
         "integer \\configuration\\custom\\Device_ID = 99 must be from 0 to 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        const fs::path file = folder.write("plotter.cfg", configuration(c.more));
        const ProgramResult result =
            run_installed("plothost", {"describe", "--driver", module.string(), "--config", file.string()});
        EXPECT_EQ(result.status, 1);
        // The headline says what is wrong, where "(no message text)" stood before.
        const std::string headline = "plothost: error 103: " + file.string() + ": " + c.problem + "\n";
        EXPECT_EQ(result.err.rfind(headline, 0), 0u) << result.err;
    }
}

TEST(PlotterConfigurations, WhatIsNotARegularFileIsRefusedAtOnce) {
    const TempFolder folder("plothost_config");
    const fs::path pipe = folder / "plotter.cfg";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const fs::path& file : {fs::path("/dev/zero"), pipe}) {
        SCOPED_TRACE(file.string());
        const ProgramResult result = run_installed("plothost", {"describe", "--config", file.string()});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err.rfind("plothost: error 103: " + file.string() + ": is not a regular file\n", 0), 0u)
            << result.err;
    }
}

}  // namespace
