// The host's error kinds. VT_Error reports an ordinary failure; VT_Severe_Error
// one that leaves the device unusable for the current page.
#pragma once

#include "vexel/exception.h"
#include "vexel/object.h"

class VEXEL_API VT_Error : public VT_Exception {
public:
    using VT_Exception::VT_Exception;
    ~VT_Error() override;
};

class VEXEL_API VT_Severe_Error : public VT_Exception {
public:
    using VT_Exception::VT_Exception;
    ~VT_Severe_Error() override;
};

// Receives the failures of the objects it is given to.
class VEXEL_API VT_Error_Handler : public VT_Object {
public:
    ~VT_Error_Handler() override;
};
