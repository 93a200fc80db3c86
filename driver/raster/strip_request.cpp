/*
 * Fills a Strip_Plan for one streamed image. plan_strips advances the picture serial and lets a
 * helper for the device's colour system choose the mode, the padded row width, the pixel kind, the
 * palette, key, background and foreground. It then copies the source's values and splits the
 * height into strips that fit kStripBytes. Colour values travel as three bytes, and 16-bit values
 * go low byte first.
 */
#include "raster/strip_request.h"

#include <algorithm>

#include "output/palette_table.h"
#include "vexel/rendition.h"

namespace {

// Only the three colour bytes of the back colour decide whether the background counts as black.
constexpr uint32_t kColorBytes = 0x00FFFFFFu;
// The key colour of RGB strips: red 42, green 78, blue 87.
constexpr std::array<uint8_t, 3> kRGBKey{42, 78, 87};
constexpr uint8_t kIndexedKey = 254;
constexpr std::array<uint8_t, 3> kWhite{255, 255, 255};
constexpr std::array<uint8_t, 3> kBlack{0, 0, 0};

// A 16-bit value in the request's three-byte form.
std::array<uint8_t, 3> value16(uint16_t value) {
    // Example: 0x1234 becomes {0x34, 0x12, 0}.
    return {static_cast<uint8_t>(value & 0xFFu), static_cast<uint8_t>(value >> 8), 0};
}

void set_palette(Strip_Plan& plan, std::initializer_list<std::array<uint8_t, 3>> colors) {
    std::size_t i = 0;
    for (const auto& color : colors)
        for (const uint8_t byte : color) plan.palette[i++] = byte;
    // The request points into this plan's own array, so a copy of the plan still points at the
    // original's palette.
    plan.request.palette = plan.palette.data();
    plan.request.palette_entries = static_cast<int32_t>(colors.size());
}

void plan_indexed(RASTER_Driver& device, const VT_Rendition* rendition, Strip_Plan& plan, int32_t width) {
    VT_Strip_Request& request = plan.request;
    plan.mode = Strip_Mode::temporary_indexed;
    // Rows are padded to four bytes: width 10 gives 12.
    plan.byte_width = (width + 3) / 4 * 4;
    plan.image_palette = image_palette(device.palette());
    for (int index = 0; index < VT_Palette::capacity; ++index) {
        const PaletteRGB color = palette_rgb(device.palette().entry(index));
        const auto at = static_cast<std::size_t>(3 * index);
        plan.palette[at] = static_cast<uint8_t>(color.red);
        plan.palette[at + 1] = static_cast<uint8_t>(color.green);
        plan.palette[at + 2] = static_cast<uint8_t>(color.blue);
    }
    request.palette = plan.palette.data();
    request.palette_entries = VT_Palette::capacity;
    request.pixel_kind = VT_STRIP_INDEXED;
    request.bits_per_pixel = 8;
    request.background = value16(0);
    request.key = value16(kIndexedKey);
    request.foreground = value16(static_cast<uint8_t>(rendition->color().index));
    // Replaces the serial plan_strips took, advancing the counter a second time.
    request.serial_number = static_cast<uint32_t>(device.next_picture_serial());
}

void plan_rgb(const RASTER_Driver& device, const VT_Rendition* rendition, const VT_Image_Row_Source& source,
              Strip_Plan& plan, int32_t width) {
    VT_Strip_Request& request = plan.request;
    // A clip region or a source flag of 1 selects the direct mode.
    const bool direct = source.flag == 1 || rendition->clip_region();
    plan.mode = direct ? Strip_Mode::direct_rgb : Strip_Mode::temporary_rgb;
    plan.byte_width = 4 * width;
    request.pixel_kind = VT_STRIP_RGBA;
    request.bits_per_pixel = 32;
    const uint32_t back = device.back_color();
    request.background = {static_cast<uint8_t>(back >> 16), static_cast<uint8_t>(back >> 8),
                          static_cast<uint8_t>(back)};
    request.key = kRGBKey;
    request.foreground = source.foreground;
}

void plan_bitonal(RASTER_Driver& device, const VT_Rendition* rendition, const VT_Image_Row_Source& source,
                  Strip_Plan& plan, int32_t width) {
    VT_Strip_Request& request = plan.request;
    const bool black_background = (device.back_color() & kColorBytes) == 0;
    request.key = value16(0);
    if (!black_background && source.flag == 0 && rendition->clip_region()) {
        plan.mode = Strip_Mode::temporary_bitonal;
        // Rows are whole 32-bit words of bits: width 100 gives 16 bytes (128 bits), and width 1
        // gives 4.
        plan.byte_width = (width + 31) / 8 / 4 * 4;
        request.pixel_kind = VT_STRIP_ONE_BIT;
        request.bits_per_pixel = 1;
        request.background = value16(0);
        request.foreground = value16(1);
        set_palette(plan, {kWhite, kBlack});
        return;
    }
    plan.mode = Strip_Mode::direct_bitonal;
    plan.byte_width = (width + 3) / 4 * 4;
    request.pixel_kind = VT_STRIP_INDEXED;
    request.bits_per_pixel = 2;
    // Palette index 1 is black and 2 is white, so a black background gets background 1 and
    // foreground 2, and any other background gets the reverse.
    request.background = value16(black_background ? 1 : 2);
    request.foreground = value16(black_background ? 2 : 1);
    set_palette(plan, {kWhite, kBlack, kWhite, kWhite});
    request.serial_number = static_cast<uint32_t>(device.next_picture_serial());
}

}  // namespace

bool plan_strips(RASTER_Driver& device, const VT_Rendition* rendition, const VT_Image_Row_Source& source,
                 int32_t width, int32_t height, Strip_Plan& plan) {
    VT_Strip_Request& request = plan.request;
    request.serial_number = static_cast<uint32_t>(device.next_picture_serial());
    switch (device.color_system()) {
    case VT_COLOR_INDEXED: plan_indexed(device, rendition, plan, width); break;
    case VT_COLOR_RGB: plan_rgb(device, rendition, source, plan, width); break;
    case VT_COLOR_BITONAL: plan_bitonal(device, rendition, source, plan, width); break;
    // An unknown colour system answers false after the counter has already advanced.
    default: return false;
    }
    request.source = source.source;
    request.pass_through = source.pass_through;
    request.constant = 1.0;
    request.matrix = source.matrix;
    // A row wider than a whole strip still makes strips of one row.
    plan.rows = std::min(std::max(kStripBytes / std::max(plan.byte_width, 1), 1), height);
    // A height of 0 makes rows 0 and so no strips.
    plan.count = plan.rows > 0 ? (height + plan.rows - 1) / plan.rows : 0;
    request.strip_count = static_cast<uint16_t>(plan.count);
    return true;
}
