/*
 * Maps a print engine result code to its module text, which is the detail shown when an engine
 * call fails; any code not listed gets the other-error text.
 */
#include "output/engine_results.h"

#include "qx_peng56.h"
#include "resources/module_texts.h"

const wchar_t* engine_result_text(int32_t result) {
    switch (result) {
    case ENGINE_CALL_VIOLATION: return kModuleTexts.api_call_violation;
    case ENGINE_NO_MEMORY: return kModuleTexts.failed_to_write_memory;
    case ENGINE_BAD_HANDLE: return kModuleTexts.incorrect_handle;
    case ENGINE_FAILURE: return kModuleTexts.unidentified_error;
    case ENGINE_SPOOLER_ERROR: return kModuleTexts.spooler_error;
    default: return kModuleTexts.other_error;
    }
}
