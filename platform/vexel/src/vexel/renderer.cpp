/*
 * set_action overwrites the entry at index with owner, routine and argument, storing enabled as 1
 * or 0.
 */
#include "vexel/renderer.h"

VT_Renderer_Data::VT_Renderer_Data() = default;

VT_Renderer_Data::~VT_Renderer_Data() = default;

void VT_Renderer_Data::set_action(int index, void* owner, VT_Action_Routine routine, float argument,
                                  bool enabled) {
    action(index) = VT_Action_Entry{owner, routine, argument, enabled ? 1 : 0};
}
