// Getting, setting and removing properties by path.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "pm_test_support.h"

namespace {

using pm_test::new_model;

// The names and node types of a node's children, in order.
std::vector<std::pair<std::wstring, int>> children_of(const PM_Property_Model& model, const VT_String& node) {
    // A missing path, or one that names a property, gives no iterator. The helper then answers an
    // empty list instead of failing.
    std::unique_ptr<PM_Node_Iterator> it(model.create_iterator(node, PM_ITERATE_CHILDREN));
    std::vector<std::pair<std::wstring, int>> out;
    if (!it) return out;
    // first() both rewinds and reports whether there is a child, so an empty node adds nothing to
    // the list.
    for (bool more = it->first(); more; more = it->next()) out.emplace_back(it->name().str(), it->node_type());
    return out;
}

class PropertyPaths : public ::testing::Test {
protected:
    std::unique_ptr<PM_Property_Model> model = new_model();
};

TEST_F(PropertyPaths, EachTypeIsStoredAndReadBack) {
    ASSERT_TRUE(model->set_text(L"\\n\\text", L"Ci\u00e1n"));
    // INT32_MIN is written as -2147483647 - 1 because the literal 2147483648 does not fit in an
    // int.
    ASSERT_TRUE(model->set_integer(L"\\n\\integer", -2147483647 - 1));
    ASSERT_TRUE(model->set_boolean(L"\\n\\boolean", true));
    ASSERT_TRUE(model->set_real(L"\\n\\real", -1.25e-7));

    VT_String text;
    std::int32_t integer = 0;
    bool boolean = false;
    double real = 0;
    ASSERT_TRUE(model->get_text(L"\\n\\text", text));
    ASSERT_TRUE(model->get_integer(L"\\n\\integer", integer));
    ASSERT_TRUE(model->get_boolean(L"\\n\\boolean", boolean));
    ASSERT_TRUE(model->get_real(L"\\n\\real", real));
    EXPECT_EQ(text, VT_String(L"Ci\u00e1n"));
    EXPECT_EQ(integer, -2147483647 - 1);
    EXPECT_TRUE(boolean);
    EXPECT_EQ(real, -1.25e-7);

    EXPECT_EQ(model->get_property_type(L"\\n\\text"), PM_TYPE_TEXT);
    EXPECT_EQ(model->get_property_type(L"\\n\\integer"), PM_TYPE_INTEGER);
    EXPECT_EQ(model->get_property_type(L"\\n\\boolean"), PM_TYPE_BOOLEAN);
    EXPECT_EQ(model->get_property_type(L"\\n\\real"), PM_TYPE_REAL);
    // get_property_type answers PM_TYPE_NONE both for a node and for a missing name, so it cannot
    // tell the two apart.
    EXPECT_EQ(model->get_property_type(L"\\n"), PM_TYPE_NONE);
    EXPECT_EQ(model->get_property_type(L"\\n\\missing"), PM_TYPE_NONE);
}

TEST_F(PropertyPaths, GettingAnotherTypeOrAMissingPropertyLeavesTheValueAlone) {
    ASSERT_TRUE(model->set_integer(L"\\count", 7));
    VT_String text(L"before");
    double real = 2.5;
    bool boolean = true;
    std::int32_t integer = 3;
    // Each getter fails when the stored type differs. A wrong-case name, or a path below a
    // property, fails as missing. In every case the caller's variable keeps its old value.
    EXPECT_FALSE(model->get_text(L"\\count", text));
    EXPECT_FALSE(model->get_real(L"\\count", real));
    EXPECT_FALSE(model->get_boolean(L"\\count", boolean));
    EXPECT_FALSE(model->get_integer(L"\\Count", integer));
    EXPECT_FALSE(model->get_integer(L"\\count\\deeper", integer));
    EXPECT_EQ(text, VT_String(L"before"));
    EXPECT_EQ(real, 2.5);
    EXPECT_TRUE(boolean);
    EXPECT_EQ(integer, 3);
}

TEST_F(PropertyPaths, SettingCreatesTheMissingNodesInOrder) {
    // Setting a deep path creates each missing node on the way. A later set under an existing node
    // reuses that node and appends after its children, so children appear in creation order.
    ASSERT_TRUE(model->set_text(L"\\DPIA_directory\\VARNO_QM305164\\descriptor", L"a|b"));
    ASSERT_TRUE(model->set_integer(L"\\DPIA_directory\\second", 2));
    ASSERT_TRUE(model->set_text(L"\\DPIA_directory\\VARNO_QM305164\\info", L"c|d"));
    using Children = std::vector<std::pair<std::wstring, int>>;
    EXPECT_EQ(children_of(*model, L"\\"), (Children{{L"DPIA_directory", PM_NODE_TYPE_NODE}}));
    EXPECT_EQ(children_of(*model, L"\\DPIA_directory"),
              (Children{{L"VARNO_QM305164", PM_NODE_TYPE_NODE}, {L"second", PM_NODE_TYPE_PROPERTY}}));
    EXPECT_EQ(children_of(*model, L"\\DPIA_directory\\VARNO_QM305164"),
              (Children{{L"descriptor", PM_NODE_TYPE_PROPERTY}, {L"info", PM_NODE_TYPE_PROPERTY}}));
}

TEST_F(PropertyPaths, NamesAreCaseSensitive) {
    ASSERT_TRUE(model->set_integer(L"\\Node\\Key", 1));
    ASSERT_TRUE(model->set_integer(L"\\node\\key", 2));
    std::int32_t upper = 0;
    std::int32_t lower = 0;
    ASSERT_TRUE(model->get_integer(L"\\Node\\Key", upper));
    ASSERT_TRUE(model->get_integer(L"\\node\\key", lower));
    EXPECT_EQ(upper, 1);
    EXPECT_EQ(lower, 2);
    // Mixing the cases finds neither entry, since \Node and \node are separate nodes.
    EXPECT_EQ(model->get_property_type(L"\\Node\\key"), PM_TYPE_NONE);
}

TEST_F(PropertyPaths, ReplacingAPropertyKeepsItsPlaceAndTakesTheNewType) {
    ASSERT_TRUE(model->set_integer(L"\\a", 1));
    ASSERT_TRUE(model->set_integer(L"\\b", 2));
    ASSERT_TRUE(model->set_integer(L"\\c", 3));
    // Replacing b with a text keeps it in place between a and c instead of moving it to the end.
    ASSERT_TRUE(model->set_text(L"\\b", L"two"));
    VT_String b;
    ASSERT_TRUE(model->get_text(L"\\b", b));
    EXPECT_EQ(b, VT_String(L"two"));
    using Children = std::vector<std::pair<std::wstring, int>>;
    EXPECT_EQ(children_of(*model, L"\\"), (Children{{L"a", PM_NODE_TYPE_PROPERTY},
                                                    {L"b", PM_NODE_TYPE_PROPERTY},
                                                    {L"c", PM_NODE_TYPE_PROPERTY}}));
}

TEST_F(PropertyPaths, APropertyNeverStandsInForANodeNorANodeForAProperty) {
    ASSERT_TRUE(model->set_integer(L"\\n\\p", 1));
    EXPECT_FALSE(model->set_integer(L"\\n", 5));             // names a node
    EXPECT_FALSE(model->set_text(L"\\n\\p\\q", L"x"));       // runs through a property
    EXPECT_FALSE(model->set_real(L"\\n\\p\\q\\r\\s", 1.0));  // and creates nothing on the way
    using Children = std::vector<std::pair<std::wstring, int>>;
    // The failed sets created nothing: the root still holds only n, and n holds only p.
    EXPECT_EQ(children_of(*model, L"\\"), (Children{{L"n", PM_NODE_TYPE_NODE}}));
    EXPECT_EQ(children_of(*model, L"\\n"), (Children{{L"p", PM_NODE_TYPE_PROPERTY}}));
}

TEST_F(PropertyPaths, MalformedPathsAreRefusedEverywhere) {
    // The list covers an empty path, the root alone, relative paths, an empty segment in the
    // middle, a trailing separator and a leading double separator.
    const wchar_t* const paths[] = {L"", L"\\", L"relative", L"relative\\x", L"\\a\\\\b", L"\\a\\", L"\\\\a"};
    for (const wchar_t* path : paths) {
        SCOPED_TRACE(VT_narrow(path));
        EXPECT_FALSE(model->set_integer(path, 1));
        EXPECT_FALSE(model->set_text(path, L"x"));
        std::int32_t value = 0;
        EXPECT_FALSE(model->get_integer(path, value));
        // get_property_size answers -1 for a malformed path, just as it does for a missing one.
        EXPECT_EQ(model->get_property_size(path), -1);
        EXPECT_FALSE(model->remove(path));
    }
    // No failed call left a node behind under the root.
    EXPECT_TRUE(children_of(*model, L"\\").empty());
}

TEST_F(PropertyPaths, TextsAndNamesThatAreNotUnicodeAreRefused) {
    // Beyond Unicode, and the surrogates, which UTF-8 cannot carry.
    for (const std::uint32_t code : {0x110000u, 0xD800u, 0xDFFFu}) {
        SCOPED_TRACE(code);
        // Each bad code point is tried inside a text value and as a node name.
        const std::wstring bad(1, static_cast<wchar_t>(code));
        EXPECT_FALSE(model->set_text(L"\\t", VT_String(L"a" + bad)));
        EXPECT_FALSE(model->set_integer(VT_String(L"\\" + bad), 1));
        // A refused name creates no node, and a refused text creates no property.
        EXPECT_TRUE(children_of(*model, L"\\").empty());
    }
    // The highest code point, and the values just below and just above the surrogate range, are
    // accepted. This pins the refused ranges exactly.
    EXPECT_TRUE(model->set_text(L"\\t", L"\U0010FFFF\uD7FF\uE000"));
}

TEST_F(PropertyPaths, RemoveTakesAPropertyOrANodeWithItsContents) {
    ASSERT_TRUE(model->set_integer(L"\\n\\x", 1));
    ASSERT_TRUE(model->set_integer(L"\\n\\m\\y", 2));
    ASSERT_TRUE(model->set_integer(L"\\z", 3));
    // Removing a node takes its contents with it: y can no longer be read, and the node can no
    // longer be iterated.
    EXPECT_TRUE(model->remove(L"\\n\\m"));
    EXPECT_EQ(model->get_property_type(L"\\n\\m\\y"), PM_TYPE_NONE);
    EXPECT_EQ(model->create_iterator(L"\\n\\m", PM_ITERATE_CHILDREN), nullptr);
    EXPECT_TRUE(model->remove(L"\\z"));
    // A second remove of the same property fails, since it is already gone.
    EXPECT_FALSE(model->remove(L"\\z"));
    EXPECT_FALSE(model->remove(L"\\n\\missing"));
    using Children = std::vector<std::pair<std::wstring, int>>;
    EXPECT_EQ(children_of(*model, L"\\"), (Children{{L"n", PM_NODE_TYPE_NODE}}));
    EXPECT_EQ(children_of(*model, L"\\n"), (Children{{L"x", PM_NODE_TYPE_PROPERTY}}));
}

}  // namespace
