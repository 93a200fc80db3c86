// Test hook: QX_ENGINE_FAIL="Function:N:code[,Function:N:code...]" makes the
// Nth call of a named engine call answer code and do nothing else. The value
// is read at every call.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine_call.h"

namespace qx {

struct FaultRule {
    EngineCall call;
    int number;  // 1 for the first call
    int32_t result;
};

// Reads the hook's value; a malformed value throws EngineError (-10).
std::vector<FaultRule> parse_fault_rules(std::string_view text);

class FaultHook {
public:
    // Counts one InitJob call and answers its injected result, if any.
    // InitJob calls are counted from the first call that saw the current
    // value of QX_ENGINE_FAIL, so a new value starts the count again.
    std::optional<int32_t> on_init_job();

    // The injected result of call `number` of a job (each job counts its
    // own calls), if any.
    std::optional<int32_t> on_job_call(EngineCall call, int number) const;

private:
    std::optional<std::string> m_last_value;
    int m_init_job_calls = 0;
};

}  // namespace qx
