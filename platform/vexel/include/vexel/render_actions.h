// Positions of the action table that the host's renderer calls, and the
// argument types of each (vexel/action_types.h). A device puts its routines
// at these positions (VT_Renderer_Data::set_action); the renderer casts an
// entry's routine to the type of its position and calls it with the entry's
// owner as first argument.
#pragma once

#include "vexel/generation.h"

enum VT_Action_Position : int {
    VT_ACTION_DCI_POLYTRIANGLE = 13,   // VT_Polytriangle_Action
    VT_ACTION_DCI_DOT = 87,            // VT_Dot_Action
    VT_ACTION_DC_IMAGE = 89,           // VT_DC_Image_Action
    VT_ACTION_DCI_IMAGE = 91,          // VT_DCI_Image_Action
    VT_ACTION_RGB32_ARRAY = 97,        // VT_Pixel_Array_Action
    VT_ACTION_INDEX8_ARRAY = 101,      // VT_Pixel_Array_Action
    VT_ACTION_BITONAL_ARRAY = 105,     // VT_Bitonal_Array_Action
    VT_ACTION_CLEAR = 114,             // VT_Clear_Action
};
