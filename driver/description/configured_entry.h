// The resolution, colour and memory entry that a plotter definition's
// configuration chose among its capabilities.
#pragma once

#include <optional>

#include "plotcfg/plotter_definition.h"
#include "plotcfg/res_color_mem.h"

// Nothing when the definition lacks a part or the chosen entry is not offered.
inline std::optional<VT_ResColorMem_Entry> configured_entry(const VT_Plotter_Definition& definition) {
    const auto capabilities = definition.get_plotter_capabilities();
    const auto configuration = definition.get_plotter_configuration();
    if (!capabilities || !configuration) return std::nullopt;
    const auto offered = capabilities->get_res_color_mem_capabilities();
    const auto chosen = configuration->get_res_color_mem_configuration();
    if (!offered || !chosen) return std::nullopt;
    const VT_ResColorMem_Entry* entry = offered->get_entry(chosen->get_current_entry());
    if (!entry) return std::nullopt;
    return *entry;
}
