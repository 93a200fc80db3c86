/*
 * The constructor copies the variable's previous value into a string, because the pointer from
 * getenv may not stay valid after setenv, and the destructor puts that value back or unsets the
 * variable.
 */
#include "scoped_environment.h"

#include <cstdlib>

namespace {

void assign(const std::string& name, const std::optional<std::string>& value) {
    if (value)
        setenv(name.c_str(), value->c_str(), 1);
    else
        unsetenv(name.c_str());
}

}  // namespace

ScopedEnvironment::ScopedEnvironment(const char* name, const std::optional<std::string>& value) : m_name(name) {
    if (const char* previous = std::getenv(name)) m_previous = previous;
    assign(m_name, value);
}

ScopedEnvironment::~ScopedEnvironment() { assign(m_name, m_previous); }
