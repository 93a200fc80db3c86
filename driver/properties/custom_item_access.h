// The custom items of a plotter definition as the Custom Properties dialog
// sees them: looked up by name in the configuration, with their capabilities
// telling which may be set, and written as new data objects.
#pragma once

#include "plotcfg/plotter_definition.h"

class CustomItemAccess {
public:
    explicit CustomItemAccess(const VT_Plotter_Definition& definition);

    // Whether the configuration holds an item of that name.
    bool holds(const wchar_t* name) const;
    // The value of an item the configuration holds, as an integer (a boolean
    // reads 0 or 1); 0 when it holds none or the item has no data.
    long configured_value(const wchar_t* name) const;
    // The item's value when a capability of its name is declared;
    // `undeclared` when none is, or when the configuration lacks the item.
    long declared_value(const wchar_t* name, long undeclared) const;

    // Gives an item the configuration holds new data; other names are skipped.
    void write_long(const wchar_t* name, long value) const;
    void write_boolean(const wchar_t* name, bool value) const;

private:
    void write(const wchar_t* name, VT_Custom_Data* (*make)(long), long value) const;

    VT_Smart_Pointer<VT_Custom_Configuration> m_configuration;
    VT_Smart_Pointer<VT_Custom_Capabilities> m_capabilities;
};
