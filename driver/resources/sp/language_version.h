// The language of this build's version resource and its texts.
#pragma once

#include "win32_resources.h"

inline constexpr VERSION_TRANSLATION kLanguageTranslation{0x0C0A, 1200};
inline constexpr const wchar_t* kLanguageFileDescription = L"Controlador de impresión raster VARNO";
