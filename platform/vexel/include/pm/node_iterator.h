// Walks the children of one node of a property model in file order.
#pragma once

#include <cstddef>
#include <vector>

#include "vexel/generation.h"
#include "vexel/object.h"
#include "vexel/string.h"

// Flags of PM_Property_Model::create_iterator.
enum PM_Iterator_Flags : int {
    PM_ITERATE_CHILDREN = 1,  // every child, nodes and properties, in file order
};

// What a child is, as the host reports it: 3 marks a property, that is
// anything that is not a node.
enum PM_Node_Type : int {
    PM_NODE_TYPE_NONE = 0,  // the iterator is past the last child
    PM_NODE_TYPE_NODE = 1,
    PM_NODE_TYPE_PROPERTY = 3,
};

// The iterator holds its own list of the children taken when it was created,
// so it stays valid whatever later happens to the model.
class VEXEL_API PM_Node_Iterator : public VT_Object {
public:
    ~PM_Node_Iterator() override;

    // Moves to the first child (a new iterator already stands there);
    // answers false when the node has none.
    bool first();
    // Moves to the next child; answers false when there is none.
    bool next();
    bool at_end() const;
    // Name and type of the current child; empty and PM_NODE_TYPE_NONE at the end.
    VT_String name() const;
    int node_type() const;

private:
    friend class PM_Property_Model;
    struct Child {
        VT_String name;
        PM_Node_Type type;
    };
    explicit PM_Node_Iterator(std::vector<Child> children);

    std::vector<Child> m_children;
    std::size_t m_position = 0;
};
