// The folder the print engine and its sub-modules are loaded from: the
// folder of the host application's executable followed by "drv/". It is one
// for the whole module, fixed whenever a device takes a plotter definition.
#pragma once

#include <string>

// Files of the engine folder.
inline constexpr wchar_t kEngineLibrary[] = L"QX_PENG56.DLL";
inline constexpr wchar_t kToneModule[] = L"QX_MODA61.DLL";
inline constexpr wchar_t kRowEncoderModule[] = L"QX_MODB03.DLL";
inline constexpr wchar_t kMatteBlack8InkModule[] = L"QX_MODC0N.DLL";
inline constexpr wchar_t kPhotoBlack12InkModule[] = L"QX_MODC0S.DLL";
inline constexpr wchar_t kMatteBlack12InkModule[] = L"QX_MODC1S.DLL";

// Sets the engine folder from the path of the running host executable.
void set_engine_folder();
// The engine folder of an executable given by its full path.
std::wstring engine_folder_of(const wchar_t* executable_path);
// The engine folder; empty until it is first set.
const std::wstring& engine_folder();
// The path of a file of the engine folder as the engine's records carry it:
// narrow, code page 1252, a character that page lacks written as '?'.
std::string engine_file_path(const wchar_t* file_name);
