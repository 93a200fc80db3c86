// Plotter configuration files: the choices of one plotter configuration
// (media source and size, printable area, resolution and colour entry,
// copies, output port and every custom item's value), kept in a
// property-model file so that a configuration can be stored, edited and
// used for plots. The node "\configuration" is described in models/README.md.
#pragma once

#include <map>
#include <string>

#include "plotcfg/capabilities.h"
#include "plotcfg/configuration.h"
#include "pm/property_model.h"

// The values a long custom item may take, as the model description declares
// them ("minimum" and "maximum" beside its "type" and "value"), by item name.
struct PM_Custom_Range {
    long minimum;
    long maximum;
};
using PM_Custom_Ranges = std::map<std::wstring, PM_Custom_Range>;

// Applies the node "<node>" of a model to the configuration, checked against
// the capabilities and the declared ranges: an unknown media source or size,
// a printable area that is not finite or not inside the size's own, a
// resolution entry out of range, an unknown custom item, a value of the
// wrong type or outside its declared range throws `new VT_Error` (id 103)
// naming `origin` (the file) and the offending entry.
VEXEL_API void PM_apply_configuration(const PM_Property_Model& model, const VT_String& node,
                                      const VT_String& origin, const VT_Std_Plotter_Capabilities& capabilities,
                                      VT_Std_Plotter_Configuration& configuration,
                                      const PM_Custom_Ranges& ranges = {});

// Reads a plotter configuration file into the configuration (errors as above,
// and those of the property-model library).
VEXEL_API void PM_load_plotter_configuration(const VT_String& path, const VT_Std_Plotter_Capabilities& capabilities,
                                             VT_Std_Plotter_Configuration& configuration,
                                             const PM_Custom_Ranges& ranges = {});

// Writes the configuration to a plotter configuration file; answers false
// when it cannot be written (an existing file is then left as it was).
VEXEL_API bool PM_save_plotter_configuration(const VT_String& path, const VT_Std_Plotter_Configuration& configuration);
