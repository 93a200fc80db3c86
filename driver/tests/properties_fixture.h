// What the tests of the custom-properties model share: plotter definitions
// made in the test program with chosen custom items and output entry, a
// temporary driver folder, and the module-wide state reset between tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>

#include "plotcfg/plotter_definition.h"
#include "temp_folder.h"

// One custom item: declared as a capability and/or held by the configuration.
struct TestItem {
    const wchar_t* name;
    long value;
    bool boolean = false;
    bool declared = true;
    bool configured = true;
};

// A definition whose configuration chose an output entry of this resolution
// and colour depth, with the items given.
VT_Smart_Pointer<VT_Plotter_Definition> make_definition(float resolution, int color_depth,
                                                        std::initializer_list<TestItem> items);
VT_Smart_Pointer<VT_Plotter_Definition> make_definition(float resolution, int color_depth,
                                                        std::span<const TestItem> items);

// The value of a configured item; -999999 when it is missing or holds no data.
long item_value(const VT_Plotter_Definition& definition, const wchar_t* name);
inline constexpr long kNoItemValue = -999999;

// The text with the first occurrence of `from` replaced by `to`; a test
// failure when there is none.
std::string replaced_in(std::string text, const std::string& from, const std::string& to);

// The file's bytes.
std::string file_text(const std::filesystem::path& path);
void write_text(const std::filesystem::path& path, const std::string& text);

// A driver folder of its own for every test, and the module-wide model state
// as after loading the module: empty store, zero record, not committed.
class PropertiesTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path definitions_file() const { return *m_folder / "varno305164.px_"; }
    std::filesystem::path folder() const { return m_folder->path(); }
    // A second folder inside the driver's, for Import and Export.
    std::filesystem::path other_folder() const { return *m_folder / "elsewhere"; }

private:
    std::unique_ptr<TempFolder> m_folder;
};
