/*
 * Gives the host the driver's own objects: each creation call returns a newly allocated driver
 * type behind the host's base-class pointer. The three strings passed to the capabilities and
 * configuration calls are ignored. The capabilities and configuration constructors also create
 * this factory to make their parts.
 */
#include "varno/class_factory.h"

#include "description/caps_loader.h"
#include "description/capabilities.h"
#include "description/configuration.h"
#include "description/plotter_definition.h"

VT_RASTER_Plotter_Class_Factory::VT_RASTER_Plotter_Class_Factory() = default;
VT_RASTER_Plotter_Class_Factory::~VT_RASTER_Plotter_Class_Factory() = default;

// Each creation allocates with the host allocator: null when memory is
// exhausted; a constructor that throws releases the memory and the
// exception reaches the host.
VT_Caps_Loader* VT_RASTER_Plotter_Class_Factory::VD_Create_Caps_Loader(
    const VT_Smart_Pointer<VT_Error_Handler>& handler) {
    // The host's error handler goes on to the loader.
    return new RASTER_DRC_Caps_Loader(handler);
}

VT_Std_Plotter_Capabilities* VT_RASTER_Plotter_Class_Factory::VD_Create_Plotter_Capabilities(const VT_String&,
                                                                                             const VT_String&,
                                                                                             const VT_String&) {
    // The constructor builds all eight parts through another factory of this type.
    return new VT_RASTER_Plotter_Capabilities;
}

VT_Std_Plotter_Configuration* VT_RASTER_Plotter_Class_Factory::VD_Create_Plotter_Configuration(const VT_String&,
                                                                                               const VT_String&,
                                                                                               const VT_String&) {
    return new VT_RASTER_Plotter_Configuration;
}

VT_Plotter_Definition* VT_RASTER_Plotter_Class_Factory::VD_Create_Plotter_Definition(
    const VT_Smart_Pointer<VT_Error_Handler>& handler) {
    // The definition receives the same error handler as the loader.
    return new VT_RASTER_Plotter_Definition(handler);
}
