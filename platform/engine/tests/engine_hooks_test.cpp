// Test hooks of the engine: QX_ENGINE_FAIL injects results, QX_ENGINE_TRACE
// records every call with every record field.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine_harness.h"

namespace engine_test {
namespace {

// The lines of a trace file, each split into its space-separated tokens
// (a quoted text is one token).
std::vector<std::vector<std::string>> read_trace(const std::string& path) {
    // Each trace line becomes one vector. tokens(1) starts with an empty token so the first
    // characters have a place to go, and two spaces in a row leave an empty token.
    std::vector<std::vector<std::string>> lines;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        std::vector<std::string> tokens(1);
        bool quoted = false;
        for (size_t i = 0; i < line.size(); ++i) {
            const char c = line[i];
            // Outside quotes a space ends the token; inside quotes it stays, so error="a b" is one
            // token.
            if (c == ' ' && !quoted) {
                tokens.emplace_back();
                continue;
            }
            // The quote toggles the state and stays in the token, which is why the expected tokens
            // below include their quotes.
            if (c == '"') quoted = !quoted;
            // Inside quotes a backslash and the character after it are copied together, skipping
            // the quote test for that character, so an escaped quote doesn't end the quoted text.
            // A backslash at the end of the line is copied alone.
            if (c == '\\' && quoted && i + 1 < line.size()) tokens.back() += line[i++];
            tokens.back() += line[i];
        }
        lines.push_back(tokens);
    }
    return lines;
}

// The tokens of a line that begin with prefix, in order.
std::vector<std::string> with_prefix(const std::vector<std::string>& tokens,
                                     const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& token : tokens)
        if (token.rfind(prefix, 0) == 0) found.push_back(token);
    return found;
}

class EngineHooks : public EngineTest {
protected:
    // One file per test name in gtest's temporary folder, so no test reads another test's trace.
    std::string trace_path() const {
        return ::testing::TempDir() + "engine_trace_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
    }
    // Removing the file before and after each test means read_trace sees only lines from this
    // test's calls. If no call wrote a line, the file is missing and read_trace returns none.
    void SetUp() override { std::remove(trace_path().c_str()); }
    void TearDown() override { std::remove(trace_path().c_str()); }
};

// The value reads name:count:result. Here the second BandOut call of a job returns -4, which the
// test expects as ENGINE_NO_MEMORY.
TEST_F(EngineHooks, FaultHookFailsTheNthCallOfEveryJobAndDoesNothingElse) {
    ScopedEnvironment fail("QX_ENGINE_FAIL", "BandOut:2:-4");
    Bitmap image(2, 3);
    image.fill_pattern();
    set_page_size(2, 3);
    // Two jobs under one value show that the count starts again with each job, so each job fails
    // its second band.
    for (int job = 1; job <= 2; ++job) {
        output.clear();
        const int32_t handle = start_job();
        EXPECT_EQ(send_band(handle, image, 0, 1, 0), ENGINE_OK) << "job " << job;
        EXPECT_EQ(send_band(handle, image, 1, 1, 1), ENGINE_NO_MEMORY) << "job " << job;
        EXPECT_EQ(send_band(handle, image, 2, 1, 2), ENGINE_OK) << "job " << job;
        finish_job(handle);
        const std::vector<DecodedPage> pages = decode_stream(output.bytes());
        ASSERT_EQ(pages.size(), 1u);
        // The page still decodes. Rows 0 and 2 carry the image's pixels, while row 1, whose band
        // got the injected result, stays white (255), so the injected call printed nothing.
        EXPECT_EQ(pages[0].at(0, 0, 0), image.pixel(0, 0)[0]);
        EXPECT_EQ(pages[0].at(1, 1, 2), 255) << "the failed band was printed";
        EXPECT_EQ(pages[0].at(1, 2, 1), image.pixel(1, 2)[1]);
    }
}

// InitJob has no job to count in, so its count runs over calls made under one environment value:
// the first call succeeds, the second gets -10 (expected as ENGINE_FAILURE) and the third succeeds
// again.
TEST_F(EngineHooks, FaultHookCountsInitJobFromTheValueItSaw) {
    int32_t handle = 0;
    const auto init_job = [&] {
        // Every job this lambda opens is destroyed at once, so no open jobs pile up between the
        // calls.
        const int32_t result = engine.init_job(&handle, &records.job, &records.modules);
        if (result == ENGINE_OK) {
            EXPECT_EQ(engine.destroy_job(handle), ENGINE_OK);
        }
        return result;
    };
    {
        ScopedEnvironment fail("QX_ENGINE_FAIL", "InitJob:2:-10");
        EXPECT_EQ(init_job(), ENGINE_OK);
        // Output is cleared first, so the emptiness check below covers only the injected call: it
        // writes no sync word and hands out no handle.
        output.clear();
        EXPECT_EQ(init_job(), ENGINE_FAILURE);
        EXPECT_EQ(handle, 0);
        EXPECT_TRUE(output.bytes().empty()) << "an injected InitJob wrote data";
        EXPECT_EQ(init_job(), ENGINE_OK);
    }
    // Once the scope ends nothing is injected. Setting the same value again starts the count at 1,
    // so the first call after it passes and the second fails.
    EXPECT_EQ(init_job(), ENGINE_OK);
    ScopedEnvironment fail("QX_ENGINE_FAIL", "InitJob:2:-10");
    EXPECT_EQ(init_job(), ENGINE_OK) << "a new value counts from 1 again";
    EXPECT_EQ(init_job(), ENGINE_FAILURE);
}

