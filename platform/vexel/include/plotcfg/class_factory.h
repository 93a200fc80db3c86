// The host's standard class factory: makes the host objects a driver needs.
// A creation answers null when memory is exhausted.
#pragma once

#include "plotcfg/error.h"
#include "plotcfg/plotter_io.h"
#include "plotcfg/smart_pointer.h"

VEXEL_NAMESPACE_BEGIN

class VEXEL_API VT_Std_Plotter_Class_Factory : public VT_Object {
public:
    ~VT_Std_Plotter_Class_Factory() override;

    virtual VT_Plotter_IO* VD_Create_Plotter_IO(const VT_Smart_Pointer<VT_Error_Handler>& handler);
};

VEXEL_NAMESPACE_END
