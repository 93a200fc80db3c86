// What the dot and triangle-strip actions write into the page: the pixel
// value of each colour system, clipping, cancellation, and a strip's pixels
// written once however its dots overlap.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "device_session.h"
#include "pximaging/row_reader.h"
#include "temp_folder.h"
#include "vexel/contour_set.h"
#include "vexel/rendition.h"

namespace {

constexpr int kDotAction = 87;
constexpr int kPolytriangleAction = 13;
constexpr int kClearAction = 114;

class DotActions : public ::testing::Test {
protected:
    RASTER_Driver& device() { return session.device(); }

    // A page of 10 x 10 mm at 360 dpi in the entry given, begun.
    void begin_page(int entry, long back_color = 0xFFFFFF) {
        change_custom_items(*host, {{L"RASTER_RGB_Back_Color", back_color}});
        host->get_plotter_configuration()->get_res_color_mem_configuration()->set_current_entry(entry);
        host->get_plotter_configuration()->get_media_configuration()->set_printable_area({0, 10, 0, 10});
        host->get_shoebox()->get_plot_info()->set_output_file_path(VT_String((folder / "page.pwg").wstring()));
        device().set_plotter_definition(host);
        device().establish_configuration();
        device().begin_picture(VT_Document_Info{});
    }

    // A page of 2 x 1.5 mm at `dpi` in a resolution entry of its own, begun.
    void begin_page_at(float dpi, int color_system) {
        const auto entries = host->get_plotter_capabilities()->get_res_color_mem_capabilities();
        entries->add_entry(VT_ResColorMem_Entry{L"test", dpi, dpi, color_system == VT_COLOR_INDEXED ? 256 : 4,
                                                color_system});
        host->get_plotter_configuration()->get_res_color_mem_configuration()->set_current_entry(
            static_cast<int>(entries->entries().size()) - 1);
        host->get_plotter_configuration()->get_media_configuration()->set_printable_area({0, 2, 0, 1.5f});
        host->get_shoebox()->get_plot_info()->set_output_file_path(VT_String((folder / "page.pwg").wstring()));
        device().set_plotter_definition(host);
        ASSERT_EQ(device().establish_configuration(), 0);
        device().begin_picture(VT_Document_Info{});
    }

    // Every byte of the page, row after row.
    std::vector<uint8_t> page_bytes() {
        const std::unique_ptr<Pixmo::RowReader> rows(device().raster().image()->makeRowReader(0));
        std::vector<uint8_t> bytes;
        for (int32_t row = 0; row <= device().max_y(); ++row) {
            const uint8_t* line = rows->nextRow();
            bytes.insert(bytes.end(), line, line + rows->rowBytes());
        }
        return bytes;
    }

    void dot(const VT_Rendition& rendition, int32_t x, int32_t y) {
        const VT_DCI_Point point{x, y, 0};
        const VT_Action_Entry& entry = device().action(kDotAction);
        reinterpret_cast<VT_Dot_Action>(entry.routine)(entry.owner, &rendition, &point, nullptr);
    }

    void strip(const VT_Rendition& rendition, const std::vector<VT_DCI_Point>& points) {
        const VT_Action_Entry& entry = device().action(kPolytriangleAction);
        reinterpret_cast<VT_Polytriangle_Action>(entry.routine)(entry.owner, &rendition,
                                                                static_cast<int32_t>(points.size()), points.data());
    }

    // The raster pixel of the host point (x, y): its bytes for RGB, its value otherwise.
    uint32_t pixel(int32_t x, int32_t y) {
        const int32_t row = device().max_y() - y;
        const std::unique_ptr<Pixmo::RowReader> rows(device().raster().image()->makeRowReader(row));
        const uint8_t* bytes = rows->nextRow();
        switch (device().color_system()) {
        case VT_COLOR_RGB: return uint32_t{bytes[4 * x]} | uint32_t{bytes[4 * x + 1]} << 8 | uint32_t{bytes[4 * x + 2]} << 16;
        case VT_COLOR_BITONAL: return bytes[x >> 3] >> (7 - (x & 7)) & 1;
        default: return bytes[x];
        }
    }

    int painted(int32_t width, int32_t height) {
        int count = 0;
        for (int32_t x = 0; x < width; ++x)
            for (int32_t y = 0; y < height; ++y) count += pixel(x, y) != 0;
        return count;
    }

