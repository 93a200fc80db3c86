// The custom items of a plotter configuration as texts, before and after
// the Custom Properties dialog, and what changed between the two.
#pragma once

#include <map>
#include <ostream>
#include <string>

#include "plotcfg/configuration.h"

// Each item's value by name: a number, "true" or "false"; an item that
// holds no value is absent.
using CustomItemValues = std::map<std::string, std::string>;

CustomItemValues custom_item_values(const VT_Std_Plotter_Configuration& configuration);

// One line "NAME: OLD -> NEW" per item whose value changed, in name order
// ("(none)" for an absent value); answers how many.
int print_changes(const CustomItemValues& before, const CustomItemValues& after, std::ostream& out);
