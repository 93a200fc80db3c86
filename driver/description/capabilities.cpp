/*
 * Builds the driver's plotter capabilities. The driver's class factory makes each empty part, and
 * each part passes through made together with this source unit, the constructor's context and its
 * variable name. The parts are then handed to the matching setters of the standard capabilities
 * base.
 */
#include "description/capabilities.h"

#include "varno/class_factory.h"
#include "description/owned_part.h"
#include "frame/contexts.h"

VT_RASTER_Plotter_Capabilities::VT_RASTER_Plotter_Capabilities() {
    const VT_String context(context::capabilities_constructor);
    // Fixes the unit and context, so each call below adds only the new part and its variable name.
    const auto make = [&](auto* part, const wchar_t* variable) {
        return made(part, SourceUnit::rasterplcaps, context, variable);
    };
    // The factory is made first because every other part comes from it.
    const auto pCF = make(new VT_RASTER_Plotter_Class_Factory, L"pCF");
    const auto pMediaCaps = make(pCF->VD_Create_Media_Capabilities(), L"pMediaCaps");
    const auto pIOCaps = make(pCF->VD_Create_Plotter_IO_Capabilities(), L"pIOCaps");
    const auto pPhysPenCaps = make(pCF->VD_Create_Pen_Capabilities(), L"pPhysPenCaps");
    const auto pRasterCaps = make(pCF->VD_Create_Raster_Capabilities(), L"pRasterCaps");
    const auto pLinetypeCaps = make(pCF->VD_Create_Linetype_Capabilities(), L"pLinetypeCaps");
    const auto pRCMCaps = make(pCF->VD_Create_ResColorMem_Capabilities(), L"pRCMCaps");
    const auto pInitTermCaps = make(pCF->VD_Create_InitTerm_Capabilities(), L"pInitTermCaps");
    const auto pCustomCaps = make(pCF->VD_Create_Custom_Capabilities(), L"pCustomCaps");
    // Only the setters are guarded: a VT_Exception from any of them gets the constructor's context
    // added and is rethrown, while failures while making the parts above leave without it.
    try {
        set_media_capabilities(pMediaCaps.get());
        set_io_capabilities(pIOCaps.get());
        set_phys_pen_capabilities(pPhysPenCaps.get());
        set_raster_capabilities(pRasterCaps.get());
        set_linetype_capabilities(pLinetypeCaps.get());
        set_res_color_mem_capabilities(pRCMCaps.get());
        set_init_term_capabilities(pInitTermCaps.get());
        set_custom_capabilities(pCustomCaps.get());
    } catch (VT_Exception& e) {
        e.add_context(context);
        throw;
    }
}

VT_RASTER_Plotter_Capabilities::~VT_RASTER_Plotter_Capabilities() = default;
