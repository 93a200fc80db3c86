// Walking the children of a node.
#include <gtest/gtest.h>

#include <vector>

#include "pm_test_support.h"
#include "vexel/test_hooks.h"

namespace {

using pm_test::host_path;
using pm_test::Temp_Folder;

// Each test gets a fresh folder and model. SetUp loads a root with four children that alternate
// between properties and nodes, so the tests check order and type together.
class NodeIterator : public ::testing::Test {
protected:
    void SetUp() override {
        // The load target is the root "\\", so zulu, alpha, mike and empty become direct children
        // of the model root, and empty has no children of its own.
        model->Load(host_path(folder.write("tree.pm",
                                           "integer zulu = 1\n"
                                           "node alpha\n"
                                           "  text inner = \"x\"\n"
                                           "end\n"
                                           "boolean mike = true\n"
                                           "node empty\n"
                                           "end\n")),
                    PM_FILE_MODEL_DESCRIPTION, L"\\");
    }

    Temp_Folder folder;
    std::unique_ptr<PM_Property_Model> model = pm_test::new_model();
};

TEST_F(NodeIterator, WalksTheChildrenInFileOrderWithTheirTypes) {
    std::unique_ptr<PM_Node_Iterator> it(model->create_iterator(L"\\", PM_ITERATE_CHILDREN));
    ASSERT_NE(it, nullptr);
    std::vector<std::pair<std::wstring, int>> seen;
    // A new iterator already stands on the first child, so the loop reads it before the first
    // next() and never calls first().
    for (; !it->at_end(); it->next()) seen.emplace_back(it->name().str(), it->node_type());
    EXPECT_EQ(seen, (std::vector<std::pair<std::wstring, int>>{{L"zulu", PM_NODE_TYPE_PROPERTY},
                                                                {L"alpha", PM_NODE_TYPE_NODE},
                                                                {L"mike", PM_NODE_TYPE_PROPERTY},
                                                                {L"empty", PM_NODE_TYPE_NODE}}));
    // Past the last child, next() keeps answering false. The iterator then reports an empty name
    // and PM_NODE_TYPE_NONE instead of the last child it passed.
    EXPECT_FALSE(it->next());
    EXPECT_TRUE(it->at_end());
    EXPECT_EQ(it->name(), VT_String());
    EXPECT_EQ(it->node_type(), PM_NODE_TYPE_NONE);

    // first() rewinds an iterator that has reached its end, so the same iterator can be walked
    // again. next() then moves on from zulu to alpha.
    ASSERT_TRUE(it->first());
    EXPECT_EQ(it->name(), VT_String(L"zulu"));
    ASSERT_TRUE(it->next());
    EXPECT_EQ(it->name(), VT_String(L"alpha"));
}

TEST_F(NodeIterator, AnEmptyNodeHasNoFirstChild) {
    std::unique_ptr<PM_Node_Iterator> it(model->create_iterator(L"\\empty", PM_ITERATE_CHILDREN));
    ASSERT_NE(it, nullptr);
    // On a node without children, the iterator is at its end from the moment it is created, and
    // first() cannot move it off.
    EXPECT_TRUE(it->at_end());
    EXPECT_FALSE(it->first());
    EXPECT_FALSE(it->next());
    EXPECT_EQ(it->node_type(), PM_NODE_TYPE_NONE);
}

TEST_F(NodeIterator, OnlyAnExistingNodeWithTheKnownFlagGivesAnIterator) {
    // Each pair is refused for one reason: a missing node, a path through a missing node, a path
    // naming a property, a relative or empty path, a name in the wrong case, or a flags value
    // other than PM_ITERATE_CHILDREN.
    const std::pair<const wchar_t*, int> refused[] = {
        {L"\\missing", PM_ITERATE_CHILDREN}, {L"\\alpha\\missing", PM_ITERATE_CHILDREN},
        {L"\\zulu", PM_ITERATE_CHILDREN},    {L"\\alpha\\inner", PM_ITERATE_CHILDREN},
        {L"alpha", PM_ITERATE_CHILDREN},     {L"", PM_ITERATE_CHILDREN},
        {L"\\Alpha", PM_ITERATE_CHILDREN},   {L"\\alpha", 0},
        {L"\\alpha", 2},
    };
    for (const auto& [path, flags] : refused) {
        // One loop covers every case, so the trace names the path and flags that failed.
        SCOPED_TRACE(VT_narrow(path) + " flags " + std::to_string(flags));
        EXPECT_EQ(model->create_iterator(path, flags), nullptr);
    }
    std::unique_ptr<PM_Node_Iterator> it(model->create_iterator(L"\\alpha", PM_ITERATE_CHILDREN));
    ASSERT_NE(it, nullptr);
    EXPECT_EQ(it->name(), VT_String(L"inner"));
    EXPECT_EQ(it->node_type(), PM_NODE_TYPE_PROPERTY);
}

TEST_F(NodeIterator, RefusedAllocationGivesNull) {
    const std::size_t allocations = vexel_test::allocation_count();
    // Only the create_iterator call below runs while allocation is refused. The hook is switched
    // off before anything else allocates.
    vexel_test::fail_allocation(1);
    EXPECT_EQ(model->create_iterator(L"\\alpha", PM_ITERATE_CHILDREN), nullptr);
    vexel_test::fail_allocation(0);
    // Exactly one more counted allocation means the refused attempt was the only counted
    // allocation the failed call made.
    EXPECT_EQ(vexel_test::allocation_count(), allocations + 1);  // the refused one
    // Once the hook is reset, the same call succeeds, so the refusal left the model usable.
    std::unique_ptr<PM_Node_Iterator> it(model->create_iterator(L"\\alpha", PM_ITERATE_CHILDREN));
    EXPECT_NE(it, nullptr);
}

TEST_F(NodeIterator, KeepsItsChildrenWhenTheModelChangesOrGoes) {
    // The iterator stands on zulu here. next() must still report alpha after alpha is removed and
    // the model is destroyed, because the iterator keeps the children it had when it was created.
    std::unique_ptr<PM_Node_Iterator> it(model->create_iterator(L"\\", PM_ITERATE_CHILDREN));
    ASSERT_NE(it, nullptr);
    ASSERT_TRUE(model->remove(L"\\alpha"));
    model.reset();
    ASSERT_TRUE(it->next());
    EXPECT_EQ(it->name(), VT_String(L"alpha"));
    EXPECT_EQ(it->node_type(), PM_NODE_TYPE_NODE);
}

}  // namespace
