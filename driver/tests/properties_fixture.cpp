/*
 * Builds the plotter definitions the properties tests run against and resets the module-wide state
 * around each test. make_definition offers two output entries: an unrelated bitonal 180 dpi one at
 * index 0 and the chosen one at index 1. It then adds each test item to the declared capabilities,
 * to the configuration, or to both, as the item's flags say. item_value reads a configured item
 * back as a long. SetUp gives every test a fresh temporary folder with a subfolder, passes
 * locate_definitions a .vdi path inside it, and clears the paper record store, the current record
 * and the committed flag, so no test sees another's settings.
 */
#include "properties_fixture.h"

#include <fstream>
#include <sstream>

#include "properties/definitions_file.h"
#include "properties/settings_state.h"
#include "win32_ui.h"

namespace fs = std::filesystem;

VT_Smart_Pointer<VT_Plotter_Definition> make_definition(float resolution, int color_depth,
                                                        std::initializer_list<TestItem> items) {
    // Views the initializer list's elements as a span; the list lives until the call returns.
    return make_definition(resolution, color_depth, std::span<const TestItem>(items.begin(), items.size()));
}

VT_Smart_Pointer<VT_Plotter_Definition> make_definition(float resolution, int color_depth,
                                                        std::span<const TestItem> items) {
    VT_Smart_Pointer<VT_Plotter_Definition> definition(new VT_Plotter_Definition());
    auto* capabilities = new VT_Std_Plotter_Capabilities();
    auto* configuration = new VT_Std_Plotter_Configuration();
    definition->set_plotter_capabilities(capabilities);
    definition->set_plotter_configuration(configuration);

    VT_ResColorMem_Capabilities offered;
    offered.add_entry({L"other", 180, 180, 2, VT_COLOR_BITONAL});
    // Only entry 1 carries the test's resolution and colour depth; entry 0 differs in both, so a
    // lookup that takes the wrong entry shows up.
    offered.add_entry({L"chosen", resolution, resolution, color_depth, VT_COLOR_INDEXED});
    capabilities->set_res_color_mem_capabilities(&offered);
    VT_ResColorMem_Configuration chosen;
    chosen.set_current_entry(1);
    configuration->set_res_color_mem_configuration(&chosen);

    VT_Custom_Capabilities declared;
    VT_Custom_Configuration configured;
    for (const TestItem& item : items) {
        // Boolean items are stored as booleans, where any nonzero value counts as true.
        const auto type = item.boolean ? VT_CUSTOM_BOOLEAN : VT_CUSTOM_LONG;
        // Builds fresh data for each add, so the declared and the configured item each get their
        // own.
        const auto data = [&] {
            return item.boolean ? VT_Custom_Data::make_boolean(item.value != 0) : VT_Custom_Data::make_long(item.value);
        };
        // Depending on the flags, an item may be declared only, configured only, both or neither.
        if (item.declared) declared.add_item(item.name, type).set_data(data());
        if (item.configured) configured.add_item(item.name, type).set_data(data());
    }
    capabilities->set_custom_capabilities(&declared);
    configuration->set_custom_configuration(&configured);
    return definition;
}

long item_value(const VT_Plotter_Definition& definition, const wchar_t* name) {
    const auto items = definition.get_plotter_configuration()->get_custom_configuration();
    const VT_Custom_Item* item = items->find(name);
    // Both a missing item and an item without data give the same sentinel, so a test cannot tell
    // them apart.
    if (!item || !item->get_data()) return kNoItemValue;
    return item->get_data()->get_long();
}

// Takes the text by value, so the caller's string stays unchanged. A missing `from` records a
// non-fatal failure and returns the text as it was.
std::string replaced_in(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

std::string file_text(const fs::path& path) {
    // Binary mode keeps line endings byte for byte.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void write_text(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

void PropertiesTest::SetUp() {
    m_folder = std::make_unique<TempFolder>("varno_properties");
    fs::create_directories(other_folder());
    locate_definitions((folder() / "varno_qm305164_en13_32_11.vdi").wstring());
    // Resets the module-wide model state to the state just after loading: empty store, zero
    // record, not committed.
    paper_record_store() = PaperRecordStore{};
    CurrentPaperRecord = {};
    SettingsCommitted = false;
    win32ui::clear_recorded();
}

void PropertiesTest::TearDown() {
    // Drops the test's folder object before the next test makes its own.
    m_folder.reset();
    win32ui::clear_recorded();
}
