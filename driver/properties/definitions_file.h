// The advanced definitions file "varno305164.px_" beside the driver module:
// where it is, how the Custom Properties dialog loads it into the record
// store when it opens, and how the store and the factory values are written.
#pragma once

#include <string>

#include "windows.h"

// The folder of the driver module's file, ending with the separator, and the
// definitions file in it. Set each time the Custom Properties dialog opens.
extern std::wstring DriverFolder;
extern std::wstring DefinitionsFilePath;

// The driver module's own file.
std::wstring own_module_path();

// Sets DriverFolder and DefinitionsFilePath for a module file.
void locate_definitions(const std::wstring& module_path);

// Fills the record store from the file at DefinitionsFilePath. A file that
// is incorrect (or beyond what the reader takes) is reported in a message
// box owned by `owner`, then replaced by the factory file; a file that
// cannot be read is replaced without a message. When the factory file cannot
// be written, the store is filled from its text all the same.
void read_definitions(HWND owner);

// The opening of the Custom Properties dialog: locates the file beside the
// module and reads it.
void load_definitions(HWND owner);

// Writes the store to DefinitionsFilePath, each record in the canonical form
// of its values. Failures are silent; answers whether the file was written.
bool write_definitions_file();

// Writes the factory file to DefinitionsFilePath (silently, whether or not
// that succeeds) and answers its text.
std::string write_default_definitions();
