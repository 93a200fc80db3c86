// How the driver reports failures: it throws the host's exception carrying
// the message module, a message id, a context text, a detail text and the
// revision tag of the source unit that throws.
#pragma once

#include "vexel/string.h"

// The driver's source units; each has a revision tag and a name.
enum class SourceUnit { raster, rasterdraw, rasterplcaps, rasterplcfg, rasterpldef };

VT_String revision_tag(SourceUnit unit);
// The unit's name as written into errors (".\raster" in the builds for host
// interface 10, "raster" otherwise).
VT_String unit_name(SourceUnit unit);

// Ordinary form: VT_Error with the operation's context and a detail text.
[[noreturn]] void raise_error(SourceUnit unit, unsigned id, const VT_String& context, const VT_String& detail);
// Ordinary form during page set-up, palette set-up and drawing: VT_Severe_Error.
[[noreturn]] void raise_severe_error(SourceUnit unit, unsigned id, const VT_String& context,
                                     const VT_String& detail);
// Creation form: error 100, context = the unit's name, detail = the name of
// the variable that stayed empty.
[[noreturn]] void raise_creation_error(SourceUnit unit, const wchar_t* variable);
// Creation form with the constructor's own context instead of the unit's name.
[[noreturn]] void raise_creation_error(SourceUnit unit, const VT_String& context, const wchar_t* variable);
