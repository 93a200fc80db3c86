// The device's plotter definitions: the one it builds from the plot's
// definition before a plot, and new ones it makes for the host.
#include <memory>

#include "description/plotter_definition.h"
#include "frame/contexts.h"
#include "frame/failure.h"
#include "frame/message_ids.h"
#include "output/engine_folder.h"
#include "raster/raster_driver.h"

namespace {

[[noreturn]] void fail(const wchar_t* context) {
    raise_error(SourceUnit::raster, IDS_NULL_POINTER, context, unit_name(SourceUnit::raster));
}

// A copy made by the part's own copy operation; null when the part is
// missing or cannot be copied.
template <class Part>
std::unique_ptr<Part> copy_of(const VT_Smart_Pointer<Part>& part) {
    return std::unique_ptr<Part>(part ? part->clone() : nullptr);
}

}  // namespace

void RASTER_Driver::set_plotter_definition(const VT_Smart_Pointer<VT_Plotter_Definition>& definition) {
    // The plot output may still hold the previous definition; the pool
    // deletes it when the output takes the new one below.
    m_plotter_definition.reset();
    auto* own = new VT_RASTER_Plotter_Definition(m_error_handler);
    if (!own) fail(context::set_error_handler);
    m_plotter_definition = own;

    if (!definition) fail(context::set_error_handler);
    auto meta = copy_of(definition->get_meta_capabilities());
    auto capabilities = copy_of(definition->get_plotter_capabilities());
    auto configuration = copy_of(definition->get_plotter_configuration());
    if (!meta || !capabilities || !configuration) fail(context::set_error_handler);
    own->set_meta_capabilities(meta.release());
    own->set_plotter_capabilities(capabilities.release());
    own->set_plotter_configuration(configuration.release());
    own->set_shoebox(definition->get_shoebox());

    const VT_Smart_Pointer<VT_Std_Plotter_Configuration> own_configuration = own->get_plotter_configuration();
    read_custom_items(own_configuration->get_custom_configuration().get());
    set_engine_folder();
    if (m_plotter_io) m_plotter_io->set_plotter_definition(m_plotter_definition);
    spd_initialize_palette();
}

VT_Plotter_Definition* RASTER_Driver::get_plotter_definition() {
    auto* definition = new VT_RASTER_Plotter_Definition(m_error_handler);
    if (!definition) fail(context::get_plotter_definition);
    return definition;
}
