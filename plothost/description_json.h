// A plotter definition as a JSON object (the keys are listed in the README).
#pragma once

#include <nlohmann/json.hpp>

#include "plotcfg/plotter_definition.h"

nlohmann::ordered_json describe_definition(VT_Plotter_Definition& definition);

// The same, as readable text.
void print_description(const nlohmann::ordered_json& description, std::ostream& out);
