/*
 * Implements the test plotter declared in test_device.h. The constructor installs the dot,
 * polytriangle and clear routines in the action table with this object as owner. Each static
 * routine casts the owner back and writes into the public recorders (dots, dot_colors, strips,
 * clears) or into m_grid through paint. The query methods then read m_grid in row-major order.
 */
#include "test_device.h"

#include <algorithm>

#include "vexel/render_actions.h"
#include "vexel/standard_routines.h"

Test_Device::Test_Device(int32_t width, int32_t height, int dpi, Triangles triangles)
    : m_dpi(dpi), m_max_x(width - 1), m_max_y(height - 1), m_triangles(triangles),
      m_grid(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    set_standard_actions(false);
    set_action(VT_ACTION_DCI_POLYTRIANGLE, this, reinterpret_cast<VT_Action_Routine>(&polytriangle_action), 0.0f,
               true);
    set_action(VT_ACTION_DCI_DOT, this, reinterpret_cast<VT_Action_Routine>(&dot_action), 0.0f, true);
    set_action(VT_ACTION_CLEAR, this, reinterpret_cast<VT_Action_Routine>(&clear_action), 0.0f, true);
    // Passes the largest column and row index (width - 1, height - 1), not the pixel counts.
    working_options().set_window_size(m_max_x, m_max_y);
    working_options().set_color_system(1);
}

const Test_Device::Pixel& Test_Device::at(int32_t x, int32_t y) const {
    // Row-major index; vector::at throws std::out_of_range only for an index past the end of the
    // whole grid.
    return m_grid.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(width()) + static_cast<std::size_t>(x));
}

int Test_Device::painted_count() const {
    return static_cast<int>(std::count_if(m_grid.begin(), m_grid.end(), [](const Pixel& p) { return p.paints > 0; }));
}

int Test_Device::most_paints() const {
    int most = 0;
    for (const Pixel& p : m_grid) most = std::max(most, p.paints);
    return most;
}

int Test_Device::painted_in_column(int32_t x) const {
    int n = 0;
    for (int32_t y = 0; y <= m_max_y; ++y) n += painted(x, y) ? 1 : 0;
    return n;
}

int Test_Device::painted_in_row(int32_t y) const {
    int n = 0;
    for (int32_t x = 0; x <= m_max_x; ++x) n += painted(x, y) ? 1 : 0;
    return n;
}

void Test_Device::draw_polytriangle(const VT_Rendition* rendition, const std::vector<VT_DCI_Point>& points) {
    const VT_Action_Entry& entry = action(VT_ACTION_DCI_POLYTRIANGLE);
    // Calls through the table entry rather than polytriangle_action directly, so whatever routine
    // the table holds at that moment is the one run.
    reinterpret_cast<VT_Polytriangle_Action>(entry.routine)(entry.owner, rendition,
                                                             static_cast<int32_t>(points.size()), points.data());
}

void Test_Device::paint(int32_t x, int32_t y, const VT_Rendition* rendition) {
    // Dots off the grid are dropped before the grid is indexed.
    if (x < 0 || x > m_max_x || y < 0 || y > m_max_y) return;
    if (const VT_Contour_Set_Data* clip = rendition->clip_region();
        clip && !clip->point_inside(static_cast<float>(x), static_cast<float>(y), 0.0f))
        return;
    Pixel& p = m_grid[static_cast<std::size_t>(y) * static_cast<std::size_t>(width()) + static_cast<std::size_t>(x)];
    ++p.paints;
    // The pixel keeps the colour of its last paint, while paints counts every paint.
    p.color = rendition->color().rgb;
}

void Test_Device::dot_action(void* owner, const VT_Rendition* rendition, const VT_DCI_Point* point,
                             const uint32_t*) {
    auto* device = static_cast<Test_Device*>(owner);
    // Recorded before any clipping, so dots off the grid or outside the clip region still appear
    // in dots.
    device->dots.push_back(*point);
    device->dot_colors.push_back(rendition->color().rgb);
    if (device->m_dpi <= 400) {
        device->paint(point->x, point->y, rendition);
        return;
    }
    // With m_max_x 9, x = 9 gives c0 = 6 (columns 6 to 9), x = 4 gives 3 (columns 3 to 6), and x =
    // 0 gives 0.
    const int32_t c0 = point->x > device->m_max_x - 3 ? device->m_max_x - 3 : point->x > 0 ? point->x - 1 : point->x;
    // Rows are worked from the bottom. With m_max_y 9, y = 5 gives r0 = 2 and paints rows 7 to 4,
    // which is y - 1 to y + 2. y = 9 clamps r0 to 0 and paints rows 9 to 6.
    const int32_t r0 = std::clamp(device->m_max_y - point->y - 2, 0, device->m_max_y - 3);
    for (int32_t c = c0; c < c0 + 4; ++c)
        for (int32_t r = r0; r < r0 + 4; ++r) device->paint(c, device->m_max_y - r, rendition);
}

void Test_Device::polytriangle_action(void* owner, const VT_Rendition* rendition, int32_t count,
                                      const VT_DCI_Point* points) {
    auto* device = static_cast<Test_Device*>(owner);
    device->strips.emplace_back(points, points + count);
    // In record mode the strip is kept and nothing is painted.
    if (device->m_triangles == Triangles::record) return;
    if (rendition->clip_region() || rendition->fill_code() == VT_FILL_SCREENED) {
        VD_Standard_Draw_DCI_Polytriangle(device, rendition, count, points);
        return;
    }
    const float weight = rendition->line_weight() > 0.0f ? rendition->line_weight() : 1.0f;
    // For example, 600 dpi with weight 0 (taken as 1) gives step 60, and 5 dpi gives 0.5,
    // truncated to 0 and raised to 1.
    const int32_t step = std::max(1, static_cast<int32_t>(static_cast<float>(device->m_dpi) * 0.1f * weight));
    // Each consecutive triple of the strip is one triangle, so a strip of fewer than three points
    // draws nothing.
    for (int32_t i = 0; i + 2 < count; ++i) {
        const VT_DCI_Point* t = points + i;
        const auto [min_x, max_x] = std::minmax({t[0].x, t[1].x, t[2].x});
        const auto [min_y, max_y] = std::minmax({t[0].y, t[1].y, t[2].y});
        // The flag is true when the triangle's bounding box is wider than it is tall.
        VD_Fill_2DI_Polygon(device, rendition, 3, t, 1, step, max_x - min_x > max_y - min_y, false);
    }
}

// Counts the call only; the grid is left as it is.
void Test_Device::clear_action(void* owner) { ++static_cast<Test_Device*>(owner)->clears; }
