// The definitions file beside the driver: created on the first opening,
// read into the store, replaced with a message when incorrect, and written
// back in its canonical form.
#include <gtest/gtest.h>

#include <algorithm>

#include "properties/definitions_file.h"
#include "properties/definitions_text.h"
#include "properties/element_search.h"
#include "properties/settings_state.h"
#include "properties_fixture.h"
#include "win32_ui.h"

namespace {

// The factory file as it must be written, built line by line.
std::string expected_factory_file() {
    // The paper thickness for papers 1 to 20, indexed by number - 1. For example, paper 6 reads
    // thickness[5], which is 2.
    constexpr int thickness[20] = {1, 1, 1, 1, 1, 2, 2, 1, 1, 1, 1, 1, 1, 2, 2, 1, 3, 3, 3, 3};
    std::string text = "<varno>\n";
    // Both resolution sections are written with the same twenty papers and the same values.
    for (const std::string section : {"dpi360", "dpi720"}) {
        text += "  <" + section + ">\n";
        for (int number = 1; number <= 20; ++number) {
            // Numbers below 10 get a leading zero, so 9 gives paper09 and 10 gives paper10.
            const std::string paper = (number < 10 ? "paper0" : "paper") + std::to_string(number);
            text += "    <" + paper + ">\n";
            // All nine value elements sit on one line. Only paperthick differs from paper to
            // paper.
            text += "      <gamma>1</gamma><bothway>1</bothway><inkdensity>0</inkdensity><delaytime>0</delaytime>"
                    "<feedoffset>0</feedoffset><vacuum>0</vacuum><adjustmode>0</adjustmode><paperthick>" +
                    std::to_string(thickness[number - 1]) + "</paperthick><gap>0</gap>\n";
            text += "    </" + paper + ">\n";
        }
        text += "  </" + section + ">\n";
    }
    return text + "</varno>\n";
}

// Dereferences paper_slot's answer directly, so it is only called with resolutions 360 or 720 and
// paper numbers 1 to 20.
std::string slot_text(int resolution, int number) {
    return paper_record_store().slot(*paper_slot(resolution, number));
}

class DefinitionsFile : public PropertiesTest {
protected:
    // The store as the factory file fills it.
    void expect_factory_store() {
        // Checks all 40 slots, 2 resolutions times 20 papers, against the content of the same
        // paper element in the factory text.
        const std::string factory = expected_factory_file();
        for (const int resolution : {360, 720})
            for (int number = 1; number <= 20; ++number)
                EXPECT_EQ(slot_text(resolution, number), *extract_paper_element(factory, number, resolution))
                    << resolution << " dpi, paper " << number;
    }

    // Exactly one box is expected. Its owner must be the window handle that was given to
    // read_definitions.
    void expect_incorrect_file_message(HWND owner) {
        const auto& boxes = win32ui::recorded_message_boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, L"The contents of the definition file are incorrect.\nDefaults will be used.");
        EXPECT_EQ(boxes[0].caption, L"Custom Properties Error");
        EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONERROR));
        EXPECT_EQ(boxes[0].owner, owner);
    }
};

TEST_F(DefinitionsFile, TheFolderOfTheModuleHoldsTheFile) {
    // In a test program the module is the executable.
    EXPECT_EQ(own_module_path(), std::filesystem::read_symlink("/proc/self/exe").wstring());
    EXPECT_EQ(DriverFolder, folder().wstring() + L"/");
    EXPECT_EQ(DefinitionsFilePath, folder().wstring() + L"/varno305164.px_");
}

// With no file present, read_definitions writes the factory file and fills the store without
// showing any message.
TEST_F(DefinitionsFile, AFreshInstallationGetsTheFactoryFileSilently) {
    read_definitions(nullptr);
    EXPECT_TRUE(win32ui::recorded_message_boxes().empty());
    const std::string text = file_text(definitions_file());
    EXPECT_EQ(text, expected_factory_file());
    // The count is 126: 1 line for <varno>, then per section 1 + 20 × 3 + 1 = 62 lines, twice,
    // then 1 line for </varno>.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 126);
    // Lines end with a bare LF; no CR is written.
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_TRUE(text.starts_with("<varno>\n  <dpi360>\n    <paper01>\n      <gamma>1</gamma>"));
    EXPECT_TRUE(text.ends_with("    </paper20>\n  </dpi720>\n</varno>\n"));
    // Both sections are the same.
    EXPECT_EQ(*find_element(text, "<dpi360>", "</dpi360>"), *find_element(text, "<dpi720>", "</dpi720>"));
    expect_factory_store();
}

