/*
 * Loads the colour-picker library by name, as a module does, and drives DoColorDialog through the
 * UI backend's scripted dialogs. Each script line answers an index or cancels, and the backend
 * records every dialog shown with its colours, current index and answer. The tests cover answers,
 * cancelling, an index outside the offered range, and a context palette against the host's own
 * colours.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "afxwin.h"
#include "color_picker.h"
#include "win32_ui.h"
#include "windows.h"

namespace {

// The library loaded the way a module loads it, with a memory device
// context to hand to the dialog.
class ColorPicker : public testing::Test {
protected:
    void SetUp() override {
        win32ui::clear_recorded();
        // COLOR_LIBRARY is a narrow string literal; sizeof counts its terminating null, so one is
        // dropped before widening it character by character.
        m_library = LoadLibraryW(std::wstring(COLOR_LIBRARY, COLOR_LIBRARY + sizeof(COLOR_LIBRARY) - 1).c_str());
        ASSERT_NE(m_library, nullptr) << GetLastLoadFailureW();
        m_init = reinterpret_cast<InitColorDLL_Routine>(GetProcAddress(m_library, "InitColorDLL"));
        m_choose = reinterpret_cast<DoColorDialog_Routine>(GetProcAddress(m_library, "DoColorDialog"));
        ASSERT_NE(m_init, nullptr);
        ASSERT_NE(m_choose, nullptr);
        // A memory context with no palette of its own selected, so the dialog falls back to the
        // host's colours until a test selects one.
        m_dc.Attach(CreateCompatibleDC(nullptr));
    }
    void TearDown() override {
        // Detach hands back the handle and leaves m_dc empty, so the context is deleted only here.
        DeleteDC(m_dc.Detach());
        win32ui::set_script("");
        if (m_library != nullptr) FreeLibrary(m_library);
    }

    HMODULE m_library = nullptr;
    InitColorDLL_Routine m_init = nullptr;
    DoColorDialog_Routine m_choose = nullptr;
    CDC m_dc;
};

TEST_F(ColorPicker, AnswersTheIndexPickedOrTheCurrentOneWhenCancelled) {
    m_init();
    const struct {
        const char* script;
        int current;
        int answer;
    } cases[] = {{"answer 1\n", 0, 1}, {"answer 7\n", 3, 7}, {"answer 255\n", 0, 255}, {"cancel\n", 5, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // set_script answers an empty string when it accepts the script.
        ASSERT_EQ(win32ui::set_script(c.script), "");
        EXPECT_EQ(m_choose(&m_dc, c.current, 256, 0, 0), c.answer);
    }
    // One recorded dialog per call, in call order.
    const auto dialogs = win32ui::recorded_colour_dialogs();
    ASSERT_EQ(dialogs.size(), std::size(cases));
    // No palette selected: the host's own colours, white at 0, black at 7.
    for (const auto& dialog : dialogs) {
        ASSERT_EQ(dialog.colours.size(), 256u);
        EXPECT_EQ(dialog.colours[0], RGB(0xFF, 0xFF, 0xFF));
        EXPECT_EQ(dialog.colours[7], RGB(0, 0, 0));
        EXPECT_EQ(dialog.colours[10], RGB(0xFF, 0x01, 0x01));
    }
    // dialogs[1] is the "answer 7" case shown with index 3 current; dialogs[3] is the cancel,
    // recorded with no answer.
    EXPECT_EQ(dialogs[1].current, 3);
    EXPECT_EQ(dialogs[3].answer, std::nullopt);
    EXPECT_TRUE(win32ui::script_errors().empty());
}

// 300 is beyond the 256 indexes offered, so the dialog makes no choice, the call answers the
// current index 4, and the backend records one script error.
TEST_F(ColorPicker, AnIndexTheDialogDoesNotOfferIsNoChoice) {
    ASSERT_EQ(win32ui::set_script("answer 300\n"), "");
    EXPECT_EQ(m_choose(&m_dc, 4, 256, 0, 0), 4);
    EXPECT_EQ(win32ui::script_errors().size(), 1u);
}

TEST_F(ColorPicker, APaletteOfTheContextGivesTheColoursItHolds) {
    // A palette of 256 entries selected into the context: the dialog offers
    // its colours; one too small leaves the host's own colours.
    for (const WORD size : {WORD{256}, WORD{16}}) {
        SCOPED_TRACE(size);
        // Cleared on each pass so that dialogs[0] below is this pass's dialog.
        win32ui::clear_recorded();
        // Room for the LOGPALETTE header and `size` entries.
        std::vector<BYTE> storage(sizeof(LOGPALETTE) + size * sizeof(PALETTEENTRY));
        auto* logical = reinterpret_cast<LOGPALETTE*>(storage.data());
        logical->palVersion = 0x300;
        logical->palNumEntries = size;
        // Entry i is red i, so entry 9 is RGB(9, 0, 0).
        for (WORD i = 0; i < size; ++i) logical->palPalEntry[i] = {static_cast<BYTE>(i), 0, 0, 0};
        const HPALETTE palette = CreatePalette(logical);
        ASSERT_NE(palette, nullptr);
        // With 16 entries GetPaletteEntries answers fewer than the 256 asked for, so
        // offered_colours uses the host's colours.
        SelectPalette(m_dc.GetSafeHdc(), palette, FALSE);
        ASSERT_EQ(win32ui::set_script("answer 9\n"), "");
        EXPECT_EQ(m_choose(&m_dc, 0, 256, 0, 0), 9);
        // The palette is deselected before DeleteObject, since a palette still selected into a
        // context should not be deleted.
        SelectPalette(m_dc.GetSafeHdc(), nullptr, FALSE);
        DeleteObject(palette);
        const auto dialogs = win32ui::recorded_colour_dialogs();
        ASSERT_EQ(dialogs.size(), 1u);
        ASSERT_EQ(dialogs[0].colours.size(), 256u);
        // Entry 9 of the palette is red 9; the host's index 9 is 0xFDFDFD.
        EXPECT_EQ(dialogs[0].colours[9], size == 256 ? RGB(9, 0, 0) : RGB(0xFD, 0xFD, 0xFD));
    }
}

}  // namespace
