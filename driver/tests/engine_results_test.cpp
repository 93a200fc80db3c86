#include <gtest/gtest.h>

#include "output/engine_results.h"

namespace {

TEST(EngineResults, EachCodeHasItsText) {
    struct Case {
        int32_t code;
        const wchar_t* text;
    };
    const Case cases[] = {
        {-2, L"API Call Procedure Violation"},
        {-4, L"Failed to write to memory."},
        {-5, L"Incorrect handle used."},
        {-10, L"An error has occurred. The cause cannot be identified."},
        {-15, L"Spooler Error"},
        {-3, L"Other Error"},
        {7, L"Other Error"},
    };
    for (const Case& c : cases) EXPECT_STREQ(engine_result_text(c.code), c.text) << c.code;
}

}  // namespace
