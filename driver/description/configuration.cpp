/*
 * Builds the driver's plotter configuration: the driver's class factory makes six empty parts,
 * each passing through made, and the standard configuration's setters take them.
 */
#include "description/configuration.h"

#include "varno/class_factory.h"
#include "description/owned_part.h"
#include "frame/contexts.h"

VT_RASTER_Plotter_Configuration::VT_RASTER_Plotter_Configuration() {
    const VT_String context(context::configuration_constructor);
    const auto make = [&](auto* part, const wchar_t* variable) {
        return made(part, SourceUnit::rasterplcfg, context, variable);
    };
    // The factory is tagged with the unit's name rather than the constructor context that the
    // parts below get.
    const auto pCF = made(new VT_RASTER_Plotter_Class_Factory, SourceUnit::rasterplcfg,
                          unit_name(SourceUnit::rasterplcfg), L"pCF");
    const auto pMediaCfg = make(pCF->VD_Create_Media_Configuration(), L"pMediaCfg");
    const auto pIOCfg = make(pCF->VD_Create_Plotter_IO_Configuration(), L"pIOCfg");
    const auto pPhysPenCfg = make(pCF->VD_Create_Pen_Configuration(), L"pPhysPenCfg");
    const auto pRCMCfg = make(pCF->VD_Create_ResColorMem_Configuration(), L"pRCMCfg");
    const auto pInitTermCfg = make(pCF->VD_Create_InitTerm_Configuration(), L"pInitTermCfg");
    const auto pCustomCfg = make(pCF->VD_Create_Custom_Configurations(), L"pCustomCfg");
    // A VT_Exception from a setter gets the constructor's context added and is rethrown.
    try {
        set_media_configuration(pMediaCfg.get());
        set_io_configuration(pIOCfg.get());
        set_phys_pen_configuration(pPhysPenCfg.get());
        set_res_color_mem_configuration(pRCMCfg.get());
        set_init_term_configuration(pInitTermCfg.get());
        set_custom_configuration(pCustomCfg.get());
    } catch (VT_Exception& e) {
        e.add_context(context);
        throw;
    }
}

VT_RASTER_Plotter_Configuration::~VT_RASTER_Plotter_Configuration() = default;
