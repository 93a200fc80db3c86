// The device's actions as the renderer calls them: each is looked up once
// per primitive and then called as often as the primitive needs.
#pragma once

#include <cstdint>

#include "plotcfg/device_data.h"
#include "span_scanner.h"
#include "vexel/action_types.h"

namespace render {

// Dots and strips this far outside the device window are not drawn. It keeps
// the few pixels a device's dot square reaches, and spares the work of
// geometry far off the page.
constexpr int64_t window_margin = 8;

struct Dot_Target {
    VT_Dot_Action routine = nullptr;
    void* owner = nullptr;

    explicit operator bool() const { return routine != nullptr; }
    void operator()(const VT_Rendition* rendition, const VT_DCI_Point& point) const {
        routine(owner, rendition, &point, nullptr);
    }
};

struct Polytriangle_Target {
    VT_Polytriangle_Action routine = nullptr;
    void* owner = nullptr;

    explicit operator bool() const { return routine != nullptr; }
    void operator()(const VT_Rendition* rendition, int32_t count, const VT_DCI_Point* points) const {
        routine(owner, rendition, count, points);
    }
};

// The enabled dot action; empty when the device has none.
Dot_Target dot_action(const VT_Plotter_Device_Data& device);
// The enabled polytriangle action; when the device has none and the host's
// standard actions are on, VD_Standard_Draw_DCI_Polytriangle for the device.
Polytriangle_Target polytriangle_action(VT_Plotter_Device_Data& device);
// The device's image actions: the integer one (91) when enabled, else the
// floating-point one (89); both empty when the device takes no images.
struct Image_Target {
    VT_DCI_Image_Action dci = nullptr;
    VT_DC_Image_Action dc = nullptr;
    void* owner = nullptr;

    explicit operator bool() const { return dci || dc; }
    // Hands `image` over with its top-left pixel at `point`.
    void operator()(const VT_Rendition* rendition, const VT_DCI_Point& point, const VT_Shared_Image* image) const {
        if (dci) {
            dci(owner, rendition, &point, image);
            return;
        }
        const VT_DC_Point at{static_cast<float>(point.x), static_cast<float>(point.y), static_cast<float>(point.z)};
        dc(owner, rendition, &at, image);
    }
};
Image_Target image_action(const VT_Plotter_Device_Data& device);

// The enabled clear action, or null.
VT_Clear_Action clear_action(const VT_Plotter_Device_Data& device, void** owner);

// The pixels worth drawing: the device window of the working renderer options
// (columns 0 .. width, rows 0 .. height) grown by window_margin; the whole
// 32-bit plane while the device has not set its window.
Pixel_Box drawing_box(const VT_Plotter_Device_Data& device);

}  // namespace render
