// Resolution, colour and memory: the entries a plotter offers and the one chosen.
#pragma once

#include <vector>

#include "vexel/object.h"
#include "vexel/string.h"

// Colour systems of an entry.
enum VT_Color_System : int { VT_COLOR_INDEXED = 0, VT_COLOR_RGB = 1, VT_COLOR_BITONAL = 2 };

// One resolution and colour entry. The colour depth value counts colours:
// 2 monochrome, 256 indexed; a negative value means the same number of
// grey levels.
struct VT_ResColorMem_Entry {
    VT_String name;
    float x_resolution = 0;
    float y_resolution = 0;
    int color_depth = 0;
    int color_system = VT_COLOR_INDEXED;
};

class VEXEL_API VT_ResColorMem_Capabilities : public VT_Object {
public:
    ~VT_ResColorMem_Capabilities() override;
    VT_ResColorMem_Capabilities* clone() const { return new VT_ResColorMem_Capabilities(*this); }

    void add_entry(const VT_ResColorMem_Entry& entry) { m_entries.push_back(entry); }
    const std::vector<VT_ResColorMem_Entry>& entries() const { return m_entries; }
    // The entry at an index; null outside the list.
    const VT_ResColorMem_Entry* get_entry(int index) const;

private:
    std::vector<VT_ResColorMem_Entry> m_entries;
};

class VEXEL_API VT_ResColorMem_Configuration : public VT_Object {
public:
    ~VT_ResColorMem_Configuration() override;
    VT_ResColorMem_Configuration* clone() const { return new VT_ResColorMem_Configuration(*this); }

    int get_current_entry() const { return m_current; }
    void set_current_entry(int index) { m_current = index; }

private:
    int m_current = 0;
};
