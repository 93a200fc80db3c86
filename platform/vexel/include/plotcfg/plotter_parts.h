// The smaller parts of capabilities and configurations: input/output, pens,
// raster, linetypes and initialisation strings.
#pragma once

#include <set>
#include <utility>
#include <vector>

#include "vexel/object.h"
#include "vexel/string.h"

// Input/output abilities, as (group, ability) pairs the plotter supports.
class VEXEL_API VT_Plotter_IO_Capabilities : public VT_Object {
public:
    ~VT_Plotter_IO_Capabilities() override;
    VT_Plotter_IO_Capabilities* clone() const { return new VT_Plotter_IO_Capabilities(*this); }

    void enable(int group, int ability);
    bool is_enabled(int group, int ability) const;
    const std::vector<std::pair<int, int>>& abilities() const { return m_abilities; }

private:
    std::vector<std::pair<int, int>> m_abilities;  // in the order enabled
    std::set<std::pair<int, int>> m_enabled;  // the same pairs, for the look-up
};

// Where the plot output goes: a port (a device path) or a file.
class VEXEL_API VT_Plotter_IO_Configuration : public VT_Object {
public:
    ~VT_Plotter_IO_Configuration() override;
    VT_Plotter_IO_Configuration* clone() const { return new VT_Plotter_IO_Configuration(*this); }

    const VT_String& get_port() const { return m_port; }
    void set_port(const VT_String& port) { m_port = port; }

private:
    VT_String m_port;
};

// Parts a raster printer keeps in their default state.
#define VT_DEFAULT_PART(name)                                      \
    class VEXEL_API name : public VT_Object {                      \
    public:                                                        \
        ~name() override;                                          \
        name* clone() const { return new name(*this); }            \
    };

VT_DEFAULT_PART(VT_Pen_Capabilities)
VT_DEFAULT_PART(VT_Pen_Configuration)
VT_DEFAULT_PART(VT_Raster_Capabilities)
VT_DEFAULT_PART(VT_Linetype_Capabilities)
VT_DEFAULT_PART(VT_InitTerm_Capabilities)
VT_DEFAULT_PART(VT_InitTerm_Configuration)

#undef VT_DEFAULT_PART
