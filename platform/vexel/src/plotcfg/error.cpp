#include "plotcfg/error.h"

VEXEL_NAMESPACE_BEGIN

VT_Error::~VT_Error() = default;
VT_Severe_Error::~VT_Severe_Error() = default;
VT_Error_Handler::~VT_Error_Handler() = default;

VEXEL_NAMESPACE_END
