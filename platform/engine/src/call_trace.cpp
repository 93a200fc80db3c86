/*
 * Opens the trace file named by QX_ENGINE_TRACE and appends one text line per engine call to it.
 * The engine opens the file anew at each call, and the Closer of the unique_ptr closes it when
 * that CallTrace is destroyed.
 */
#include "call_trace.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine_error.h"
#include "trace_fields.h"

namespace qx {

namespace {

constexpr char kVariable[] = "QX_ENGINE_TRACE";

}  // namespace

std::optional<CallTrace> CallTrace::from_environment() {
    const char* path = std::getenv(kVariable);
    // An empty value counts as unset, so no trace is written.
    if (path == nullptr || *path == '\0') return std::nullopt;
    // Append mode keeps the lines of earlier calls and earlier runs.
    std::FILE* file = std::fopen(path, "a");
    if (file == nullptr)
        throw EngineError(ENGINE_FAILURE, std::string(kVariable) + ": cannot open " + path + ": " +
                                              std::strerror(errno));
    return CallTrace(file);
}

void CallTrace::write(EngineCall call, std::string_view handle, const CallOutcome& outcome,
                      std::string_view fields) {
    std::string line(call_name(call));
    line += " handle=";
    line += handle;
    line += " result=" + std::to_string(outcome.result);
    line += fields;
    if (outcome.injected) line += " fault=injected";
    if (!outcome.error.empty()) line += " error=" + quoted(outcome.error);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), m_file.get());
}

}  // namespace qx
