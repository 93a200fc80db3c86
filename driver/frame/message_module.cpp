/*
 * Keeps the message module handle in one module-wide variable, set at start-up and cleared at
 * shut-down. Strings are loaded either from that handle or from the MFC resource handle.
 */
#include "frame/message_module.h"

#include "afxwin.h"

namespace {
HINSTANCE g_message_module = nullptr;

VT_String load_from(HINSTANCE module, UINT id) {
    wchar_t buffer[4096];
    LoadStringW(module, id, buffer, 4096);
    return VT_String(buffer);
}
}  // namespace

HINSTANCE message_module() { return g_message_module; }

void set_message_module(HINSTANCE module) { g_message_module = module; }

VT_String load_message(UINT id) { return load_from(g_message_module, id); }

VT_String load_module_string(UINT id) { return load_from(AfxGetResourceHandle(), id); }
