// The jobs the engine issued handles for. Jobs left in the table when the
// engine is unloaded are freed with it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "job.h"

namespace qx {

class JobTable {
public:
    // Takes the job and answers its new handle.
    int32_t add(std::unique_ptr<Job> job);
    // The job of a handle; throws EngineError (ENGINE_BAD_HANDLE) for a
    // handle the engine did not issue or whose job was destroyed.
    Job& find(int32_t handle);
    void remove(int32_t handle);

private:
    std::map<int32_t, std::unique_ptr<Job>> m_jobs;
    int32_t m_next_handle = kFirstHandle;

    static constexpr int32_t kFirstHandle = 1001;
};

}  // namespace qx
