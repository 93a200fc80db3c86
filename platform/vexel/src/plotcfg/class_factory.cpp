#include "plotcfg/class_factory.h"

VEXEL_NAMESPACE_BEGIN

VT_Std_Plotter_Class_Factory::~VT_Std_Plotter_Class_Factory() = default;

VT_Plotter_IO* VT_Std_Plotter_Class_Factory::VD_Create_Plotter_IO(const VT_Smart_Pointer<VT_Error_Handler>& handler) {
    return new VT_Plotter_IO(handler);
}

VEXEL_NAMESPACE_END
