/*
 * Walks a list of child names and types copied when the iterator was made, so later changes to the
 * model do not affect it. Past the end, name is empty and the type is none.
 */
#include "pm/node_iterator.h"

#include <utility>

PM_Node_Iterator::PM_Node_Iterator(std::vector<Child> children) : m_children(std::move(children)) {}

PM_Node_Iterator::~PM_Node_Iterator() = default;

bool PM_Node_Iterator::first() {
    m_position = 0;
    return !at_end();
}

bool PM_Node_Iterator::next() {
    // Once at the end, next stays at the end and keeps answering false.
    if (!at_end()) ++m_position;
    return !at_end();
}

bool PM_Node_Iterator::at_end() const { return m_position >= m_children.size(); }

VT_String PM_Node_Iterator::name() const { return at_end() ? VT_String() : m_children[m_position].name; }

int PM_Node_Iterator::node_type() const { return at_end() ? PM_NODE_TYPE_NONE : m_children[m_position].type; }
