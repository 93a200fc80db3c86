// The driver's capabilities loader: the host's standard loader for the
// printer's model description, plus one input/output ability of the printer.
#pragma once

#include "varno/export.h"
#include "pmutil/drc_caps_loader.h"

class VARNO_EXPORT RASTER_DRC_Caps_Loader : public PM_DRC_Caps_Loader {
public:
    RASTER_DRC_Caps_Loader();
    explicit RASTER_DRC_Caps_Loader(const VT_Smart_Pointer<VT_Error_Handler>& handler);
    ~RASTER_DRC_Caps_Loader() override;

    bool Load(const VT_Smart_Pointer<VT_Plotter_Definition>& definition, int policy) override;
};
