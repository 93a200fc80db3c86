// The five calls the engine exports. Every call runs under one lock, reads
// the test hooks from the environment, answers a result code and never lets
// an exception out.
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "call_records.h"
#include "call_trace.h"
#include "engine_error.h"
#include "fault_hook.h"
#include "job.h"
#include "job_table.h"
#include "qx_peng56.h"
#include "trace_fields.h"

#define QX_ENGINE_EXPORT extern "C" __attribute__((visibility("default")))

namespace qx {

namespace {

struct EngineState {
    std::mutex mutex;
    JobTable jobs;
    FaultHook faults;
};

// Lives until the engine is unloaded; jobs never destroyed go with it.
EngineState& engine() {
    static EngineState state;
    return state;
}

CallOutcome injected(int32_t result) { return {result, {}, true}; }

template <typename Body>
CallOutcome guarded(Body&& body) {
    try {
        return body();
    } catch (const EngineError& error) {
        return {error.result(), error.what(), false};
    } catch (const std::bad_alloc&) {
        return {ENGINE_NO_MEMORY, "memory exhausted", false};
    } catch (const std::exception& error) {
        return {ENGINE_FAILURE, error.what(), false};
    }
}

// Runs a call and writes its trace line. `describe` answers the handle and
// the records of the call as text once the call is done.
template <typename Body, typename Describe>
int32_t run_call(EngineCall call, Body&& body, Describe&& describe) {
    EngineState& state = engine();
    std::lock_guard lock(state.mutex);
    std::optional<CallTrace> trace;
    const CallOutcome outcome = guarded([&] {
        trace = CallTrace::from_environment();
        return body(state);
    });
    if (trace) {
        try {
            const auto [handle, fields] = describe();
            trace->write(call, handle, outcome, fields);
        } catch (const std::exception&) {
            // Out of memory for the line: the call's result stands.
        }
    }
    return outcome.result;
}

std::string no_records() { return {}; }

// Runs a call on an issued job: finds it, counts the call for the fault
// hook, then runs the action. `describe` answers the records as text.
template <typename Action, typename Describe>
int32_t run_job_call(EngineCall call, int32_t handle, Action&& action, Describe&& describe) {
    return run_call(
        call,
        [&](EngineState& state) {
            Job& job = state.jobs.find(handle);
            if (auto result = state.faults.on_job_call(call, job.count_call(call)))
                return injected(*result);
            action(state, job);
            return CallOutcome{};
        },
        [&] { return std::pair(std::to_string(handle), describe()); });
}

}  // namespace

}  // namespace qx

QX_ENGINE_EXPORT int32_t InitJob(int32_t* handle, EngineJobParams* job, EngineModuleList* modules) {
    using namespace qx;
    return run_call(
        EngineCall::InitJob,
        [&](EngineState& state) {
            if (handle != nullptr) *handle = 0;
            if (auto result = state.faults.on_init_job()) return injected(*result);
            if (handle == nullptr)
                throw EngineError(ENGINE_CALL_VIOLATION, "no place for the job handle");
            auto created = std::make_unique<Job>(read_job_records(job, modules));
            *handle = state.jobs.add(std::move(created));
            return CallOutcome{};
        },
        [&] {
            return std::pair(handle != nullptr ? std::to_string(*handle) : std::string("null"),
                             describe_job_records(job, modules));
        });
}

QX_ENGINE_EXPORT int32_t InitPage(int32_t handle, EnginePageParams* page) {
    using namespace qx;
    return run_job_call(
        EngineCall::InitPage, handle,
        [&](EngineState&, Job& job) { job.init_page(read_page_record(page)); },
        [&] { return describe_page_record(page); });
}

QX_ENGINE_EXPORT int32_t BandOut(int32_t handle, const BandRect* source, const BandBitmap* bitmap,
                                 int32_t zero, const BandRect* destination, int32_t* words) {
    using namespace qx;
    return run_job_call(
        EngineCall::BandOut, handle,
        [&](EngineState&, Job& job) { job.band_out(read_band(source, bitmap, destination)); },
        [&] { return describe_band(source, bitmap, zero, destination, words); });
}

QX_ENGINE_EXPORT int32_t TerminatePage(int32_t handle) {
    using namespace qx;
    return run_job_call(
        EngineCall::TerminatePage, handle, [](EngineState&, Job& job) { job.terminate_page(); },
        no_records);
}

QX_ENGINE_EXPORT int32_t DestroyJob(int32_t handle) {
    using namespace qx;
    return run_job_call(
        EngineCall::DestroyJob, handle,
        [&](EngineState& state, Job& job) {
            job.check_destroyable();
            state.jobs.remove(handle);
        },
        no_records);
}

static_assert(std::is_same_v<decltype(&InitJob), EngineInitJob>);
static_assert(std::is_same_v<decltype(&InitPage), EngineInitPage>);
static_assert(std::is_same_v<decltype(&BandOut), EngineBandOut>);
static_assert(std::is_same_v<decltype(&TerminatePage), EngineTerminatePage>);
static_assert(std::is_same_v<decltype(&DestroyJob), EngineDestroyJob>);
