// Custom items: printer-specific settings a driver declares in its model
// description. The capabilities say what may be set, with a declared value;
// the configuration holds the values chosen. Items are found by exact name.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "plotcfg/smart_pointer.h"
#include "vexel/object.h"
#include "vexel/string.h"

enum VT_Custom_Data_Type : int { VT_CUSTOM_LONG = 0, VT_CUSTOM_BOOLEAN = 1 };

// The value of a custom item: a long or a boolean.
class VEXEL_API VT_Custom_Data : public VT_Object {
public:
    static VT_Custom_Data* make_long(long value) { return new VT_Custom_Data(VT_CUSTOM_LONG, value); }
    static VT_Custom_Data* make_boolean(bool value) { return new VT_Custom_Data(VT_CUSTOM_BOOLEAN, value); }
    ~VT_Custom_Data() override;

    VT_Custom_Data_Type type() const { return m_type; }
    long get_long() const { return m_value; }
    bool get_boolean() const { return m_value != 0; }

private:
    VT_Custom_Data(VT_Custom_Data_Type type, long value) : m_type(type), m_value(value) {}

    VT_Custom_Data_Type m_type;
    long m_value;
};

// A named item holding its data (none until one is given).
class VEXEL_API VT_Custom_Item {
public:
    VT_Custom_Item(const VT_String& name, VT_Custom_Data_Type type) : m_name(name), m_type(type) {}

    const VT_String& name() const { return m_name; }
    VT_Custom_Data_Type type() const { return m_type; }
    VT_Smart_Pointer<VT_Custom_Data> get_data() const { return m_data; }
    // Takes the data over; data of another type than the item's is refused.
    bool set_data(VT_Custom_Data* data);

private:
    VT_String m_name;
    VT_Custom_Data_Type m_type;
    VT_Smart_Pointer<VT_Custom_Data> m_data;
};

// A named list of items: the base of custom capabilities and configuration.
class VEXEL_API VT_Custom_Item_List : public VT_Object {
public:
    ~VT_Custom_Item_List() override;

    // Adds an item, or answers the existing one of that name.
    VT_Custom_Item& add_item(const VT_String& name, VT_Custom_Data_Type type);
    VT_Custom_Item* find(const VT_String& name);
    const VT_Custom_Item* find(const VT_String& name) const;
    const std::vector<VT_Custom_Item>& items() const { return m_items; }

private:
    std::vector<VT_Custom_Item> m_items;
    // Position of each item by name, so that a list of many items (a model
    // description may declare any number) is built and searched in linear time.
    std::unordered_map<std::wstring, std::size_t> m_index;
};

// What may be set: each item holds its declared value.
class VEXEL_API VT_Custom_Capabilities : public VT_Custom_Item_List {
public:
    ~VT_Custom_Capabilities() override;
    VT_Custom_Capabilities* clone() const { return new VT_Custom_Capabilities(*this); }
};

// The values chosen for one plotter configuration.
class VEXEL_API VT_Custom_Configuration : public VT_Custom_Item_List {
public:
    ~VT_Custom_Configuration() override;
    VT_Custom_Configuration* clone() const { return new VT_Custom_Configuration(*this); }
};
