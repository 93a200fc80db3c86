/*
 * Maps each source unit to its revision tag and its name, and throws the host's error types. Each
 * error carries the message module, a message id, a context, a detail and the throwing unit's
 * revision tag. unit_text is the single table behind both texts. unit_name adds a prefix for host
 * interface 10. Both creation overloads end in raise_error with IDS_MEMORY_ALLOCATION as the id.
 */
#include "frame/failure.h"

#include "frame/message_ids.h"
#include "frame/message_module.h"
#include "plotcfg/error.h"
#include "vexel/generation.h"

namespace {

struct UnitText {
    const wchar_t* revision;
    const wchar_t* name;
};

// The switch covers every enumerator. The trailing return is reached only by a value outside the
// enumeration, which gets empty revision and name texts.
constexpr UnitText unit_text(SourceUnit unit) {
    switch (unit) {
    case SourceUnit::raster: return {L"$Workfile: raster $ $Revision: 37 $", L"raster"};
    case SourceUnit::rasterdraw: return {L"$Workfile: rasterdraw $ $Revision: 33 $", L"rasterdraw"};
    case SourceUnit::rasterplcaps: return {L"$Workfile: rasterplcaps $ $Revision: 5 $", L"rasterplcaps"};
    case SourceUnit::rasterplcfg: return {L"$Workfile: rasterplcfg $ $Revision: 5 $", L"rasterplcfg"};
    case SourceUnit::rasterpldef: return {L"$Workfile: rasterpldef $ $Revision: 24 $", L"rasterpldef"};
    }
    return {L"", L""};
}

// The builds for host interface 10 write source-unit names as their
// compiler saw them, relative to the project folder.
const wchar_t* unit_prefix() { return host_generation() == 10 ? L".\\" : L""; }

}  // namespace

VT_String revision_tag(SourceUnit unit) { return VT_String(unit_text(unit).revision); }

VT_String unit_name(SourceUnit unit) {
    VT_String name(unit_prefix());
    name.concatenate(unit_text(unit).name);
    return name;
}

// The message module handle is the one set at start-up. It is null if no resource library was ever
// set.
void raise_error(SourceUnit unit, unsigned id, const VT_String& context, const VT_String& detail) {
    throw VT_Error(message_module(), static_cast<int>(id), context, detail, revision_tag(unit));
}

void raise_severe_error(SourceUnit unit, unsigned id, const VT_String& context, const VT_String& detail) {
    throw VT_Severe_Error(message_module(), static_cast<int>(id), context, detail, revision_tag(unit));
}

void raise_creation_error(SourceUnit unit, const wchar_t* variable) {
    // The unit's name becomes the context, for example ".\rasterdraw" under interface 10 and
    // "rasterdraw" otherwise.
    raise_creation_error(unit, unit_name(unit), variable);
}

void raise_creation_error(SourceUnit unit, const VT_String& context, const wchar_t* variable) {
    raise_error(unit, IDS_MEMORY_ALLOCATION, context, VT_String(variable));
}
