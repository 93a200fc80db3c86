// The host's support services: the user's language and the help viewer.
#pragma once

#include "vexel/generation.h"
#include "vexel/string.h"

// The user-interface language of the host as the name of a language folder
// followed by the path separator ("en/", "it/", "sp/").
VEXEL_API VT_String GetLanguage();

// Host side: sets the user-interface language by its folder name ("it").
VEXEL_API void SetLanguage(const VT_String& language);
