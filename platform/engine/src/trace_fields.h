// The records handed to the engine calls as text for the call trace: every
// field as record.offset=value with the field's offset in the engine's
// 32-bit layout. A pointer field shows what it points at.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "qx_peng56.h"

namespace qx {

std::string describe_job_records(const EngineJobParams* job, const EngineModuleList* modules);
std::string describe_page_record(const EnginePageParams* page);
std::string describe_band(const BandRect* source, const BandBitmap* bitmap, int32_t zero,
                          const BandRect* destination, const int32_t* words);

// A text in double quotes; quotes, backslashes and bytes outside printable
// ASCII are escaped (\", \\, \xNN).
std::string quoted(std::string_view text);

}  // namespace qx