TEST_F(EngineHooks, InjectedResultsLeaveTheJobAsItWas) {
    // Entries are joined by commas. An injected result is returned without the call taking effect:
    // TerminatePage returns 7 but the page stays open, and DestroyJob returns -2 but the job
    // survives.
    ScopedEnvironment fail("QX_ENGINE_FAIL", "TerminatePage:1:7,DestroyJob:1:-2");
    set_page_size(2, 2);
    const int32_t handle = start_job();
    EXPECT_EQ(engine.terminate_page(handle), 7);
    // A second InitPage is refused while a page is open, which proves the injected TerminatePage
    // changed nothing.
    EXPECT_EQ(engine.init_page(handle, &records.page), ENGINE_CALL_VIOLATION) << "page still open";
    EXPECT_EQ(engine.terminate_page(handle), ENGINE_OK);
    // The injected -2 is reported as ENGINE_CALL_VIOLATION. The next DestroyJob really frees the
    // job, and the one after it finds the handle gone.
    EXPECT_EQ(engine.destroy_job(handle), ENGINE_CALL_VIOLATION);
    EXPECT_EQ(engine.destroy_job(handle), ENGINE_OK);
    EXPECT_EQ(engine.destroy_job(handle), ENGINE_BAD_HANDLE);
    // The job's single page still reaches the stream whole.
    EXPECT_EQ(decode_stream(output.bytes()).size(), 1u);
}

// Count 0, an unknown call name, a missing result, a non-numeric count, a semicolon separator and
// a trailing comma each make InitJob fail with ENGINE_FAILURE. Most of these name BandOut, so the
// whole value is checked when InitJob runs.
TEST_F(EngineHooks, MalformedFaultHookFailsTheCall) {
    for (const char* value : {"BandOut:0:-4", "Band:1:-4", "BandOut:1", "BandOut:x:-4",
                              "InitJob:1:-4;BandOut:1:-4", "BandOut:1:-4,"}) {
        ScopedEnvironment fail("QX_ENGINE_FAIL", value);
        // handle starts at -1, so the check below shows that a failing InitJob writes 0 into it
        // rather than leaving it alone.
        int32_t handle = -1;
        EXPECT_EQ(engine.init_job(&handle, &records.job, &records.modules), ENGINE_FAILURE)
            << value;
        EXPECT_EQ(handle, 0) << value;
    }
}

