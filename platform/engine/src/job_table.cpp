/*
 * Keeps the jobs by handle and issues handles that count up from 1001.
 */
#include "job_table.h"

#include <string>
#include <utility>

#include "engine_error.h"

namespace qx {

namespace {

// Wraps from INT32_MAX to 1, so no handle is ever 0 or negative.
int32_t following(int32_t handle) { return handle == INT32_MAX ? 1 : handle + 1; }

}  // namespace

int32_t JobTable::add(std::unique_ptr<Job> job) {
    int32_t handle = m_next_handle;
    while (m_jobs.contains(handle)) handle = following(handle);
    m_jobs.emplace(handle, std::move(job));
    m_next_handle = following(handle);
    return handle;
}

Job& JobTable::find(int32_t handle) {
    auto found = m_jobs.find(handle);
    if (found == m_jobs.end())
        throw EngineError(ENGINE_BAD_HANDLE,
                          "handle " + std::to_string(handle) + " was not issued by the engine");
    return *found->second;
}

void JobTable::remove(int32_t handle) { m_jobs.erase(handle); }

}  // namespace qx
