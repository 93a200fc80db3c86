// The host checks what it reads: a model description or a plotter
// configuration with values the host does not take is refused with an
// error that names the file and the entry; what is not a regular file, or
// is too large, is refused at once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "installation_copies.h"
#include "run_program.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces, from the first place the file holds `text`, everything up to
// the end of the line where `text` ends by `replacement`.
void edit(const fs::path& file, const std::string& text, const std::string& replacement) {
    // Reads the file in binary, so the edited text is written back byte for byte with no newline
    // translation.
    std::string content = slurp(file);
    const std::size_t start = content.find(text);
    ASSERT_NE(start, std::string::npos) << text;
    // The search for the line end starts where `text` ends, so a `text` that spans lines, like
    // `device_id`, keeps its earlier lines and only the rest of its last line is dropped. If no
    // newline follows, `end` is npos and the rest of the file is replaced. For example, "  real x2
    // = 210\n" with text "real x2 = " and replacement "real x2 = nan" becomes "  real x2 = nan\n":
    // the indent and the newline stay.
    const std::size_t end = content.find('\n', start + text.size());
    content.replace(start, end - start, replacement);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
}

// One corruption of the model description: `what` labels the trace, `text` and `replacement` go to
// edit, and `problem` is what the host's first error line must say after the file name.
struct Damage {
    const char* what;
    std::string text;
    std::string replacement;
    std::string problem;  // after "FILE: " in the error
};

TEST(ModelDescriptions, ValuesTheHostDoesNotTakeAreRefusedNamingTheFileAndTheEntry) {
    // The node paths that the host's messages use for the first media size and the resolution that
    // the edits reach.
    const std::string size = "\\media\\sizes\\A4_Roll_Paper_Portrait\\";
    const std::string resolution = "\\resolutions\\360dpi_Color\\";
    const std::string device_id = "node Device_ID\n    text type = \"long\"\n    integer value = ";
    // Only the first occurrence of each `text` is edited. The expected messages show that for
    // "real x2 = " and "real x = " this occurrence lies in A4_Roll_Paper_Portrait and
    // 360dpi_Color. The host echoes values in its own notation, so 1e300 comes back as 1e+300.
    const Damage damages[] = {
        {"a size that is not a number", "real x2 = ", "real x2 = nan",
         "real " + size + "x2 = nan must be from 0 to 100000"},
        {"a size beyond any paper", "real y2 = ", "real y2 = 1e300",
         "real " + size + "y2 = 1e+300 must be from 0 to 100000"},
        {"an empty size", "real x2 = ", "real x2 = 0",
         "media size \"A4_Roll_Paper_Portrait\" has an empty printable area"},
        {"an unknown unit", "integer unit = ", "integer unit = 7",
         "media size \"A4_Roll_Paper_Portrait\": the host knows only the unit 1 (millimetres)"},
        {"no media sources", "node sources", "node former_sources",
         "media size \"A4_Roll_Paper_Portrait\" names the source \"P0\", which \\media\\sources does not declare"},
        {"a resolution of 0 dpi", "real x = ", "real x = 0", "real " + resolution + "x = 0 must be from 1 to 9600"},
        {"a negative resolution", "real x = ", "real x = -360",
         "real " + resolution + "x = -360 must be from 1 to 9600"},
        {"a resolution that is not a number", "real y = ", "real y = nan",
         "real " + resolution + "y = nan must be from 1 to 9600"},
        {"colour depth 0", "integer depth = ", "integer depth = 0",
         "resolution \"360dpi_Color\": colour system 0 does not take the depth 0 (models/README.md lists the pairs)"},
        {"colour system 99", "integer system = ", "integer system = 99",
         "integer " + resolution + "system = 99 must be from 0 to 2"},
        {"a declared value outside its declared range", device_id,
         device_id + "99",
         "integer \\custom\\Device_ID\\value = 99 must be from 0 to 1"},
        {"an unknown custom item in the configuration", "node configuration",
         "node configuration\n  node custom\n    integer NoSuchItem = 1\n  end", "unknown custom item \"NoSuchItem\""},
    };
    // Each damage gets a fresh copy of the deliverable, so only one corruption is present at a
    // time.
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        const TempFolder folder("plothost_model");
        const fs::path module = copy_deliverable(kEnglish11, folder.path());
        const fs::path description = model_description_of(module, kEnglish11);
        edit(description, damage.text, damage.replacement);
        const ProgramResult result = run_installed("plothost", {"describe", "--driver", module.string()});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        const std::string headline = "plothost: error 103: " + description.string() + ": " + damage.problem + "\n";
        // A prefix check: stderr must begin with the headline, which may be followed by further
        // lines.
        EXPECT_EQ(result.err.rfind(headline, 0), 0u) << result.err;
    }
}

// A configuration for the English interface 11 model description.
std::string configuration(const std::string& more) {
    // The `more` lines go inside the configuration node, before its "end", and must end with a
    // newline.
    return "node configuration\n  text media_source = \"P0\"\n  text media_size = \"A4_Roll_Paper_Portrait\"\n"
           "  integer resolution = 0\n" +
           more + "end\n";
}

TEST(PlotterConfigurations, ValuesOutsideThePaperOrTheDeclaredRangeAreRefused) {
    const TempFolder folder("plothost_config");
    const fs::path module = copy_deliverable(kEnglish11, folder.path());
    // The installed model description declares the ranges of the variant items.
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
        {"  node custom\n    integer Color8Mode = -7\n  end\n",
         "integer \\configuration\\custom\\Color8Mode = -7 must be from 0 to 1"},
        {"  node custom\n    integer PaperKindMode_pk = 12\n  end\n",
         "integer \\configuration\\custom\\PaperKindMode_pk = 12 must be from 0 to 11"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        const fs::path file = folder.write("plotter.cfg", configuration(c.more));
        const ProgramResult result =
            run_installed("plothost", {"describe", "--driver", module.string(), "--config", file.string()});
        // In the second case both x1 and x2 are out of range. The headline ends right after the x1
        // message, so x1 is what the first line names.
        EXPECT_EQ(result.status, 1);
        // The headline says what is wrong, where "(no message text)" stood before.
        const std::string headline = "plothost: error 103: " + file.string() + ": " + c.problem + "\n";
        EXPECT_EQ(result.err.rfind(headline, 0), 0u) << result.err;
    }
}

TEST(PlotterConfigurations, WhatIsNotARegularFileIsRefusedAtOnce) {
    const TempFolder folder("plothost_config");
    const fs::path pipe = folder / "plotter.cfg";
    // A named pipe without a writer, like /dev/zero with its endless data, cannot be read to an
    // end. Refusing it before reading keeps describe from waiting or growing without bound.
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
