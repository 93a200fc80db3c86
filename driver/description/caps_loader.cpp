#include "description/caps_loader.h"

namespace {
// The input/output ability that the loaded capabilities get: ability 4 of
// the host's group 5; its meaning is the host's.
constexpr int kIoAbilityGroup = 5;
constexpr int kIoAbility = 4;
}  // namespace

RASTER_DRC_Caps_Loader::RASTER_DRC_Caps_Loader() = default;

RASTER_DRC_Caps_Loader::RASTER_DRC_Caps_Loader(const VT_Smart_Pointer<VT_Error_Handler>& handler)
    : PM_DRC_Caps_Loader(handler) {}

RASTER_DRC_Caps_Loader::~RASTER_DRC_Caps_Loader() = default;

bool RASTER_DRC_Caps_Loader::Load(const VT_Smart_Pointer<VT_Plotter_Definition>& definition, int policy) {
    const bool loaded = PM_DRC_Caps_Loader::Load(definition, policy);
    if (loaded) {
        if (const auto capabilities = definition->get_plotter_capabilities())
            if (const auto io = capabilities->get_io_capabilities()) io->enable(kIoAbilityGroup, kIoAbility);
    }
    return loaded;
}
