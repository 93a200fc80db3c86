/*
 * Reads typed values and child lists from a property model, turning any refusal by the model or
 * any out-of-bounds value into a thrown error. Each getter asks the model and calls fail when the
 * model refuses, so a caller never receives a default value. fail puts the origin file in front of
 * the problem text. The bounded getters read through the plain getters first, then compare.
 */
#include "model_reader.h"

#include <memory>

VT_String PM_path(const VT_String& node, const VT_String& name) {
    VT_String path(node);
    if (path.is_empty() || path.view().back() != L'\\') path.concatenate(L"\\");
    path.concatenate(name);
    return path;
}

// Throws a pointer to a heap-allocated VT_Error, so the catching code receives a pointer and owns
// the object.
void PM_Model_Reader::fail(const VT_String& problem) const {
    VT_String detail(m_origin);
    detail.concatenate(L": ");
    detail.concatenate(problem);
    throw new VT_Error(nullptr, 103, VT_String(m_operation), detail, L"$Workfile: pmutil $ $Revision: 1 $");
}

namespace {
VT_String missing(const VT_String& path, const wchar_t* kind) {
    VT_String problem;
    problem.Format(L"%s %s is missing or of another type", kind, path.c_str());
    return problem;
}
}  // namespace

VT_String PM_Model_Reader::text(const VT_String& path) const {
    VT_String value;
    if (!m_model.get_text(path, value)) fail(missing(path, L"text"));
    return value;
}

int PM_Model_Reader::integer(const VT_String& path) const {
    std::int32_t value = 0;
    if (!m_model.get_integer(path, value)) fail(missing(path, L"integer"));
    return value;
}

double PM_Model_Reader::real(const VT_String& path) const {
    double value = 0;
    if (!m_model.get_real(path, value)) fail(missing(path, L"real"));
    return value;
}

// Both bounds are inclusive: with bounds 1 to 3, the values 1 and 3 pass and 4 fails.
int PM_Model_Reader::integer_within(const VT_String& path, int minimum, int maximum) const {
    const int value = integer(path);
    if (value < minimum || value > maximum) {
        VT_String problem;
        problem.Format(L"integer %s = %d must be from %d to %d", path.c_str(), value, minimum, maximum);
        fail(problem);
    }
    return value;
}

double PM_Model_Reader::real_within(const VT_String& path, double minimum, double maximum) const {
    const double value = real(path);
    // Written so that a value that is not a number fails too.
    if (!(value >= minimum && value <= maximum)) {
        VT_String problem;
        problem.Format(L"real %s = %g must be from %g to %g", path.c_str(), value, minimum, maximum);
        fail(problem);
    }
    return value;
}

bool PM_Model_Reader::boolean(const VT_String& path) const {
    bool value = false;
    if (!m_model.get_boolean(path, value)) fail(missing(path, L"boolean"));
    return value;
}

// The unique_ptr frees the iterator on every return. Only children whose node type equals type are
// kept, in iteration order. A node that does not exist yields an empty list.
std::vector<VT_String> PM_Model_Reader::children(const VT_String& path, int type) const {
    std::vector<VT_String> names;
    const std::unique_ptr<PM_Node_Iterator> iterator(m_model.create_iterator(path, PM_ITERATE_CHILDREN));
    if (!iterator) {
        // A node that exists but cannot be listed (the allocator refused)
        // must not read as a node without children.
        if (m_model.has_node(path)) {
            VT_String problem;
            problem.Format(L"node %s could not be read: out of memory", path.c_str());
            fail(problem);
        }
        return names;
    }
    for (bool more = iterator->first(); more; more = iterator->next())
        if (iterator->node_type() == type) names.push_back(iterator->name());
    return names;
}

std::vector<VT_String> PM_Model_Reader::child_nodes(const VT_String& path) const {
    return children(path, PM_NODE_TYPE_NODE);
}

std::vector<VT_String> PM_Model_Reader::properties(const VT_String& path) const {
    return children(path, PM_NODE_TYPE_PROPERTY);
}
