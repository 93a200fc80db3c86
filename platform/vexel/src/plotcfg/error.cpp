/*
 * Defines the out-of-line destructors of the error and error-handler types.
 */
#include "plotcfg/error.h"

VT_Error::~VT_Error() = default;
VT_Severe_Error::~VT_Severe_Error() = default;
VT_Error_Handler::~VT_Error_Handler() = default;
