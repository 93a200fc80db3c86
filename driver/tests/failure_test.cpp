/*
 * Checks the error helpers that build VT_Error and VT_Severe_Error values: which message id,
 * context list, detail and revision text each form carries. raise_error takes a context and a
 * detail, raise_severe_error throws the severe type, and raise_creation_error uses the unit name
 * as its context unless a context is given. revision_tag and unit_name give each source unit its
 * fixed tag and name, and long details are cut to a fixed length.
 */
#include <gtest/gtest.h>

#include "frame/contexts.h"
#include "frame/failure.h"
#include "frame/message_ids.h"
#include "plotcfg/error.h"
#include "vexel/generation.h"

namespace {

// Unit names carry a ".\" prefix only when host_generation() is 10, so every expected unit name is
// built with this prefix.
const std::wstring prefix = host_generation() == 10 ? L".\\" : L"";

TEST(Failure, OrdinaryFormCarriesContextDetailAndRevision) {
    try {
        // The context names the function and the unit name is passed as the detail, so the detail
        // text carries the prefix.
        raise_error(SourceUnit::raster, IDS_NULL_POINTER, context::establish_configuration, unit_name(SourceUnit::raster));
        FAIL() << "nothing thrown";
    } catch (const VT_Error& e) {
        EXPECT_EQ(e.id(), 101);
        ASSERT_EQ(e.contexts().size(), 1u);
        EXPECT_EQ(e.contexts()[0].str(), L"RASTER_Driver::establish_configuration");
        EXPECT_EQ(e.detail().str(), prefix + L"raster");
        EXPECT_EQ(e.revision().str(), L"$Workfile: raster $ $Revision: 37 $");
    }
}

TEST(Failure, SevereFormIsASevereError) {
    EXPECT_THROW(raise_severe_error(SourceUnit::rasterdraw, IDS_DEVICE_INITIALIZATION, context::draw_dci_dot, L""),
                 VT_Severe_Error);
}

// The creation form throws message id 100, while the ordinary form with IDS_NULL_POINTER gives
// 101.
TEST(Failure, CreationFormNamesTheUnitAndTheEmptyVariable) {
    try {
        raise_creation_error(SourceUnit::rasterpldef, L"m_cf");
        FAIL() << "nothing thrown";
    } catch (const VT_Error& e) {
        EXPECT_EQ(e.id(), 100);
        // With no context given, the unit's prefixed name fills the context and the variable name
        // becomes the detail.
        EXPECT_EQ(e.contexts()[0].str(), prefix + L"rasterpldef");
        EXPECT_EQ(e.detail().str(), L"m_cf");
        EXPECT_EQ(e.revision().str(), L"$Workfile: rasterpldef $ $Revision: 24 $");
    }
    try {
        // With a context given, that context replaces the unit name and the detail is still the
        // variable name.
        raise_creation_error(SourceUnit::rasterplcaps, context::capabilities_constructor, L"pMediaCaps");
        FAIL() << "nothing thrown";
    } catch (const VT_Error& e) {
        EXPECT_EQ(e.contexts()[0].str(), L"VT_RASTER_Plotter_Capabilities::VT_RASTER_Plotter_Capabilities");
        EXPECT_EQ(e.detail().str(), L"pMediaCaps");
    }
}

TEST(Failure, EveryUnitHasItsRevisionTagAndName) {
    struct Case {
        SourceUnit unit;
        const wchar_t* revision;
        const wchar_t* name;
    };
    const Case cases[] = {
        {SourceUnit::raster, L"$Workfile: raster $ $Revision: 37 $", L"raster"},
        {SourceUnit::rasterdraw, L"$Workfile: rasterdraw $ $Revision: 33 $", L"rasterdraw"},
        {SourceUnit::rasterplcaps, L"$Workfile: rasterplcaps $ $Revision: 5 $", L"rasterplcaps"},
        {SourceUnit::rasterplcfg, L"$Workfile: rasterplcfg $ $Revision: 5 $", L"rasterplcfg"},
        {SourceUnit::rasterpldef, L"$Workfile: rasterpldef $ $Revision: 24 $", L"rasterpldef"},
    };
    // The loop checks revision_tag and unit_name for each of the five units, so adding a unit
    // means adding its row here.
    for (const Case& c : cases) {
        EXPECT_EQ(revision_tag(c.unit).str(), c.revision);
        EXPECT_EQ(unit_name(c.unit).str(), prefix + c.name);
    }
}

TEST(Failure, LongDetailIsCutAt259Characters) {
    try {
        // A 400-character detail comes back 259 characters long; text past that length is dropped,
        // not refused.
        raise_error(SourceUnit::raster, IDS_ENGINE_LOAD_FAILURE, context::end_picture, VT_String(std::wstring(400, L'e')));
        FAIL() << "nothing thrown";
    } catch (const VT_Error& e) {
        EXPECT_EQ(e.detail().length(), 259u);
    }
}

}  // namespace
