// The device's view of the plot configuration held by its own plotter
// definition, and the values a page takes from it besides the media
// mapping: whether it prints in colour, and how many copies.
#include "description/configured_entry.h"
#include "description/plotter_definition.h"
#include "raster/raster_driver.h"

namespace {

// Colour depth values of the entries printed in colour: RGB and 256 colours.
constexpr int kRGBDepth = 4;
constexpr int kIndexedDepth = 256;

}  // namespace

VT_Smart_Pointer<VT_Std_Plotter_Configuration> RASTER_Driver::plotter_configuration() const {
    if (!m_plotter_definition) return {};
    return m_plotter_definition->get_plotter_configuration();
}

VT_Smart_Pointer<VT_Media_Configuration> RASTER_Driver::media_configuration() const {
    const auto configuration = plotter_configuration();
    if (!configuration) return {};
    return configuration->get_media_configuration();
}

std::optional<VT_ResColorMem_Entry> RASTER_Driver::configured_entry() const {
    if (!m_plotter_definition) return std::nullopt;
    return ::configured_entry(*m_plotter_definition);
}

// Grey levels (negative values) and two colours print in black only.
void RASTER_Driver::read_color_depth() {
    const auto entry = configured_entry();
    const int depth = entry ? entry->color_depth : 0;
    m_engine_selection.ColorOutput = depth == kRGBDepth || depth == kIndexedDepth ? 1 : 0;
}

void RASTER_Driver::read_copies() {
    if (const auto media = media_configuration()) m_engine_selection.copies = media->get_copies();
}
