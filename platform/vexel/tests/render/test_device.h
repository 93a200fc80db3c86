// A plotter device for the renderer's tests. Its dot action paints into a
// pixel grid that counts how often each pixel was painted; dots outside the
// grid and, with a clip region, outside the region are dropped, as a raster
// device does. Its polytriangle action records the strips it receives and,
// in forwarding mode, fills them the way the raster device does: through
// VD_Standard_Draw_DCI_Polytriangle for clipped or screened renditions, else
// one VD_Fill_2DI_Polygon per triangle with the device's step and sweep.
// Above 400 dpi the dot is a 4 x 4 square placed as the raster device places
// it (columns x - 1 .. x + 2, rows y - 1 .. y + 2, pulled inside the grid).
#pragma once

#include <cstdint>
#include <vector>

#include "plotcfg/device_data.h"
#include "vexel/rendition.h"

class Test_Device : public VT_Plotter_Device_Data {
public:
    enum class Triangles { record, forward };

    struct Pixel {
        int paints = 0;
        uint32_t color = 0;
    };

    Test_Device(int32_t width, int32_t height, int dpi, Triangles triangles);

    int dpi() const { return m_dpi; }
    int32_t width() const { return m_max_x + 1; }
    int32_t height() const { return m_max_y + 1; }
    const Pixel& at(int32_t x, int32_t y) const;
    bool painted(int32_t x, int32_t y) const { return at(x, y).paints > 0; }
    // Pixels painted at least once, and the most paints of any pixel.
    int painted_count() const;
    int most_paints() const;
    // Rows (or columns) painted in column x (row y).
    int painted_in_column(int32_t x) const;
    int painted_in_row(int32_t y) const;

    VT_Renderer_Options& options() { return working_options(); }
    // Calls the polytriangle action of the table, as the renderer does.
    void draw_polytriangle(const VT_Rendition* rendition, const std::vector<VT_DCI_Point>& points);

    std::vector<std::vector<VT_DCI_Point>> strips;  // every polytriangle call
    std::vector<VT_DCI_Point> dots;                 // every dot, in order
    std::vector<uint32_t> dot_colors;               // the rendition colour of every dot
    int clears = 0;

private:
    static void dot_action(void* owner, const VT_Rendition* rendition, const VT_DCI_Point* point,
                           const uint32_t* color);
    static void polytriangle_action(void* owner, const VT_Rendition* rendition, int32_t count,
                                    const VT_DCI_Point* points);
    static void clear_action(void* owner);

    void paint(int32_t x, int32_t y, const VT_Rendition* rendition);

    int m_dpi;
    int32_t m_max_x, m_max_y;
    Triangles m_triangles;
    std::vector<Pixel> m_grid;
};
