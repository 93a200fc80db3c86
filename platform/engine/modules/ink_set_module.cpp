// The ink-set sub-modules "QX_MODC0N.DLL", "QX_MODC0S.DLL" and
// "QX_MODC1S.DLL": the ink set's name and the black ink it prints with.
// Each library is built from this source with its row of the table
// (QX_INK_SET_ROW).
#include "module_abi.h"

namespace {

const QxInkSetModule kInkSets[] = {
    {kQxModuleAbi, "matte black, 8 paper types", 11},   // QX_MODC0N.DLL
    {kQxModuleAbi, "photo black, 12 paper types", 1},   // QX_MODC0S.DLL
    {kQxModuleAbi, "matte black, 12 paper types", 11},  // QX_MODC1S.DLL
};

}  // namespace

extern "C" QX_MODULE_EXPORT const QxInkSetModule* qx_ink_set_module() {
    return &kInkSets[QX_INK_SET_ROW];
}