    TempFolder folder{"dot_actions"};
    DeviceSession session;
    VT_Smart_Pointer<VT_Plotter_Definition> host = session.host_definition();
};

VT_Rendition in_color(uint32_t host_color, int32_t index = 0) {
    VT_Rendition rendition;
    rendition.set_color(host_color, index);
    return rendition;
}

TEST_F(DotActions, RGBDotsAreStoredRedFirstWithBlackAndWhiteExchanged) {
    begin_page(1);
    const std::pair<uint32_t, uint32_t> cases[] = {
        {0xFFFFFFFFu, 0x000000u},  // white is stored as 0, 0, 0
        {0xFF000000u, 0xFFFFFFu},  // black as 255, 255, 255
        {0xFF1E140Au, 0x0A141Eu},  // red 30, green 20, blue 10 as bytes 30, 20, 10
    };
    for (const auto& [color, stored] : cases) {
        dot(in_color(color), 3, 4);
        EXPECT_EQ(pixel(3, 4), stored) << std::hex << color;
    }
}

TEST_F(DotActions, BitonalDotsAreInkByTheBackground) {
    begin_page(3, 0xFFFFFF);  // white paper: black is ink, red is not
    dot(in_color(0xFF000000u), 1, 1);
    dot(in_color(0xFFFF0000u), 2, 1);
    EXPECT_EQ(pixel(1, 1), 1u);
    EXPECT_EQ(pixel(2, 1), 0u);

    begin_page(3, 0);  // black paper: any colour but black is ink
    dot(in_color(0xFF000000u), 1, 1);
    dot(in_color(0xFFFF0000u), 2, 1);
    EXPECT_EQ(pixel(1, 1), 0u);
    EXPECT_EQ(pixel(2, 1), 1u);
}

TEST_F(DotActions, IndexedDotsWriteThePaletteIndex) {
    begin_page(0);
    dot(in_color(0xFF123456u, 0x1A7), 5, 6);
    EXPECT_EQ(pixel(5, 6), 0xA7u);  // the index's low byte
}

TEST_F(DotActions, AStripOfFivePointsFillsThreeTrianglesAndTwoPointsNone) {
    begin_page(0);
    const VT_Rendition black = in_color(0xFF000000u, 217);
    strip(black, {{0, 0, 0}, {20, 0, 0}});
    EXPECT_EQ(painted(40, 20), 0);
    // Three triangles of a 30 x 10 band: (0,0) (10,10) (10,0) (20,10) (20,0).
    strip(black, {{0, 0, 0}, {0, 10, 0}, {10, 0, 0}, {10, 10, 0}, {20, 0, 0}});
    const int three = painted(40, 20);
    EXPECT_GT(three, 100);
    EXPECT_EQ(pixel(15, 1), 217u);  // inside the third triangle
    EXPECT_EQ(pixel(25, 1), 0u);    // beyond the strip
}

TEST_F(DotActions, AClipRegionKeepsDotsAndStripsInsideIt) {
    begin_page(0);
    // A square of 10 x 10 pixels from (0, 0).
    const float square[] = {0, 0, 0, 10, 0, 0, 10, 10, 0, 0, 10, 0};
    const int32_t counts[] = {4};
    VT_Rendition clipped = in_color(0xFF000000u, 217);
    clipped.set_clip_region(VT_Smart_Pointer<VT_Contour_Set_Data>(new VT_Contour_Set_Data(square, 1, counts)));
    dot(clipped, 5, 5);
    dot(clipped, 15, 5);
    EXPECT_EQ(pixel(5, 5), 217u);
    EXPECT_EQ(pixel(15, 5), 0u);
    strip(clipped, {{0, 0, 0}, {0, 20, 0}, {20, 0, 0}, {20, 20, 0}});
    EXPECT_EQ(pixel(8, 8), 217u);
    EXPECT_EQ(pixel(12, 12), 0u);
    EXPECT_EQ(pixel(18, 1), 0u);
}

// The device's dot action followed by a look at the page, which writes the
// dot before the next one comes.
struct Dot_On_Its_Own {
    VT_Action_Entry device_dot;
    RASTER_Driver* device;
};

void draw_dot_on_its_own(void* owner, const VT_Rendition* rendition, const VT_DCI_Point* point, const uint32_t* color) {
    const auto* on_its_own = static_cast<Dot_On_Its_Own*>(owner);
    reinterpret_cast<VT_Dot_Action>(on_its_own->device_dot.routine)(on_its_own->device_dot.owner, rendition, point,
                                                                     color);
    on_its_own->device->raster().image();
}

// The page gathers dots of one colour and writes each covered pixel once, in
// page order; it must come out as when every dot is written as it comes. The
// strips reach over the page edges, where the squares are pulled inside or
// cut, overlap each other, and cross a dot of another colour drawn between
// them, which the second strip must cover and the first must not.
TEST_F(DotActions, GatheredDotsWriteWhatTheyWriteOneByOne) {
    struct Case {
        float dpi;
        int color_system;
    };
    const Case cases[] = {{300, VT_COLOR_INDEXED}, {500, VT_COLOR_RGB}, {720, VT_COLOR_RGB},
                          {720, VT_COLOR_INDEXED}, {720, VT_COLOR_BITONAL}};
    const VT_Rendition black = in_color(0xFF000000u, 9), blue = in_color(0xFF0000FFu, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " dpi, colour system " << c.color_system);
        begin_page_at(c.dpi, c.color_system);
        const int32_t mx = device().max_x(), my = device().max_y();
        const std::vector<VT_DCI_Point> first{{-3, -2, 0}, {mx / 2, my + 3, 0}, {mx / 3, 2, 0}},
            second{{mx / 3, 2, 0}, {mx + 2, my / 2, 0}, {mx / 2, -1, 0}, {mx / 2, my / 2 + 1, 0}};
        const auto draw = [&] {
            device().raster().image()->clear();
            strip(black, first);
            dot(blue, mx / 2, my / 2);
            dot(blue, mx / 3, my / 3);
            strip(black, second);
            return page_bytes();
        };
        const std::vector<uint8_t> gathered = draw();
        Dot_On_Its_Own on_its_own{device().action(kDotAction), &device()};
        device().set_action(kDotAction, &on_its_own, reinterpret_cast<VT_Action_Routine>(draw_dot_on_its_own), 0,
                            true);
        const std::vector<uint8_t> one_by_one = draw();
        EXPECT_EQ(gathered, one_by_one);
        EXPECT_NE(std::count(one_by_one.begin(), one_by_one.end(), 0), static_cast<long>(one_by_one.size()));
    }
}

