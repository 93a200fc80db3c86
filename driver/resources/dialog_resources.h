// The dialog templates of this build's language and the bitmaps they show.
// The module and its language resource library both carry them.
#pragma once

#include <cstddef>

#include "win32_resources.h"

extern const DIALOG_RESOURCE* const kDialogResources;
extern const std::size_t kDialogResourceCount;
extern const BITMAP_RESOURCE* const kBitmapResources;
extern const std::size_t kBitmapResourceCount;
