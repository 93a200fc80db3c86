// How the renderer asks a device to draw a primitive: its colour, its clip
// region, its line weight and its fill code.
#pragma once

#include <cstdint>

#include "plotcfg/smart_pointer.h"
#include "vexel/contour_set.h"

class VEXEL_API VT_Rendition {
public:
    // The drawing colour, as a host colour (byte 0 blue, 1 green, 2 red,
    // 3 alpha) and as an index of the device palette.
    struct Color {
        uint32_t rgb = 0;
        int32_t index = 0;
    };

    const Color& color() const { return m_color; }
    void set_color(uint32_t rgb, int32_t index) { m_color = {rgb, index}; }

    // The clip region; null when the primitive is not clipped. A user takes
    // a counted reference (VT_Smart_Pointer) for as long as it uses it.
    VT_Contour_Set_Data* clip_region() const { return m_clip_region.get(); }
    void set_clip_region(const VT_Smart_Pointer<VT_Contour_Set_Data>& region) { m_clip_region = region; }

    // Line weight in millimetres; 0 or less means the thinnest line.
    float line_weight() const { return m_line_weight; }
    void set_line_weight(float weight) { m_line_weight = weight; }

    // How a filled area is filled (see VT_FILL_* in vexel/standard_routines.h).
    int32_t fill_code() const { return m_fill_code; }
    void set_fill_code(int32_t code) { m_fill_code = code; }

private:
    Color m_color;
    VT_Smart_Pointer<VT_Contour_Set_Data> m_clip_region;
    float m_line_weight = 0.0f;
    int32_t m_fill_code = 0;
};
