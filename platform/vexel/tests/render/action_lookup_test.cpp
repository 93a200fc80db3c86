// The renderer looks each action up once per primitive: the tests swap the
// table entry after its first call, and every later call of the same
// primitive must still reach the routine it started with.
#include <gtest/gtest.h>

#include <vector>

#include "test_device.h"
#include "vexel/render.h"
#include "vexel/render_actions.h"
#include "vexel/standard_routines.h"

namespace {

// Which routine each call reached: 1 the first, 2 the one swapped in.
std::vector<int> reached;
VT_Action_Entry swapped_entry;

template <int Routine, int Position>
struct Swapping {
    static void dot(void* owner, const VT_Rendition*, const VT_DCI_Point*, const uint32_t*) { hit(owner); }
    static void polytriangle(void* owner, const VT_Rendition*, int32_t, const VT_DCI_Point*) { hit(owner); }
    static void hit(void* owner) {
        reached.push_back(Routine);
        if constexpr (Routine == 1) {
            auto* device = static_cast<Test_Device*>(owner);
            auto* second = Position == VT_ACTION_DCI_DOT
                               ? reinterpret_cast<VT_Action_Routine>(&Swapping<2, Position>::dot)
                               : reinterpret_cast<VT_Action_Routine>(&Swapping<2, Position>::polytriangle);
            device->set_action(Position, owner, second, 0.0f, true);
        }
    }
};

struct Primitive {
    const char* name;
    int position;
    void (*draw)(Test_Device&);
};

void thin_line(Test_Device& device) {
    VT_Renderer(device, 360).polyline(std::vector<VT_DC_Point>{{2, 2, 0}, {40, 30, 0}, {5, 35, 0}}, 0.0f, false);
}
void thick_line(Test_Device& device) {
    // Enough segments for several batches of strips.
    std::vector<VT_DC_Point> zigzag;
    for (int i = 0; i < 2000; ++i) zigzag.push_back({float(i % 2 ? 10 : 40), float(i) * 0.02f, 0});
    VT_Renderer(device, 360).polyline(zigzag, 1.0f, false);
}
void saw_fill(Test_Device& device) {
    // A saw-toothed left side: every row has another span, so the
    // rectangles fill several batches of strips.
    std::vector<VT_DC_Point> saw{{50, 0, 0}, {50, 3000, 0}};
    for (int y = 3000; y >= 0; --y) saw.push_back({float(y % 2 ? 5 : 0), float(y), 0});
    VT_Renderer(device, 360).fill(saw, std::vector<int32_t>{int32_t(saw.size())}, VT_Fill_Rule::even_odd);
}
void host_fill(Test_Device& device) {
    const std::vector<VT_DCI_Point> square{{0, 0, 0}, {20, 0, 0}, {20, 20, 0}, {0, 20, 0}};
    VT_Rendition rendition;
    VD_Fill_2DI_Polygon(&device, &rendition, 4, square.data(), 1, 3, false, true);
}
void host_polytriangle(Test_Device& device) {
    const std::vector<VT_DCI_Point> strip{{0, 0, 0}, {20, 0, 0}, {0, 20, 0}, {20, 20, 0}, {0, 40, 0}};
    VT_Rendition rendition;
    VD_Standard_Draw_DCI_Polytriangle(&device, &rendition, 5, strip.data());
}

TEST(ActionLookup, OncePerPrimitive) {
    const Primitive primitives[] = {
        {"thin line", VT_ACTION_DCI_DOT, thin_line},
        {"thick line", VT_ACTION_DCI_POLYTRIANGLE, thick_line},
        {"fill", VT_ACTION_DCI_POLYTRIANGLE, saw_fill},
        {"host fill", VT_ACTION_DCI_DOT, host_fill},
        {"host polytriangle", VT_ACTION_DCI_DOT, host_polytriangle},
    };
    for (const Primitive& p : primitives) {
        SCOPED_TRACE(p.name);
        Test_Device device(60, 3000, 360, Test_Device::Triangles::record);
        const auto first = p.position == VT_ACTION_DCI_DOT
                               ? reinterpret_cast<VT_Action_Routine>(&Swapping<1, VT_ACTION_DCI_DOT>::dot)
                               : reinterpret_cast<VT_Action_Routine>(
                                     &Swapping<1, VT_ACTION_DCI_POLYTRIANGLE>::polytriangle);
        device.set_action(p.position, &device, first, 0.0f, true);
        reached.clear();
        p.draw(device);
        ASSERT_GT(reached.size(), 2u);
        EXPECT_EQ(std::count(reached.begin(), reached.end(), 1), static_cast<long>(reached.size()));
        // The next primitive looks the table up again and finds the new routine.
        reached.clear();
        p.draw(device);
        ASSERT_FALSE(reached.empty());
        EXPECT_EQ(std::count(reached.begin(), reached.end(), 2), static_cast<long>(reached.size()));
    }
}

TEST(ActionLookup, ClearAndDotReachTheirPositions) {
    Test_Device device(10, 10, 360, Test_Device::Triangles::record);
    VT_Renderer renderer(device, 360);
    renderer.clear();
    renderer.clear();
    EXPECT_EQ(device.clears, 2);
    ASSERT_TRUE(renderer.dot({3.5f, 4.49f, 0}));
    ASSERT_EQ(device.dots.size(), 1u);
    EXPECT_EQ(device.dots[0].x, 4);
    EXPECT_EQ(device.dots[0].y, 4);
    // Disabled entries are not called.
    device.action(VT_ACTION_CLEAR).enabled = 0;
    device.action(VT_ACTION_DCI_DOT).enabled = 0;
    renderer.clear();
    renderer.dot({1, 1, 0});
    EXPECT_EQ(device.clears, 2);
    EXPECT_EQ(device.dots.size(), 1u);
}

}  // namespace
