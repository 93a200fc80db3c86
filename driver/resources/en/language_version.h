// The language of this build's version resource and its texts.
#pragma once

#include "win32_resources.h"

inline constexpr VERSION_TRANSLATION kLanguageTranslation{0x0409, 1200};
inline constexpr const wchar_t* kLanguageFileDescription = L"VARNO raster printer driver";
