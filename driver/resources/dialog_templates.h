// The templates of the Custom Properties and Paper Config dialogs, in this
// build's language.
#pragma once

#include "win32_resources.h"

extern const DIALOG_RESOURCE kCustomPropertiesTemplate;
extern const DIALOG_RESOURCE kPaperConfigTemplate;
