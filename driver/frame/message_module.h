// The message module: the language resource library from which the error
// messages, string 2 and the spool-status dialogs are loaded.
#pragma once

#include "vexel/string.h"
#include "windows.h"

HINSTANCE message_module();
void set_message_module(HINSTANCE module);

// Loads a string of the message module (4096-character buffer); a missing
// string gives an empty text.
VT_String load_message(UINT id);
// Loads a string of the module's own resources (4096-character buffer).
VT_String load_module_string(UINT id);