TEST_F(DotActions, AStripCancelledHalfWayReleasesThePage) {
    begin_page_at(720, VT_COLOR_RGB);
    host->get_shoebox()->get_plot_info()->get_abort_monitor()->cancel_at_query(20);
    strip(in_color(0xFF000000u), {{0, 0, 0}, {0, 30, 0}, {30, 0, 0}, {30, 30, 0}});
    EXPECT_EQ(device().raster().image(), nullptr);
    dot(in_color(0xFF000000u), 1, 1);  // finds no page either
    EXPECT_EQ(device().raster().image(), nullptr);
}

TEST_F(DotActions, ACancelledPlotReleasesThePageAndDrawsNothing) {
    begin_page(1);
    host->get_shoebox()->get_plot_info()->get_abort_monitor()->cancel();
    dot(in_color(0xFF000000u), 1, 1);
    EXPECT_EQ(device().raster().image(), nullptr);
    strip(in_color(0xFF000000u), {{0, 0, 0}, {0, 5, 0}, {5, 0, 0}});  // finds no page and returns
    EXPECT_EQ(device().raster().image(), nullptr);
}

// A colour system other than 0, 1 and 2 fails the dot routines and the
// clear routine with the palette-depth message and the routine's own name.
TEST_F(DotActions, AnInvalidColourSystemIsASevereErrorOfTheRoutine) {
    struct Case {
        float dpi;
        int action;
        const wchar_t* context;
    };
    const Case cases[] = {
        {360, kDotAction, L"raster_plotter_draw_dci_dot"},
        {720, kDotAction, L"raster_plotter_draw_over400dpi_dci_dot"},
        {360, kClearAction, L"raster_plotter_clear_drawing_buffer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " dpi, action " << c.action);
        begin_page_at(c.dpi, VT_COLOR_RGB);
        RasterDriverTestAccess::set_color_system(device(), 3);
        const VT_Action_Entry& entry = device().action(c.action);
        try {
            if (c.action == kClearAction)
                reinterpret_cast<VT_Clear_Action>(entry.routine)(entry.owner);
            else
                dot(in_color(0xFF000000u), 1, 1);
            ADD_FAILURE() << "no error";
        } catch (const VT_Severe_Error& e) {
            EXPECT_EQ(e.id(), 102);
            ASSERT_FALSE(e.contexts().empty());
            EXPECT_EQ(e.contexts()[0].str(), c.context);
            EXPECT_EQ(e.detail().str(), L"Invalid color system or palette depth");
            EXPECT_EQ(e.revision().str(), L"$Workfile: rasterdraw $ $Revision: 33 $");
        }
    }
}

}  // namespace
