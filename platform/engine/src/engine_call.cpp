/*
 * Maps each EngineCall to its exported name and back, for trace lines and the QX_ENGINE_FAIL
 * rules.
 */
#include "engine_call.h"

#include <array>

namespace qx {

namespace {

// Listed in enum order, because the enum value is the index into this array.
constexpr std::array<std::string_view, kEngineCallCount> kNames = {"InitJob", "InitPage", "BandOut",
                                                                   "TerminatePage", "DestroyJob"};

}  // namespace

std::string_view call_name(EngineCall call) { return kNames[static_cast<size_t>(call)]; }

std::optional<EngineCall> call_from_name(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<EngineCall>(i);
    return std::nullopt;
}

}  // namespace qx
