// The five engine calls, by name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qx {

enum class EngineCall { InitJob, InitPage, BandOut, TerminatePage, DestroyJob };

inline constexpr int kEngineCallCount = 5;

// What a call answered; error says why it failed, injected marks a result
// given by the QX_ENGINE_FAIL test hook.
struct CallOutcome {
    int32_t result = 0;
    std::string error;
    bool injected = false;
};

std::string_view call_name(EngineCall call);
std::optional<EngineCall> call_from_name(std::string_view name);

}  // namespace qx
