// Sets or clears an environment variable for the lifetime of the object and
// then restores what was there before.
#pragma once

#include <optional>
#include <string>

class ScopedEnvironment {
public:
    // Sets `name` to `value`; std::nullopt clears it.
    ScopedEnvironment(const char* name, const std::optional<std::string>& value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_previous;
};