// Most fields get a distinct value built from their byte offset: 1000 + offset in the job record,
// 2000, 3000 and so on in the others. A token such as job.28=1028 therefore shows that the field
// at offset 28 was printed from its own place. Fields the engine checks get ordinary values
// instead.
TEST_F(EngineHooks, TraceShowsEveryCallWithEveryRecordField) {
    ScopedEnvironment trace("QX_ENGINE_TRACE", trace_path());
    EngineJobParams& j = records.job;
    j.reserved_2 = 2;
    j.print_kind = 1004;
    j.color_mode = 1008;
    j.resolution_x = 720;
    j.pass_resolution_x = 1020;
    j.pass_resolution_y = 1024;
    j.paper_width = 1028;
    j.paper_height = 1032;
    j.printable_width = 5;
    j.printable_height = 3;
    j.image_width = 1044;
    j.image_height = 1048;
    j.margin_left = 1052;
    j.margin_top = 1056;
    j.dot_mode = 1064;
    j.page_count = 1068;
    j.print_direction = 1072;
    j.reserved_80 = 1080;
    j.feed_mode = 1084;
    j.paper_code = 1088;
    j.reserved_94 = 1094;
    j.reserved_96 = 1096;
    j.ink_mode = 1100;
    // Giving the job record a borderless record adds borderless.* tokens to the InitJob line; the
    // pointer itself prints as the word borderless.
    const BorderlessRecord borderless{1, 2, 2004, 2008};
    j.borderless = &borderless;
    j.borderless_margin = 1108;
    j.reserved_112 = 1112;
    j.reserved_124[0] = 1124;
    j.reserved_124[1] = 1128;
    j.reserved_124[2] = 1132;
    j.reserved_124[3] = 1136;
    EnginePaperParams& p = records.paper;
    p.reserved_2 = 3002;
    p.feed_adjustment = -12;
    p.drying_time = 14;
    p.paper_thickness = 16;
    p.cut_method = 3020;
    p.reserved_24 = 3024;
    p.platen_gap = 26;
    p.reserved_28 = 3028;
    p.reserved_30 = 3030;
    records.ink.reserved_2 = 4002;
    for (int i = 0; i < 6; ++i) records.ink.reserved_12[i] = 4012 + 4 * i;
    records.modules.reserved = 5020;
    EnginePageParams& g = records.page;
    g.reserved_2 = 6002;
    g.color_mode = 2;
    g.reserved_8 = 6008;
    g.quality = 3;
    for (int i = 0; i < 6; ++i) g.reserved_16[i] = 6016 + 4 * i;
    g.gamma = 220;
    for (int i = 0; i < 3; ++i) g.reserved_44[i] = 6044 + 4 * i;

    Bitmap image(5, 2);
    // start_job leaves a page open, and one two-row band goes to page row 1, so the trace holds
    // five lines: InitJob, InitPage, BandOut, TerminatePage and DestroyJob.
    const int32_t handle = start_job();
    ASSERT_EQ(send_band(handle, image, 0, 2, 1), ENGINE_OK);
    finish_job(handle);

    const auto lines = read_trace(trace_path());
    ASSERT_EQ(lines.size(), 5u);
    // Every line starts with the call name, a handle token and a result token; result=0 marks each
    // of these successful calls.
    const std::string h = "handle=" + std::to_string(handle);
    const std::vector<std::string> heads[] = {{"InitJob", h, "result=0"},
                                              {"InitPage", h, "result=0"},
                                              {"BandOut", h, "result=0"},
                                              {"TerminatePage", h, "result=0"},
                                              {"DestroyJob", h, "result=0"}};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(std::vector<std::string>(lines[i].begin(), lines[i].begin() + 3), heads[i]);
    // TerminatePage and DestroyJob lines carry nothing after those three tokens.
    EXPECT_EQ(lines[3].size(), 3u);
    EXPECT_EQ(lines[4].size(), 3u);

    const std::vector<std::string>& init_job = lines[0];
    // Fields not set above show the records' factory values, such as job.0=8, the version InitJob
    // requires. Pointer fields print as a word naming what they point to rather than an address,
    // and the engine path prints quoted.
    const std::vector<std::string> job_fields = {
        "job.0=8", "job.2=2", "job.4=1004", "job.8=1008", "job.12=720", "job.16=360",
        "job.20=1020", "job.24=1024", "job.28=1028", "job.32=1032", "job.36=5", "job.40=3",
        "job.44=1044", "job.48=1048", "job.52=1052", "job.56=1056", "job.60=281", "job.64=1064",
        "job.68=1068", "job.72=1072", "job.76=2147483680", "job.80=1080", "job.84=1084",
        "job.88=1088", "job.92=65535", "job.94=1094", "job.96=1096", "job.100=1100",
        "job.104=borderless", "job.108=1108", "job.112=1112", "job.116=paper", "job.120=ink",
        "job.124=1124", "job.128=1128", "job.132=1132", "job.136=1136",
        "job.140=\"" + records.engine_path + "\""};
    EXPECT_EQ(with_prefix(init_job, "job."), job_fields);
    EXPECT_EQ(with_prefix(init_job, "borderless."),
              (std::vector<std::string>{"borderless.0=1", "borderless.2=2", "borderless.4=2004",
                                        "borderless.8=2008"}));
    EXPECT_EQ(with_prefix(init_job, "paper."),
              (std::vector<std::string>{"paper.0=2", "paper.2=3002", "paper.4=703",
                                        "paper.8=1024", "paper.12=-12", "paper.14=14",
                                        "paper.16=16", "paper.18=100", "paper.20=3020",
                                        "paper.24=3024", "paper.26=26", "paper.28=3028",
                                        "paper.30=3030"}));
    EXPECT_EQ(with_prefix(init_job, "ink."),
              (std::vector<std::string>{"ink.0=1", "ink.2=4002", "ink.4=11", "ink.8=1",
                                        "ink.12=4012", "ink.16=4016", "ink.20=4020",
                                        "ink.24=4024", "ink.28=4028", "ink.32=4032"}));
    EXPECT_EQ(with_prefix(init_job, "modules."),
              (std::vector<std::string>{"modules.0=\"QX_MODA61.DLL\"",
                                        "modules.4=\"QX_MODB03.DLL\"",
                                        "modules.8=\"QX_MODC0N.DLL\"", "modules.12=1",
                                        "modules.16=callback", "modules.20=5020"}));
    // 3 head tokens plus 38 job, 4 borderless, 13 paper, 10 ink and 6 modules fields make 74
    // tokens, so any extra token fails this count.
    EXPECT_EQ(init_job.size(), 3 + 38 + 4 + 13 + 10 + 6) << "tokens beyond the fields";

    EXPECT_EQ(std::vector<std::string>(lines[1].begin() + 3, lines[1].end()),
              (std::vector<std::string>{"page.0=1", "page.2=6002", "page.4=2", "page.8=6008",
                                        "page.12=3", "page.16=6016", "page.20=6020",
                                        "page.24=6024", "page.28=6028", "page.32=6032",
                                        "page.36=6036", "page.40=220", "page.44=6044",
                                        "page.48=6048", "page.52=6052"}));
    // The BandOut line shows the source rectangle 0,0,5,2 of the 5 by 2 bitmap and the destination
    // 0,1,5,3, that is rows 1 up to 3 of the page, where the band was sent.
    EXPECT_EQ(std::vector<std::string>(lines[2].begin() + 3, lines[2].end()),
              (std::vector<std::string>{"source.0=0", "source.4=0", "source.8=5", "source.12=2",
                                        "bitmap.0=20", "bitmap.4=pixels", "zero=0",
                                        "destination.0=0", "destination.4=1",
                                        "destination.8=5", "destination.12=3", "words=0,0,0"}));
}

