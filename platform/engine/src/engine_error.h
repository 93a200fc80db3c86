// A failed engine call: the result it answers and a text saying what went
// wrong (shown by the call trace).
#pragma once

#include <stdexcept>
#include <string>

#include "qx_peng56.h"

namespace qx {

class EngineError : public std::runtime_error {
public:
    EngineError(EngineResult result, const std::string& what)
        : std::runtime_error(what), m_result(result) {}

    EngineResult result() const { return m_result; }

private:
    EngineResult m_result;
};

}  // namespace qx
