/*
 * Reads the QX_ENGINE_FAIL rules afresh at each call and answers the result to inject for a call's
 * number, if a rule names that call and number. InitJob calls are counted here; calls on a job are
 * counted by the job itself. A value that cannot be read throws EngineError, so the call answers
 * ENGINE_FAILURE.
 */
#include "fault_hook.h"

#include <charconv>
#include <cstdlib>

#include "engine_error.h"

namespace qx {

namespace {

constexpr char kVariable[] = "QX_ENGINE_FAIL";

std::optional<std::string> current_value() {
    const char* value = std::getenv(kVariable);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

template <typename Number>
bool read_number(std::string_view text, Number& number) {
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, number);
    // Succeeds only when the whole text is one number, so " 7" or "2x" fail.
    return error == std::errc() && ptr == end;
}

// Splits at the first two colons, so "BandOut:2:-5" gives BandOut, 2 and -5. With fewer than two
// colons no call is read and the rule throws. A third colon leaves text such as "3:4" for the
// code, which read_number rejects.
FaultRule parse_rule(std::string_view rule) {
    const size_t first = rule.find(':');
    const size_t second = first == std::string_view::npos ? first : rule.find(':', first + 1);
    FaultRule parsed{};
    std::optional<EngineCall> call;
    if (second != std::string_view::npos) call = call_from_name(rule.substr(0, first));
    if (!call || !read_number(rule.substr(first + 1, second - first - 1), parsed.number) ||
        parsed.number < 1 || !read_number(rule.substr(second + 1), parsed.result))
        throw EngineError(ENGINE_FAILURE, std::string(kVariable) + ": cannot read \"" +
                                              std::string(rule) +
                                              "\"; expected Function:N:code, N from 1");
    parsed.call = *call;
    return parsed;
}

std::optional<int32_t> find_rule(const std::optional<std::string>& value, EngineCall call,
                                 int number) {
    if (!value) return std::nullopt;
    // When two rules name the same call and number, the first one wins.
    for (const FaultRule& rule : parse_fault_rules(*value))
        if (rule.call == call && rule.number == number) return rule.result;
    return std::nullopt;
}

}  // namespace

std::vector<FaultRule> parse_fault_rules(std::string_view text) {
    std::vector<FaultRule> rules;
    if (text.empty()) return rules;
    for (size_t start = 0;;) {
        const size_t comma = text.find(',', start);
        // An empty piece, such as one left by a doubled or trailing comma, fails in parse_rule.
        rules.push_back(parse_rule(text.substr(start, comma - start)));
        if (comma == std::string_view::npos) return rules;
        start = comma + 1;
    }
}

std::optional<int32_t> FaultHook::on_init_job() {
    std::optional<std::string> value = current_value();
    if (value != m_last_value) {
        m_last_value = value;
        m_init_job_calls = 0;
    }
    ++m_init_job_calls;
    return find_rule(value, EngineCall::InitJob, m_init_job_calls);
}

std::optional<int32_t> FaultHook::on_job_call(EngineCall call, int number) const {
    return find_rule(current_value(), call, number);
}

}  // namespace qx
