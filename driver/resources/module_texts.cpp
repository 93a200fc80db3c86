/*
 * Copies this build's language texts into the single exported kModuleTexts.
 */
#include "resources/module_texts.h"

#include "language_module_texts.h"

const ModuleTexts kModuleTexts = kLanguageModuleTexts;
