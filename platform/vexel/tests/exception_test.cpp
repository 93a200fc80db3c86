/*
 * Checks the host exceptions. A VT_Error caught as a VT_Exception keeps its module, id, context,
 * detail and revision. The detail is cut to 259 characters, the context list stops at 32 entries,
 * and what() is the UTF-8 form of the first context.
 */
#include <gtest/gtest.h>

#include "plotcfg/error.h"

namespace {

TEST(HostException, CarriesItsFiveValues) {
    // The module handle is only compared and never used to load anything.
    const auto module = reinterpret_cast<HINSTANCE>(0x1234);
    try {
        throw VT_Error(module, 101, L"RASTER_Driver::establish_configuration", L"raster",
                       L"$Workfile: raster $ $Revision: 37 $");
    } catch (const VT_Exception& e) {
        EXPECT_EQ(e.message_module(), module);
        EXPECT_EQ(e.id(), 101);
        ASSERT_EQ(e.contexts().size(), 1u);
        EXPECT_EQ(e.contexts()[0], VT_String(L"RASTER_Driver::establish_configuration"));
        EXPECT_EQ(e.detail(), VT_String(L"raster"));
        EXPECT_EQ(e.revision(), VT_String(L"$Workfile: raster $ $Revision: 37 $"));
        EXPECT_STREQ(e.what(), "RASTER_Driver::establish_configuration");
    }
}

TEST(HostException, DetailIsCutAt259Characters) {
    const std::wstring long_detail(300, L'x');
    VT_Severe_Error e(nullptr, 102, L"ctx", VT_String(long_detail), L"rev");
    // 300 characters are cut to 259, and exactly 259 are kept whole.
    EXPECT_EQ(e.detail().length(), 259u);
    EXPECT_EQ(VT_Severe_Error(nullptr, 102, L"ctx", VT_String(std::wstring(259, L'y')), L"rev").detail().length(),
              259u);
}

TEST(HostException, ContextListKeepsAtMost32Entries) {
    VT_Error e(nullptr, 100, L"first", L"d", L"r");
    for (int i = 0; i < 40; ++i) e.add_context(VT_String(std::to_wstring(i)));
    ASSERT_EQ(e.contexts().size(), 32u);
    EXPECT_EQ(e.contexts().front(), VT_String(L"first"));
    // The first context plus 0 to 30 make 32 entries; 31 to 39 are dropped.
    EXPECT_EQ(e.contexts().back(), VT_String(L"30"));
}

TEST(HostException, WhatIsANarrowCopyOfTheContext) {
    VT_Error e(nullptr, 100, L"Impresi\u00f3n", L"", L"");
    // U+00F3 becomes the two bytes C3 B3.
    EXPECT_STREQ(e.what(), "Impresi\xc3\xb3n");
}

}  // namespace
