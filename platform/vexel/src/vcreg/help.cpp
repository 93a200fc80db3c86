/*
 * Stores one help viewer atomically; _DoHtmlHelp ignores the window, shows the topic through the
 * viewer and answers false while none is set.
 */
#include "vcreg/help.h"

#include <atomic>

namespace {
std::atomic<VT_Help_Viewer> viewer{nullptr};
}

bool _DoHtmlHelp(HWND, const VT_String& file, const VT_String& topic) {
    const VT_Help_Viewer show = viewer.load();
    if (!show) return false;
    show(file, topic);
    return true;
}

void SetHelpViewer(VT_Help_Viewer help_viewer) { viewer = help_viewer; }