// A correct file is not rewritten. The slot keeps the element's raw text, spaces included.
TEST_F(DefinitionsFile, ACorrectFileFillsTheStoreAsItIsAndStaysUntouched) {
    const std::string spaced = replaced_in(expected_factory_file(), "<inkdensity>0</inkdensity>",
                                           "<inkdensity>  -12 </inkdensity>");
    write_text(definitions_file(), spaced);
    read_definitions(nullptr);
    EXPECT_TRUE(win32ui::recorded_message_boxes().empty());
    EXPECT_EQ(file_text(definitions_file()), spaced);
    EXPECT_EQ(slot_text(360, 1), *extract_paper_element(spaced, 1, 360));
    EXPECT_NE(slot_text(360, 1).find("<inkdensity>  -12 </inkdensity>"), std::string::npos);
}

// Writing normalises every value. "  -12 " becomes -12, " 3mm" becomes 3 and "+2" becomes 2, and
// the line break put between paperthick and gap is dropped. The first paper with thickness 3 is
// paper 17 at 360 dpi, so that is the one changed.
TEST_F(DefinitionsFile, WritingAfterSpacedValuesGivesCanonicalValueLines) {
    const std::string spaced = replaced_in(
        replaced_in(expected_factory_file(), "<inkdensity>0</inkdensity>", "<inkdensity>  -12 </inkdensity>"),
        "<paperthick>3</paperthick><gap>0</gap>", "<paperthick> 3mm</paperthick>\n <gap>+2</gap>");
    write_text(definitions_file(), spaced);
    read_definitions(nullptr);
    ASSERT_TRUE(write_definitions_file());
    const std::string expected = replaced_in(
        replaced_in(expected_factory_file(), "<inkdensity>0</inkdensity>", "<inkdensity>-12</inkdensity>"),
        "<paperthick>3</paperthick><gap>0</gap>", "<paperthick>3</paperthick><gap>2</gap>");
    EXPECT_EQ(file_text(definitions_file()), expected);
}

// Each bad text must produce the error box, be overwritten with the factory file and leave the
// store holding factory values.
TEST_F(DefinitionsFile, AnIncorrectFileIsReportedAndReplacedByTheFactoryFile) {
    const std::string factory = expected_factory_file();
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"without </varno>", replaced_in(factory, "</varno>", "")},
        {"with a capital section tag", replaced_in(factory, "<dpi720>", "<Dpi720>")},
        {"without a value element", replaced_in(factory, "<vacuum>0</vacuum>", "")},
        {"longer than the reader takes", factory + std::string(kDefinitionsTextCapacity + 1 - factory.size(), ' ')},
        {"empty", ""},
    };
    // A made-up handle value. It is only compared with the owner the recorded box carries.
    const HWND owner = reinterpret_cast<HWND>(0x1234);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        win32ui::clear_recorded();
        // Empties the store before every case, so that expect_factory_store shows the store was
        // filled again and is not left over from the previous case.
        paper_record_store() = PaperRecordStore{};
        write_text(definitions_file(), c.text);
        read_definitions(owner);
        expect_incorrect_file_message(owner);
        EXPECT_EQ(file_text(definitions_file()), factory);
        expect_factory_store();
    }
}

// Padding the factory text with blanks to exactly kDefinitionsTextCapacity is still accepted. The
// file is left as it was, blanks included.
TEST_F(DefinitionsFile, AFileAsLongAsTheReaderTakesIsRead) {
    const std::string longest =
        expected_factory_file() + std::string(kDefinitionsTextCapacity - expected_factory_file().size(), ' ');
    write_text(definitions_file(), longest);
    read_definitions(nullptr);
    EXPECT_TRUE(win32ui::recorded_message_boxes().empty());
    EXPECT_EQ(file_text(definitions_file()), longest);
}

TEST_F(DefinitionsFile, AFolderThatCannotBeWrittenStillGivesTheFactoryValuesSilently) {
    // Points the definitions at a module inside a folder that does not exist.
    locate_definitions((folder() / "missing" / "driver.vdi").wstring());
    read_definitions(nullptr);
    EXPECT_TRUE(win32ui::recorded_message_boxes().empty());
    expect_factory_store();
    // Writing fails and does not create the folder.
    EXPECT_FALSE(write_definitions_file());
    EXPECT_FALSE(std::filesystem::exists(folder() / "missing"));
}

}  // namespace
