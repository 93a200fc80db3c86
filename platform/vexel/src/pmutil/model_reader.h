// Reads the nodes of a property model that a loader requires, turning
// anything missing or of the wrong type into a host error naming the file.
#pragma once

#include <vector>

#include "pm/property_model.h"

class PM_Model_Reader {
public:
    PM_Model_Reader(const PM_Property_Model& model, const VT_String& origin, const wchar_t* operation)
        : m_model(model), m_origin(origin), m_operation(operation) {}

    VT_String text(const VT_String& path) const;
    int integer(const VT_String& path) const;
    double real(const VT_String& path) const;
    bool boolean(const VT_String& path) const;
    // A value within bounds; a value outside them (a real that is not a
    // finite number included) fails naming the entry, its value and the bounds.
    int integer_within(const VT_String& path, int minimum, int maximum) const;
    double real_within(const VT_String& path, double minimum, double maximum) const;
    // Names of the child nodes of a node, in file order; none when the node is missing.
    std::vector<VT_String> child_nodes(const VT_String& path) const;
    // Names of the properties of a node, in file order.
    std::vector<VT_String> properties(const VT_String& path) const;

    const PM_Property_Model& model() const { return m_model; }
    // Throws `new VT_Error` (id 103) with "<file>: <problem>" as detail.
    [[noreturn]] void fail(const VT_String& problem) const;

private:
    std::vector<VT_String> children(const VT_String& path, int type) const;

    const PM_Property_Model& m_model;
    VT_String m_origin;
    const wchar_t* m_operation;
};

// A printable area lies within 100 m (in millimetres) of the paper's corner.
inline constexpr double PM_longest_length = 100000;

// Joins a node path and a name with a backslash.
VT_String PM_path(const VT_String& node, const VT_String& name);
