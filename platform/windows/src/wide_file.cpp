#include "wide_text.h"
#include "win32_export.h"
#include "windows.h"

std::FILE* _wfopen(LPCWSTR path, LPCWSTR mode) {
    if (!path || !mode) return nullptr;
    return std::fopen(win32::to_utf8(path).c_str(), win32::to_utf8(mode).c_str());
}
