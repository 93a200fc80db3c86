// Media: the sources and sizes a plotter offers, and the ones chosen.
#pragma once

#include <vector>

#include "vexel/object.h"
#include "vexel/string.h"

// The printable area of a media size in millimetres.
struct VT_Printable_Area {
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// One media size: its name, a description for the user, whether its
// lengths are millimetres (unit flag 1) or device units, and its printable area.
struct VT_Media_Description {
    VT_String name;
    VT_String description;
    uint8_t unit_flag = 1;
    VT_Printable_Area printable_area;
};

class VEXEL_API VT_Media_Capabilities : public VT_Object {
public:
    ~VT_Media_Capabilities() override;
    VT_Media_Capabilities* clone() const { return new VT_Media_Capabilities(*this); }

    // Media sources: a name ("P0") and a description for the user.
    void add_source(const VT_String& name, const VT_String& description);
    const std::vector<std::pair<VT_String, VT_String>>& sources() const { return m_sources; }

    // Media sizes, with the source each belongs to.
    void add_size(const VT_String& source, const VT_Media_Description& description);
    const std::vector<std::pair<VT_String, VT_Media_Description>>& sizes() const { return m_sizes; }

    // The description of a named size; the default entry (the first size)
    // when no name matches; null when there are no sizes.
    const VT_Media_Description* find_description(const VT_String& name) const;

private:
    std::vector<std::pair<VT_String, VT_String>> m_sources;
    std::vector<std::pair<VT_String, VT_Media_Description>> m_sizes;
};

class VEXEL_API VT_Media_Configuration : public VT_Object {
public:
    ~VT_Media_Configuration() override;
    VT_Media_Configuration* clone() const { return new VT_Media_Configuration(*this); }

    const VT_String& get_media_source() const { return m_source; }
    void set_media_source(const VT_String& source) { m_source = source; }
    const VT_String& get_media_size() const { return m_size; }
    void set_media_size(const VT_String& size) { m_size = size; }
    const VT_Printable_Area& get_printable_area() const { return m_area; }
    void set_printable_area(const VT_Printable_Area& area) { m_area = area; }
    int get_copies() const { return m_copies; }
    void set_copies(int copies) { m_copies = copies; }
    // Cut the roll after the plot.
    bool get_auto_cut() const { return m_auto_cut; }
    void set_auto_cut(bool on) { m_auto_cut = on; }

private:
    VT_String m_source;
    VT_String m_size;
    VT_Printable_Area m_area;
    int m_copies = 1;
    bool m_auto_cut = true;
};
