// The host's standard capabilities loader: fills a plotter definition from
// the printer's model description (".DRC"), a property-model file beside the
// driver (in the folder of the user's language for host interface 11).
// The nodes it reads are described in models/README.md.
#pragma once

#include "plotcfg/caps_loader.h"
#include "pm/property_model.h"
#include "pmutil/configuration_file.h"

class VEXEL_API PM_DRC_Caps_Loader : public VT_Caps_Loader {
public:
    PM_DRC_Caps_Loader();
    explicit PM_DRC_Caps_Loader(const VT_Smart_Pointer<VT_Error_Handler>& handler);
    ~PM_DRC_Caps_Loader() override;

    // Reads the model description of the definition's driver and fills the
    // capabilities (media, resolutions and colours, input/output, custom
    // items with their declared values) and, unless the policy keeps it, the
    // configuration with the description's defaults. Answers false when the
    // definition names no driver. A malformed description, or one whose
    // values the host does not take (models/README.md lists them), throws the
    // property-model library's exception (a pointer the catcher deletes).
    bool Load(const VT_Smart_Pointer<VT_Plotter_Definition>& definition, int policy) override;
};

// The model description of a driver module.
VEXEL_API VT_String PM_model_description_path(const VT_String& driver_path);

// The ranges a model description declares for its long custom items (see
// PM_apply_configuration); throws as Load does for a file it cannot read.
VEXEL_API PM_Custom_Ranges PM_read_custom_ranges(const VT_String& model_description);