// Failed calls are traced too. The first InitJob is refused for version 7 with result -2 and
// handle 0, and its line carries a quoted error text among its record fields.
TEST_F(EngineHooks, TraceShowsFailuresAndInjectedResults) {
    ScopedEnvironment trace("QX_ENGINE_TRACE", trace_path());
    ScopedEnvironment fail("QX_ENGINE_FAIL", "InitPage:1:-4");
    records.job.version = 7;
    int32_t handle = 0;
    EXPECT_EQ(engine.init_job(&handle, &records.job, &records.modules), ENGINE_CALL_VIOLATION);
    records.job.version = 8;
    ASSERT_EQ(engine.init_job(&handle, &records.job, &records.modules), ENGINE_OK);
    // The injected -4 on InitPage comes back as ENGINE_NO_MEMORY and its line ends with
    // fault=injected. Since no page opened, the DestroyJob below succeeds.
    EXPECT_EQ(engine.init_page(handle, &records.page), ENGINE_NO_MEMORY);
    // A handle the engine never issued gives -5 (ENGINE_BAD_HANDLE); that line carries only its
    // three head tokens and the error text.
    EXPECT_EQ(engine.terminate_page(4711), ENGINE_BAD_HANDLE);
    EXPECT_EQ(engine.destroy_job(handle), ENGINE_OK);

    const auto lines = read_trace(trace_path());
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0][1], "handle=0");
    EXPECT_EQ(lines[0][2], "result=-2");
    EXPECT_EQ(with_prefix(lines[0], "job.0="), std::vector<std::string>{"job.0=7"});
    // The factory job record has no borderless record, and a null pointer prints as null.
    EXPECT_EQ(with_prefix(lines[0], "job.104="), std::vector<std::string>{"job.104=null"});
    EXPECT_EQ(with_prefix(lines[0], "error="),
              std::vector<std::string>{"error=\"job record version is 7, expected 8\""});
    EXPECT_EQ(lines[2][2], "result=-4");
    EXPECT_EQ(lines[2].back(), "fault=injected");
    EXPECT_EQ(lines[3],
              (std::vector<std::string>{"TerminatePage", "handle=4711", "result=-5",
                                        "error=\"handle 4711 was not issued by the engine\""}));
}

// The trace variable is read at each call. Only the TerminatePage made inside the first scope is
// written, and an empty value turns tracing off for DestroyJob.
TEST_F(EngineHooks, TraceFollowsTheEnvironmentAtEachCall) {
    set_page_size(2, 2);
    const int32_t handle = start_job();
    {
        ScopedEnvironment trace("QX_ENGINE_TRACE", trace_path());
        EXPECT_EQ(engine.terminate_page(handle), ENGINE_OK);
    }
    {
        ScopedEnvironment off("QX_ENGINE_TRACE", "");
        EXPECT_EQ(engine.destroy_job(handle), ENGINE_OK);
    }
    const auto lines = read_trace(trace_path());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0][0], "TerminatePage");
}

// A trace path in a folder that doesn't exist makes InitJob fail with ENGINE_FAILURE, and no
// printer data is written.
TEST_F(EngineHooks, TraceFileThatCannotBeOpenedFailsTheCall) {
    ScopedEnvironment trace("QX_ENGINE_TRACE", "/nonexistent-folder/trace.txt");
    int32_t handle = -1;
    EXPECT_EQ(engine.init_job(&handle, &records.job, &records.modules), ENGINE_FAILURE);
    EXPECT_TRUE(output.bytes().empty());
}

}  // namespace
}  // namespace engine_test
