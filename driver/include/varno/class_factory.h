// The driver's class factory: the host's standard factory, making the
// driver's own capabilities, configuration, definition and caps loader.
// Exported: a host constructs it to describe the printer.
#pragma once

#include "plotcfg/class_factory.h"
#include "varno/export.h"

class VARNO_EXPORT VT_RASTER_Plotter_Class_Factory : public VT_Std_Plotter_Class_Factory {
public:
    VT_RASTER_Plotter_Class_Factory();
    ~VT_RASTER_Plotter_Class_Factory() override;

    VT_Caps_Loader* VD_Create_Caps_Loader(const VT_Smart_Pointer<VT_Error_Handler>& handler) override;
    VT_Std_Plotter_Capabilities* VD_Create_Plotter_Capabilities(const VT_String&, const VT_String&,
                                                                const VT_String&) override;
    VT_Std_Plotter_Configuration* VD_Create_Plotter_Configuration(const VT_String&, const VT_String&,
                                                                  const VT_String&) override;
    VT_Plotter_Definition* VD_Create_Plotter_Definition(const VT_Smart_Pointer<VT_Error_Handler>& handler) override;
};

// The symbol of the factory's constructor, for a host that loads the module
// at run time and looks the constructor up by name (the object itself takes
// sizeof(VT_RASTER_Plotter_Class_Factory) bytes of the host allocator).
inline constexpr char kRasterClassFactoryConstructorSymbol[] = "_ZN31VT_RASTER_Plotter_Class_FactoryC1Ev";
