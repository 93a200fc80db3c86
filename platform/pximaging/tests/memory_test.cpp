// An untouched page image costs almost nothing, however large.
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <iostream>
#include <memory>

#include <gtest/gtest.h>

#include "image_test_support.h"
#include "pximaging/image.h"
#include "pximaging/image_context.h"
#include "pximaging/row_reader.h"

namespace {

using namespace pximaging_test;

// An A0 page at 720 dots per inch.
constexpr int32_t kPageWidth = 23840;
constexpr int32_t kPageHeight = 33704;
constexpr uint64_t kMiB = 1024 * 1024;

// The process's resident memory, from /proc/self/statm.
uint64_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    uint64_t totalPages = 0;
    uint64_t residentPages = 0;
    statm >> totalPages >> residentPages;
    EXPECT_TRUE(statm) << "/proc/self/statm unreadable";
    return residentPages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

TEST(PageMemoryTest, UntouchedA0PageAtThirtyTwoBitsCostsAlmostNothing) {
    const uint64_t before = residentBytes();
    auto page = makeImage(kFormats[2], kPageWidth, kPageHeight, 0xFFFFFFFFu);
    ASSERT_NE(page, nullptr);
    auto writer = makeWriter(*page);
    ASSERT_NE(writer, nullptr);
    // Reading missing tiles allocates nothing.
    EXPECT_EQ(page->get(kPageWidth - 1, kPageHeight - 1), 0xFFFFFFFFu);
    auto reader = makeReader(*page, kPageHeight - 1);
    ASSERT_NE(reader, nullptr);
    ASSERT_NE(reader->nextRow(), nullptr);

    writer->put32(kPageWidth / 2, kPageHeight / 2, 0x00112233u);
    EXPECT_EQ(page->allocatedTileCount(), 1u);
    EXPECT_EQ(page->get(kPageWidth / 2, kPageHeight / 2), 0x00112233u);

    const uint64_t after = residentBytes();
    // The page's pixels would take 3065 MiB; its tile table takes 3 MiB.
    EXPECT_LT(after - before, 8 * kMiB);
    std::cout << "resident before the page: " << before / 1024 << " KiB, after: " << after / 1024
              << " KiB\n";
#if !defined(__SANITIZE_ADDRESS__)
    // Under the address sanitizer its shadow memory and allocator pools add
    // to the process's figure whatever the library does; the growth checked
    // above holds in both builds.
    EXPECT_LT(after, 25 * kMiB);
#endif
}

}  // namespace
