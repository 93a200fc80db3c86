#pragma once

// The subset of the Windows API that the driver modules and their host use:
// base types, library loading, module paths, path splitting, string and
// version resources, the operating-system version and message boxes. Wide
// text is wchar_t (UTF-32 here); paths are handed to the operating system as
// UTF-8 and use '/' as separator.

#include <cstddef>
#include <cstdio>
#include <cstdint>

#include "win32_export.h"

typedef int BOOL;
typedef unsigned int UINT;
typedef std::uintptr_t UINT_PTR;
typedef std::uint32_t DWORD;
typedef std::uintptr_t DWORD_PTR;
typedef std::uint8_t BYTE;
typedef std::uint16_t WORD;
typedef int errno_t;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef const char* LPCSTR;
typedef const wchar_t* LPCWSTR;
typedef wchar_t* LPWSTR;
typedef wchar_t WCHAR;

struct HINSTANCE__;
typedef HINSTANCE__* HINSTANCE;
typedef HINSTANCE HMODULE;
struct HWND__;
typedef HWND__* HWND;
typedef void (*FARPROC)();

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Reasons passed to a library's DllMain.
#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1

// Last-error codes.
#define ERROR_SUCCESS 0
#define ERROR_INVALID_HANDLE 6
#define ERROR_NOT_SUPPORTED 50
#define ERROR_INVALID_PARAMETER 87
#define ERROR_INSUFFICIENT_BUFFER 122
#define ERROR_MOD_NOT_FOUND 126
#define ERROR_PROC_NOT_FOUND 127
#define ERROR_DLL_INIT_FAILED 1114
#define ERROR_RESOURCE_DATA_NOT_FOUND 1812
#define ERROR_RESOURCE_TYPE_NOT_FOUND 1813
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814

// Code pages.
#define CP_WINDOWS_LATIN_1 1252

#define GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT 0x2
#define GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS 0x4

// Path component limits, terminator included.
#define _MAX_PATH 260
#define _MAX_DRIVE 3
#define _MAX_DIR 256
#define _MAX_FNAME 256
#define _MAX_EXT 256

// The platform of the operating-system version.
#define VER_PLATFORM_WIN32_NT 2

struct OSVERSIONINFOW {
    DWORD dwOSVersionInfoSize;  // set by the caller to the size of the structure
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    WCHAR szCSDVersion[128];
};

// Message box buttons, icons and answers.
#define MB_OK 0x0
#define MB_OKCANCEL 0x1
#define MB_YESNO 0x4
#define MB_ICONHAND 0x10
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONQUESTION 0x20
#define MB_ICONEXCLAMATION 0x30
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONINFORMATION 0x40
#define IDOK 1
#define IDCANCEL 2
#define IDYES 6
#define IDNO 7

extern "C" {

WIN32_API DWORD GetLastError();
WIN32_API void SetLastError(DWORD error);

// Loads a library (dlopen, symbols kept local) and, when it exports
// `BOOL DllMain(HINSTANCE, DWORD, LPVOID)`, runs its attach; an entry point
// answering FALSE refuses the load. Loading a library again answers the same
// handle and counts the reference. As a Windows host's application folder
// serves the DLLs it loads, the libraries a library needs are taken from the
// lib/ folder of the running program's installation (bin/ beside lib/)
// wherever the library lies; its own run path is searched as well. A bare
// name without a folder is looked for first in the running program's folder.
WIN32_API HMODULE LoadLibraryW(LPCWSTR path);
// Why the last LoadLibraryW of the calling thread failed, in the system
// loader's words (the file, or the library it needs that cannot be found,
// and why) or saying that the entry point refused; empty after a load that
// succeeded. GetLastError keeps the error number. The text stays valid until
// the thread's next LoadLibraryW.
WIN32_API LPCWSTR GetLastLoadFailureW();
// Drops one reference; the last one runs DllMain's detach and unloads.
WIN32_API BOOL FreeLibrary(HMODULE module);
// A symbol defined by that library itself (not by one of its dependencies).
WIN32_API FARPROC GetProcAddress(HMODULE module, LPCSTR name);

// The module's full path; a null module is the executable.
WIN32_API DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size);
// The module that contains an address (GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS
// is required). Without GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT the
// answer holds a reference that FreeLibrary releases.
WIN32_API BOOL GetModuleHandleExW(DWORD flags, LPCWSTR addressOrName, HMODULE* module);

