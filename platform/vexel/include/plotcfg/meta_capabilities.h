// Meta capabilities: who made the driver and which plotter model it serves.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "plotcfg/smart_pointer.h"
#include "vexel/object.h"
#include "vexel/string.h"

// The plotter family: its maker and product line.
class VEXEL_API VT_Family : public VT_Object {
public:
    ~VT_Family() override;

    int get_family_id() const { return m_id; }
    void set_family_id(int id) { m_id = id; }
    const VT_String& get_name() const { return m_name; }
    void set_name(const VT_String& name) { m_name = name; }
    const VT_String& get_info() const { return m_info; }
    void set_info(const VT_String& info) { m_info = info; }

private:
    // The id stays -1 until set_family_id gives one, so -1 marks a family whose id was never set.
    int m_id = -1;
    VT_String m_name;
    VT_String m_info;
};

// The plotter model.
class VEXEL_API VT_Model : public VT_Object {
public:
    // The texts are reached by an index from 0 to text_count - 1, in the order the trailing list
    // gives them.
    static constexpr int text_count = 6;  // manufacturer, number, port, connection, location, comment
    ~VT_Model() override;

    int get_model_id() const { return m_id; }
    void set_model_id(int id) { m_id = id; }
    int get_model_class() const { return m_class; }
    void set_model_class(int value) { m_class = value; }
    // at() checks the index: any index outside 0 to 5 throws std::out_of_range. A negative index
    // such as -1 also throws, because the cast turns it into a very large unsigned value.
    const VT_String& get_text(int index) const { return m_texts.at(static_cast<std::size_t>(index)); }
    // Same bounds check as get_text: a bad index throws and stores nothing.
    void set_text(int index, const VT_String& text) { m_texts.at(static_cast<std::size_t>(index)) = text; }
    const VT_String& get_os_version() const { return m_os_version; }
    void set_os_version(const VT_String& text) { m_os_version = text; }
    const VT_String& get_driver_locale() const { return m_locale; }
    void set_driver_locale(const VT_String& text) { m_locale = text; }
    bool get_localized() const { return m_localized; }
    void set_localized(bool on) { m_localized = on; }
    int get_locale_index() const { return m_locale_index; }
    void set_locale_index(int index) { m_locale_index = index; }
    // Features of the model, as (group, feature) pairs.
    void add_feature(int group, int feature) { m_features.emplace_back(group, feature); }
    // Pairs come back in the order add_feature appended them; nothing removes duplicates, so
    // adding (1, 2) twice lists it twice.
    const std::vector<std::pair<int, int>>& features() const { return m_features; }
    const VT_String& get_name() const { return m_name; }
    void set_name(const VT_String& name) { m_name = name; }
    const VT_String& get_info() const { return m_info; }
    void set_info(const VT_String& info) { m_info = info; }

private:
    // Like the family's id, -1 stands for a value never set, here for both the id and the class.
    int m_id = -1;
    int m_class = -1;
    std::array<VT_String, text_count> m_texts;
    VT_String m_os_version;
    VT_String m_locale;
    bool m_localized = false;
    // -1 until set_locale_index gives an index.
    int m_locale_index = -1;
    std::vector<std::pair<int, int>> m_features;
    VT_String m_name;
    VT_String m_info;
};

class VEXEL_API VT_Meta_Capabilities : public VT_Object {
public:
    ~VT_Meta_Capabilities() override;
    // The copy is made with new by the implicit copy constructor, member by member, so the family
    // and model slots are copied as smart pointers.
    VT_Meta_Capabilities* clone() const { return new VT_Meta_Capabilities(*this); }

    const VT_String& get_driver_version() const { return m_version; }
    void set_driver_version(const VT_String& version) { m_version = version; }
    int get_driver_flags() const { return m_flags; }
    void set_driver_flags(int flags) { m_flags = flags; }
    const VT_String& get_driver_path() const { return m_path; }
    void set_driver_path(const VT_String& path) { m_path = path; }
    const VT_String& get_description_suffix() const { return m_suffix; }
    void set_description_suffix(const VT_String& suffix) { m_suffix = suffix; }
    VT_Smart_Pointer<VT_Family> get_family() const { return m_family; }
    // The slot is given the object itself, not a clone as VT_keep_copy makes for configuration
    // parts; get_family answers that same object.
    void set_family(VT_Family* family) { m_family = family; }
    VT_Smart_Pointer<VT_Model> get_model() const { return m_model; }
    void set_model(VT_Model* model) { m_model = model; }

private:
    VT_String m_version;
    // -1 until set_driver_flags gives the driver's flags.
    int m_flags = -1;
    VT_String m_path;
    VT_String m_suffix;
    VT_Smart_Pointer<VT_Family> m_family;
    VT_Smart_Pointer<VT_Model> m_model;
};
