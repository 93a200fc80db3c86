/*
 * A capabilities loader whose Load ignores both arguments and always returns false.
 */
#include "plotcfg/caps_loader.h"

VT_Caps_Loader::~VT_Caps_Loader() = default;

bool VT_Caps_Loader::Load(const VT_Smart_Pointer<VT_Plotter_Definition>&, int) { return false; }
