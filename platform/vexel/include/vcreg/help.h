// The host's help service: opens a topic of a help file in the host's viewer.
#pragma once

#include "vexel/generation.h"
#include "vexel/string.h"
#include "windows.h"

// Receives the help requests: the help file and the topic to show.
using VT_Help_Viewer = void (*)(const VT_String& file, const VT_String& topic);

// Shows the topic; answers false when the host has no viewer.
VEXEL_API bool _DoHtmlHelp(HWND parent, const VT_String& file, const VT_String& topic);

// Host side: the viewer that shows help requests (none by default).
VEXEL_API void SetHelpViewer(VT_Help_Viewer viewer);