// Splits a path into drive (always empty here), folder (with its trailing
// '/'), file name and extension (from the file name's last '.'). Any output
// may be null with size 0.
WIN32_API errno_t _wsplitpath_s(LPCWSTR path, wchar_t* drive, std::size_t driveSize, wchar_t* dir,
                                std::size_t dirSize, wchar_t* fname, std::size_t fnameSize, wchar_t* ext,
                                std::size_t extSize);
// Joins drive, folder, file name and extension; adds the '/' after a folder
// and the '.' before an extension where they are missing.
WIN32_API errno_t _wmakepath_s(wchar_t* path, std::size_t size, LPCWSTR drive, LPCWSTR dir, LPCWSTR fname,
                               LPCWSTR ext);

// Copies string `id` of the module's string table (a null module is the
// executable), truncated to bufferMax - 1 characters; answers its length.
// A missing string answers 0 and leaves an empty text.
WIN32_API int LoadStringW(HINSTANCE module, UINT id, LPWSTR buffer, int bufferMax);

// The version resource of a library file (see win32_resources.h), read
// without starting the library: it is opened without running its DllMain and
// closed again (the loader still constructs and destroys its static objects
// when it was not loaded before). GetFileVersionInfoSizeW answers the size of the version block
// (0 with ERROR_RESOURCE_TYPE_NOT_FOUND when the file cannot be read as a
// library or has no version resource) and sets *handle, when given, to 0.
// GetFileVersionInfoW copies the block into a buffer of at least that size,
// aligned like a DWORD; the block is self-contained and may be moved.
WIN32_API DWORD GetFileVersionInfoSizeW(LPCWSTR path, DWORD* handle);
WIN32_API BOOL GetFileVersionInfoW(LPCWSTR path, DWORD handle, DWORD size, LPVOID data);
// A value of a version block, as a pointer into the block and its length;
// the sub-block paths are written here as C literals:
//   "\\VarFileInfo\\Translation"   the translation list, one DWORD per
//       translation (language id in the low word, code page in the high
//       word); the length in bytes
//   "\\StringFileInfo\\<language><code page>\\<name>"   with language and
//       code page in 8 hex digits (e.g. "040904B0"): the named text; the
//       length in characters, terminator included
// Names and hex digits may be in either case. Anything else answers FALSE
// with ERROR_RESOURCE_TYPE_NOT_FOUND; a block not made by GetFileVersionInfoW
// answers FALSE with ERROR_INVALID_PARAMETER.
WIN32_API BOOL VerQueryValueW(LPCVOID block, LPCWSTR subBlock, LPVOID* buffer, UINT* length);

// The operating-system version, taken from the running kernel: platform
// VER_PLATFORM_WIN32_NT; major, minor and build the first three numbers of
// the kernel release; szCSDVersion the kernel name and release ("Linux
// 6.1.0-18-amd64"). info->dwOSVersionInfoSize must be at least the size of
// the structure.
WIN32_API BOOL GetVersionExW(OSVERSIONINFOW* info);

// Shows a message box through the current UI backend (see win32_ui.h).
WIN32_API int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);

// Converts wide text to the narrow text of a code page. Only code page 1252
// (Windows Latin 1) is offered; flags must be 0. `wideCount` -1 converts up
// to and including the terminator. A character the page lacks becomes
// `defaultChar` ('?' when null) and sets *usedDefault when given. With
// `narrowSize` 0 the answer is the size needed; otherwise the bytes written,
// or 0 with ERROR_INSUFFICIENT_BUFFER when they do not fit (ERROR_INVALID_PARAMETER
// for another code page, flags, or a missing text).
WIN32_API int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int wideCount, char* narrow,
                                  int narrowSize, LPCSTR defaultChar, BOOL* usedDefault);

// Opens a file by its wide path with a C library mode ("rb", "wb", ...);
// null when it cannot be opened.
WIN32_API std::FILE* _wfopen(LPCWSTR path, LPCWSTR mode);

// Sharing modes of _wfsopen.
#define _SH_DENYRW 0x10
#define _SH_DENYNO 0x40

// Opens a file as _wfopen does, with a sharing mode. _SH_DENYRW: the file is
// this handle's alone until it is closed; the open fails (null, errno
// EBUSY) while another _SH_DENYRW handle, of this process or another,
// holds it, and a "w" mode empties the file only once it is held. A process
// that ends lets its handles go. _SH_DENYNO: shared, as _wfopen. Other
// sharing modes fail with EINVAL. Handles opened without _SH_DENYRW are not
// kept out.
WIN32_API std::FILE* _wfsopen(LPCWSTR path, LPCWSTR mode, int shareFlag);

// Suspends the calling thread for at least `milliseconds`.
WIN32_API void Sleep(DWORD milliseconds);

}  // extern "C"
