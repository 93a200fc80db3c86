// Result codes of the engine calls, each from its cause.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine_harness.h"

namespace engine_test {
namespace {

using EngineResults = EngineTest;

// A named change to fresh factory records, with the result InitJob must return after it.
struct JobCase {
    const char* name;
    std::function<void(JobRecords&)> change;
    int32_t expected;
};

// Defects in the records give ENGINE_CALL_VIOLATION, and sub-modules that can't be loaded or are
// the wrong file give ENGINE_FAILURE. Either way the handle must stay 0 and no data may be
// written.
TEST_F(EngineResults, InitJobChecksItsRecordsAndLoadsItsSubModules) {
    // The module-path lambdas capture this folder by reference; it lives until the loop ends.
    const std::string folder = engine_folder();
    const JobCase cases[] = {
        {"factory records", [](JobRecords&) {}, ENGINE_OK},
        {"720 by 360 dpi", [](JobRecords& r) { r.job.resolution_x = 720; }, ENGINE_OK},
        {"job version 7", [](JobRecords& r) { r.job.version = 7; }, ENGINE_CALL_VIOLATION},
        {"paper version 1", [](JobRecords& r) { r.paper.version = 1; }, ENGINE_CALL_VIOLATION},
        {"ink version 2", [](JobRecords& r) { r.ink.version = 2; }, ENGINE_CALL_VIOLATION},
        {"resolution x 300", [](JobRecords& r) { r.job.resolution_x = 300; },
         ENGINE_CALL_VIOLATION},
        {"resolution y 1440", [](JobRecords& r) { r.job.resolution_y = 1440; },
         ENGINE_CALL_VIOLATION},
        {"no paper record", [](JobRecords& r) { r.job.paper = nullptr; }, ENGINE_CALL_VIOLATION},
        {"no ink record", [](JobRecords& r) { r.job.ink = nullptr; }, ENGINE_CALL_VIOLATION},
        {"no black ink code", [](JobRecords& r) { r.ink.black_ink_codes = nullptr; },
         ENGINE_CALL_VIOLATION},
        {"printable height 0", [](JobRecords& r) { r.job.printable_height = 0; },
         ENGINE_CALL_VIOLATION},
        {"no output callback", [](JobRecords& r) { r.modules.output = nullptr; },
         ENGINE_CALL_VIOLATION},
        {"ink module count 2", [](JobRecords& r) { r.modules.ink_module_count = 2; },
         ENGINE_CALL_VIOLATION},
        {"photo black ink set with black ink 1",
         [](JobRecords& r) {
             // The photo black ink module needs black ink code 1. The same module with the factory
             // code 11 is refused, and the factory module refuses code 1, so the code must match
             // the module.
             r.use_ink_module("QX_MODC0S.DLL");
             r.black_ink_code = 1;
         },
         ENGINE_OK},
        {"12-type matte black ink set with black ink 11",
         [](JobRecords& r) { r.use_ink_module("QX_MODC1S.DLL"); }, ENGINE_OK},
        {"photo black ink set with black ink 11",
         [](JobRecords& r) { r.use_ink_module("QX_MODC0S.DLL"); }, ENGINE_CALL_VIOLATION},
        {"8-type ink set with black ink 1", [](JobRecords& r) { r.black_ink_code = 1; },
         ENGINE_CALL_VIOLATION},
        {"missing QX_MODA61.DLL",
         [&](JobRecords& r) {
             r.module_a = folder + "QX_MODA62.DLL";
             // c_str is taken after the assignment and from the string r owns, so the pointer
             // stays valid while InitJob reads it in this case.
             r.modules.module_a = r.module_a.c_str();
         },
         ENGINE_FAILURE},
        {"missing QX_MODB03.DLL",
         [&](JobRecords& r) {
             r.module_b = "/nonexistent/QX_MODB03.DLL";
             r.modules.module_b = r.module_b.c_str();
         },
         ENGINE_FAILURE},
        {"missing ink module", [](JobRecords& r) { r.use_ink_module("QX_MODC9X.DLL"); },
         ENGINE_FAILURE},
        {"tone module in place of the row encoder",
         [](JobRecords& r) { r.modules.module_b = r.module_a.c_str(); }, ENGINE_FAILURE},
        {"engine in place of the ink module",
         [](JobRecords& r) { r.use_ink_module("QX_PENG56.DLL"); }, ENGINE_FAILURE},
    };
    for (const JobCase& c : cases) {
        // Each case builds its own JobRecords, so no change carries over into the next case.
        JobRecords changed;
        c.change(changed);
        output.clear();
        int32_t handle = -1;
        EXPECT_EQ(engine.init_job(&handle, &changed.job, &changed.modules), c.expected) << c.name;
        // Accepted jobs are destroyed at once, so every case starts with no open job. Refused ones
        // must turn the −1 handle into 0 and write nothing, not even the sync word.
        if (c.expected == ENGINE_OK) {
            EXPECT_NE(handle, 0) << c.name;
            EXPECT_EQ(engine.destroy_job(handle), ENGINE_OK) << c.name;
        } else {
            EXPECT_EQ(handle, 0) << c.name;
            EXPECT_TRUE(output.bytes().empty()) << c.name << ": a refused job wrote data";
        }
    }
}

// A null handle pointer, job record or module record is each refused with ENGINE_CALL_VIOLATION
// before anything is written.
TEST_F(EngineResults, InitJobWithoutItsArguments) {
    int32_t handle = 0;
    EXPECT_EQ(engine.init_job(nullptr, &records.job, &records.modules), ENGINE_CALL_VIOLATION);
    EXPECT_EQ(engine.init_job(&handle, nullptr, &records.modules), ENGINE_CALL_VIOLATION);
    EXPECT_EQ(engine.init_job(&handle, &records.job, nullptr), ENGINE_CALL_VIOLATION);
    EXPECT_TRUE(output.bytes().empty());
}

// A page record with version 2 or gamma 0, or no page record at all, is refused, and none of these
// refusals stops the job from opening its page with a valid record afterwards.
TEST_F(EngineResults, MalformedPageRecordsAndBands) {
    set_page_size(4, 4);
    int32_t handle = 0;
    ASSERT_EQ(engine.init_job(&handle, &records.job, &records.modules), ENGINE_OK);
    records.page.version = 2;
    EXPECT_EQ(engine.init_page(handle, &records.page), ENGINE_CALL_VIOLATION);
    records.page.version = 1;
    records.page.gamma = 0;
    EXPECT_EQ(engine.init_page(handle, &records.page), ENGINE_CALL_VIOLATION);
    records.page.gamma = 180;
    EXPECT_EQ(engine.init_page(handle, nullptr), ENGINE_CALL_VIOLATION);
    ASSERT_EQ(engine.init_page(handle, &records.page), ENGINE_OK);

    Bitmap bitmap(4, 2);
    // The bitmap rows are declared 16 bytes long. narrow declares 12, less than the 16 that works,
    // and taller asks for 3 destination rows from a 2-row source.
    BandBitmap bits{16, bitmap.bits.data()};
    const BandRect source{0, 0, 4, 2};
    const BandRect taller{0, 0, 4, 3};
    const BandRect fits{0, 0, 4, 2};
    BandBitmap narrow{12, bitmap.bits.data()};
    BandBitmap no_pixels{16, nullptr};
    EXPECT_EQ(engine.band_out(handle, &source, &bits, 0, &taller, nullptr), ENGINE_CALL_VIOLATION);
    EXPECT_EQ(engine.band_out(handle, &source, &narrow, 0, &fits, nullptr), ENGINE_CALL_VIOLATION);
    EXPECT_EQ(engine.band_out(handle, &source, &no_pixels, 0, &fits, nullptr),
              ENGINE_CALL_VIOLATION);
    EXPECT_EQ(engine.band_out(handle, &source, nullptr, 0, &fits, nullptr), ENGINE_CALL_VIOLATION);
    // Still only the 4-byte sync word: refused bands don't even let the page header out.
    EXPECT_EQ(output.bytes().size(), 4u) << "a refused band wrote data";
    EXPECT_EQ(engine.band_out(handle, &source, &bits, 0, &fits, nullptr), ENGINE_OK);
    finish_job(handle);
}

TEST_F(EngineResults, CallsOutOfOrder) {
    set_page_size(4, 4);
    Bitmap bitmap(4, 2);
    int32_t handle = 0;
    ASSERT_EQ(engine.init_job(&handle, &records.job, &records.modules), ENGINE_OK);
    // Each out-of-order call gets ENGINE_CALL_VIOLATION and leaves the job usable.
    EXPECT_EQ(send_band(handle, bitmap, 0, 2, 0), ENGINE_CALL_VIOLATION) << "band before InitPage";
    EXPECT_EQ(engine.terminate_page(handle), ENGINE_CALL_VIOLATION) << "no page to terminate";
    ASSERT_EQ(engine.init_page(handle, &records.page), ENGINE_OK);
    EXPECT_EQ(engine.init_page(handle, &records.page), ENGINE_CALL_VIOLATION) << "page open";
    ASSERT_EQ(send_band(handle, bitmap, 0, 2, 2), ENGINE_OK);
    // After a band covering rows 2 and 3, the next band may not start above row 4, so one at row 1
    // is refused.
    EXPECT_EQ(send_band(handle, bitmap, 0, 2, 1), ENGINE_CALL_VIOLATION) << "band above row 4";
    EXPECT_EQ(engine.destroy_job(handle), ENGINE_CALL_VIOLATION) << "page open";
    // finish_job still closes the page and the job, and the stream holds one page.
    finish_job(handle);
    ASSERT_EQ(decode_stream(output.bytes()).size(), 1u);
}

// After DestroyJob, its handle is no longer valid, and neither are handle + 1, 0 or −1: every call
// answers ENGINE_BAD_HANDLE for each of them.
TEST_F(EngineResults, HandlesTheEngineDidNotIssue) {
    int32_t handle = 0;
    ASSERT_EQ(engine.init_job(&handle, &records.job, &records.modules), ENGINE_OK);
    ASSERT_EQ(engine.destroy_job(handle), ENGINE_OK);
    Bitmap bitmap(1, 1);
    for (const int32_t foreign : {handle, handle + 1, 0, -1}) {
        EXPECT_EQ(engine.init_page(foreign, &records.page), ENGINE_BAD_HANDLE) << foreign;
        EXPECT_EQ(send_band(foreign, bitmap, 0, 1, 0), ENGINE_BAD_HANDLE) << foreign;
        EXPECT_EQ(engine.terminate_page(foreign), ENGINE_BAD_HANDLE) << foreign;
        EXPECT_EQ(engine.destroy_job(foreign), ENGINE_BAD_HANDLE) << foreign;
    }
}

TEST_F(EngineResults, OutputRefusedAtTheSyncWord) {
    // The output refuses its very first write, the sync word, so InitJob answers
    // ENGINE_SPOOLER_ERROR, hands out no handle and tries the write only once.
    output.refuse_after(0);
    int32_t handle = -1;
    EXPECT_EQ(engine.init_job(&handle, &records.job, &records.modules), ENGINE_SPOOLER_ERROR);
    EXPECT_EQ(handle, 0);
    EXPECT_EQ(output.refusals(), 1);
}

TEST_F(EngineResults, OutputRefusedDuringAPageBreaksTheJob) {
    set_page_size(4, 4);
    // The 4-byte sync word gets through, and the next write, the page data that comes with the
    // first band, is refused.
    output.refuse_after(4);
    Bitmap bitmap(4, 2);
    const int32_t handle = start_job();
    EXPECT_EQ(send_band(handle, bitmap, 0, 2, 0), ENGINE_SPOOLER_ERROR);
    // After the refusal, later bands and TerminatePage keep answering ENGINE_SPOOLER_ERROR without
    // writing again, as the single refusal counted below shows.
    EXPECT_EQ(send_band(handle, bitmap, 0, 2, 2), ENGINE_SPOOLER_ERROR);
    EXPECT_EQ(engine.terminate_page(handle), ENGINE_SPOOLER_ERROR);
    // The failed TerminatePage leaves the page open, yet DestroyJob still frees the job, and
    // afterwards the handle is unknown.
    EXPECT_EQ(engine.init_page(handle, &records.page), ENGINE_CALL_VIOLATION) << "page still open";
    EXPECT_EQ(engine.destroy_job(handle), ENGINE_OK);
    EXPECT_EQ(output.refusals(), 1) << "the engine kept writing after a refusal";
    EXPECT_EQ(engine.destroy_job(handle), ENGINE_BAD_HANDLE);
}

// The driver unloads the engine without DestroyJob when a call fails: the
// jobs left go with the engine, sub-modules included.
TEST(EngineUnload, JobsNeverDestroyedAreFreedWithTheEngine) {
    // Not a fixture test, so it builds its own records and output capture and keeps the
    // EngineLibrary inside the block below, whose end is what the final check measures.
    JobRecords records;
    OutputCapture output;
    {
        EngineLibrary engine;
        int32_t handle = 0;
        ASSERT_EQ(engine.init_job(&handle, &records.job, &records.modules), ENGINE_OK);
        ASSERT_EQ(engine.init_page(handle, &records.page), ENGINE_OK);
        // With RTLD_NOLOAD, dlopen returns a handle only for a library that is already loaded, so
        // this shows InitJob loaded module A. The dlclose drops the reference this dlopen added.
        void* loaded = dlopen(records.module_a.c_str(), RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(loaded, nullptr);
        dlclose(loaded);
    }
    // Once the engine's block has ended, none of the three sub-modules may still be loaded, even
    // though the open job and page were never closed.
    for (const std::string& module : {records.module_a, records.module_b, records.ink_module})
        EXPECT_EQ(dlopen(module.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr) << module;
}

}  // namespace
}  // namespace engine_test
