/*
 * Turns a configuration's custom items into a map from name to text and prints the differences
 * between two such maps.
 */
#include "custom_item_values.h"

#include <set>

#include "plotcfg/custom_items.h"

CustomItemValues custom_item_values(const VT_Std_Plotter_Configuration& configuration) {
    CustomItemValues values;
    const auto items = configuration.get_custom_configuration();
    // With no custom configuration the map is empty, so every item on the other side shows as
    // added or removed.
    if (!items) return values;
    for (const VT_Custom_Item& item : items->items()) {
        const auto data = item.get_data();
        if (!data) continue;
        // Any type other than VT_CUSTOM_LONG is read as a boolean.
        values[VT_narrow(item.name().view())] = item.type() == VT_CUSTOM_LONG ? std::to_string(data->get_long())
                                                : data->get_boolean()         ? "true"
                                                                              : "false";
    }
    return values;
}

int print_changes(const CustomItemValues& before, const CustomItemValues& after, std::ostream& out) {
    // Uses the union of both name sets, so an item present on one side only still shows: item X at
    // 3 before and absent after gives "X: 3 -> (none)".
    std::set<std::string> names;
    for (const auto& [name, value] : before) names.insert(name);
    for (const auto& [name, value] : after) names.insert(name);
    const auto value_of = [](const CustomItemValues& values, const std::string& name) {
        const auto found = values.find(name);
        return found == values.end() ? std::string("(none)") : found->second;
    };
    int changed = 0;
    for (const std::string& name : names) {
        const std::string old_value = value_of(before, name);
        const std::string new_value = value_of(after, name);
        if (old_value == new_value) continue;
        out << name << ": " << old_value << " -> " << new_value << "\n";
        ++changed;
    }
    return changed;
}
