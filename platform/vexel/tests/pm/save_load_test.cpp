// Saving a model and loading it back.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

#include "pm_test_support.h"

namespace {

using pm_test::host_path;
using pm_test::new_model;
using pm_test::read_bytes;
using pm_test::saved_text;
using pm_test::Temp_Folder;

// These texts stress quoting and escaping: quotes, backslashes, line breaks, control characters,
// an embedded zero, a character outside the basic plane, and blanks at both ends. The zero needs
// the explicit length 13, because building from the pointer would stop at it.
const std::wstring texts[] = {
    L"",
    L"plain",
    L"with \"quotes\"",
    L"back\\slash\\",
    L"Ci\u00e1n",
    L"line\nbreak\r\nand\ttab",
    L"# not a comment = 1",
    L"controls \u0001\u001f\u007f\u0085",
    std::wstring(L"zero \0 inside", 13),
    L"music \U0001D11E",
    L"  leading and trailing blanks  ",
};
// Zero, a negative value and both ends of the 32-bit range.
const std::int32_t integers[] = {0, -12, INT32_MIN, INT32_MAX};
// These reals could lose bits in a short decimal form: 0.1, the smallest denormal and DBL_MAX. The
// list also has a negative zero and both infinities.
const double reals[] = {1.5,
                        -0.0,
                        0.1,
                        1e-300,
                        DBL_MAX,
                        std::numeric_limits<double>::denorm_min(),
                        -6.02e23,
                        std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity()};
// Names that must be written in quotes, and some that need none.
const std::wstring names[] = {L"paper size", L"a=b", L"#x", L"q\"uote", L"tab\there", L"Ci\u00e1n", L"end", L"node",
                              L"plain_name-1.0"};

// Builds per-entry property names such as \texts\t3 from a prefix and an index.
std::wstring indexed(const wchar_t* prefix, std::size_t i) { return prefix + std::to_wstring(i); }

class SaveLoad : public ::testing::Test {
protected:
    Temp_Folder folder;
};

TEST_F(SaveLoad, EveryValueAndNameSurvivesARoundTrip) {
    auto original = new_model();
    for (std::size_t i = 0; i < std::size(texts); ++i)
        ASSERT_TRUE(original->set_text(VT_String(indexed(L"\\texts\\t", i)), VT_String(texts[i])));
    for (std::size_t i = 0; i < std::size(integers); ++i)
        ASSERT_TRUE(original->set_integer(VT_String(indexed(L"\\numbers\\i", i)), integers[i]));
    for (std::size_t i = 0; i < std::size(reals); ++i)
        ASSERT_TRUE(original->set_real(VT_String(indexed(L"\\numbers\\r", i)), reals[i]));
    // NaN is kept apart because NaN never equals itself. It is checked with isnan instead of
    // EXPECT_EQ.
    ASSERT_TRUE(original->set_real(L"\\numbers\\nan", std::nan("")));
    ASSERT_TRUE(original->set_boolean(L"\\flags\\yes", true));
    ASSERT_TRUE(original->set_boolean(L"\\flags\\no", false));
    for (const std::wstring& name : names)
        ASSERT_TRUE(original->set_integer(VT_String(L"\\names\\" + name + L"\\" + name), 2));

    const auto file = folder / "round.cfg";
    ASSERT_TRUE(original->Save(host_path(file)));
    auto loaded = new_model();
    // The file that Save wrote is read back as a plotter configuration file type.
    loaded->Load(host_path(file), PM_FILE_PLOTTER_CONFIGURATION, L"\\");

    for (std::size_t i = 0; i < std::size(texts); ++i) {
        VT_String text;
        ASSERT_TRUE(loaded->get_text(VT_String(indexed(L"\\texts\\t", i)), text)) << i;
        EXPECT_EQ(text.str(), texts[i]) << i;
    }
    for (std::size_t i = 0; i < std::size(integers); ++i) {
        std::int32_t integer = 0;
        ASSERT_TRUE(loaded->get_integer(VT_String(indexed(L"\\numbers\\i", i)), integer)) << i;
        EXPECT_EQ(integer, integers[i]);
    }
    for (std::size_t i = 0; i < std::size(reals); ++i) {
        double real = 0;
        ASSERT_TRUE(loaded->get_real(VT_String(indexed(L"\\numbers\\r", i)), real)) << i;
        EXPECT_EQ(real, reals[i]);
        // -0.0 equals 0.0, so only signbit shows that the sign of the zero survived.
        EXPECT_EQ(std::signbit(real), std::signbit(reals[i])) << i;
    }
    double nan = 0;
    ASSERT_TRUE(loaded->get_real(L"\\numbers\\nan", nan));
    EXPECT_TRUE(std::isnan(nan));
    bool yes = false;
    bool no = true;
    ASSERT_TRUE(loaded->get_boolean(L"\\flags\\yes", yes));
    ASSERT_TRUE(loaded->get_boolean(L"\\flags\\no", no));
    EXPECT_TRUE(yes);
    EXPECT_FALSE(no);
    for (const std::wstring& name : names) {
        SCOPED_TRACE(VT_narrow(name));
        std::int32_t value = 0;
        EXPECT_TRUE(loaded->get_integer(VT_String(L"\\names\\" + name + L"\\" + name), value));
        EXPECT_EQ(value, 2);
    }
    // Structure and order too: the loaded model saves to the same text.
    EXPECT_EQ(saved_text(*loaded, folder), read_bytes(file));
}

TEST_F(SaveLoad, SavedTextIsIndentedOneStatementALine) {
    auto model = new_model();
    ASSERT_TRUE(model->set_text(L"\\DPIA_directory\\VARNO_QM305164\\descriptor", L"A|B \"C\""));
    ASSERT_TRUE(model->set_integer(L"\\copies", 2));
    ASSERT_TRUE(model->set_boolean(L"\\DPIA_directory\\flag", false));
    ASSERT_TRUE(model->set_real(L"\\scale", 0.5));
    // Children are written in creation order at each level, and each level indents two more
    // spaces. The nested node comes before flag because it was created first. Each node closes
    // with end, and the quotes inside the text are escaped with backslashes.
    EXPECT_EQ(saved_text(*model, folder),
              "node DPIA_directory\n"
              "  node VARNO_QM305164\n"
              "    text descriptor = \"A|B \\\"C\\\"\"\n"
              "  end\n"
              "  boolean flag = false\n"
              "end\n"
              "integer copies = 2\n"
              "real scale = 0.5\n");
}

TEST_F(SaveLoad, ASavedEmptyModelLoadsEmpty) {
    auto model = new_model();
    // An empty model saves to an empty file, and saved_text leaves that file in the folder as
    // snapshot.pm.
    EXPECT_EQ(saved_text(*model, folder), "");
    ASSERT_TRUE(model->set_integer(L"\\x", 1));
    // Loading that empty file at the root clears \x, which was set after the save.
    model->Load(host_path(folder / "snapshot.pm"), PM_FILE_PLOTTER_CONFIGURATION, L"\\");
    EXPECT_EQ(model->get_property_type(L"\\x"), PM_TYPE_NONE);
}

TEST_F(SaveLoad, LoadReplacesOnlyTheRootItIsGiven) {
    const auto file = folder.write("part.cfg", "integer fresh = 1\nnode inner\nend\n");
    auto model = new_model();
    ASSERT_TRUE(model->set_integer(L"\\keep\\x", 1));
    ASSERT_TRUE(model->set_integer(L"\\cfg\\old", 1));

    // Loading at \cfg replaces only that node's contents: old goes, fresh arrives, and \keep is
    // untouched.
    model->Load(host_path(file), PM_FILE_PLOTTER_CONFIGURATION, L"\\cfg");
    EXPECT_EQ(model->get_property_type(L"\\cfg\\old"), PM_TYPE_NONE);
    EXPECT_EQ(model->get_property_type(L"\\cfg\\fresh"), PM_TYPE_INTEGER);
    EXPECT_EQ(model->get_property_type(L"\\keep\\x"), PM_TYPE_INTEGER);

    // A root that does not exist yet is created, along with the nodes from the file.
    model->Load(host_path(file), PM_FILE_PLOTTER_CONFIGURATION, L"\\new\\deep");
    EXPECT_EQ(model->get_property_type(L"\\new\\deep\\fresh"), PM_TYPE_INTEGER);
    std::unique_ptr<PM_Node_Iterator> inner(model->create_iterator(L"\\new\\deep\\inner", PM_ITERATE_CHILDREN));
    EXPECT_NE(inner, nullptr);

    // Loading at the root replaces the whole model, so \keep goes too. The same file loads under
    // either file type.
    model->Load(host_path(file), PM_FILE_MODEL_DESCRIPTION, L"\\");
    EXPECT_EQ(model->get_property_type(L"\\keep\\x"), PM_TYPE_NONE);
    EXPECT_EQ(model->get_property_type(L"\\fresh"), PM_TYPE_INTEGER);
}

TEST_F(SaveLoad, SaveReplacesAnExistingFileAndLeavesNoTemporaryFile) {
    const auto file = folder.write("plotter.cfg", "integer old = 1\n");
    auto model = new_model();
    ASSERT_TRUE(model->set_integer(L"\\new", 2));
    // Save replaces the old contents, and a single entry left in the folder shows that no
    // temporary file stayed beside it.
    ASSERT_TRUE(model->Save(host_path(file)));
    EXPECT_EQ(read_bytes(file), "integer new = 2\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

}  // namespace
