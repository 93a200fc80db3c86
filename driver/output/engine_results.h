// Texts of the print engine's result codes, in this build's language; the
// detail of the errors that a failed engine call raises.
#pragma once

#include <cstdint>

const wchar_t* engine_result_text(int32_t result);
