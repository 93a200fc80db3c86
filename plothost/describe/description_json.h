// A plotter definition printed as one JSON object (the keys are listed in
// the README) or as readable text. The JSON library stays inside this unit.
#pragma once

#include <ostream>

#include "plotcfg/plotter_definition.h"

void print_definition(VT_Plotter_Definition& definition, bool as_json, std::ostream& out);
