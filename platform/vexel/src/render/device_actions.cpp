/*
 * Looks up the device's action entries and pairs each enabled routine with its owner pointer, so
 * the renderer can call the routine without checking flags again. When the device has no
 * polytriangle action but the host's standard actions are on, polytriangles fall back to the
 * host's routine. For images, the integer-point action is preferred over the floating-point one.
 * drawing_box gives the pixel bounds that drawing is limited to.
 */
#include "device_actions.h"

#include <limits>

#include "vexel/render_actions.h"
#include "vexel/standard_routines.h"

namespace render {

namespace {

// A disabled entry yields null even when a routine is stored, so callers only need to test the
// result.
template <class Routine>
Routine enabled_routine(const VT_Action_Entry& entry) {
    return entry.enabled ? reinterpret_cast<Routine>(entry.routine) : nullptr;
}

// Adapts the host routine to the action signature; the fallback passes the device itself as owner,
// and this function casts it back.
void host_polytriangle(void* device, const VT_Rendition* rendition, int32_t count, const VT_DCI_Point* points) {
    VD_Standard_Draw_DCI_Polytriangle(static_cast<VT_Plotter_Device_Data*>(device), rendition, count, points);
}

}  // namespace

Dot_Target dot_action(const VT_Plotter_Device_Data& device) {
    const VT_Action_Entry& entry = device.action(VT_ACTION_DCI_DOT);
    return Dot_Target{enabled_routine<VT_Dot_Action>(entry), entry.owner};
}

Polytriangle_Target polytriangle_action(VT_Plotter_Device_Data& device) {
    const VT_Action_Entry& entry = device.action(VT_ACTION_DCI_POLYTRIANGLE);
    if (auto routine = enabled_routine<VT_Polytriangle_Action>(entry)) return Polytriangle_Target{routine, entry.owner};
    if (device.standard_actions()) return Polytriangle_Target{host_polytriangle, &device};
    return {};
}

Image_Target image_action(const VT_Plotter_Device_Data& device) {
    const VT_Action_Entry& dci = device.action(VT_ACTION_DCI_IMAGE);
    if (auto routine = enabled_routine<VT_DCI_Image_Action>(dci)) return Image_Target{routine, nullptr, dci.owner};
    const VT_Action_Entry& dc = device.action(VT_ACTION_DC_IMAGE);
    if (auto routine = enabled_routine<VT_DC_Image_Action>(dc)) return Image_Target{nullptr, routine, dc.owner};
    return {};
}

// The owner is written even when the action is disabled, so owner must point to writable storage.
VT_Clear_Action clear_action(const VT_Plotter_Device_Data& device, void** owner) {
    const VT_Action_Entry& entry = device.action(VT_ACTION_CLEAR);
    *owner = entry.owner;
    return enabled_routine<VT_Clear_Action>(entry);
}

Pixel_Box drawing_box(const VT_Plotter_Device_Data& device) {
    const auto [width, height] = device.working_renderer_options().window_size();
    if (width <= 0 || height <= 0) {
        // With no window set, the box spans the whole int32 range. The upper bound is one past
        // INT32_MAX, held in int64 so that it cannot overflow.
        constexpr int64_t low = std::numeric_limits<int32_t>::min();
        constexpr int64_t high = int64_t{std::numeric_limits<int32_t>::max()} + 1;
        return Pixel_Box{low, low, high, high};
    }
    // Example: a 100 by 50 window gives a box from -8, -8 to 109, 59.
    return Pixel_Box{-window_margin, -window_margin, width + 1 + window_margin, height + 1 + window_margin};
}

}  // namespace render
