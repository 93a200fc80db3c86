// The sub-modules and the output of a print job, as the engine's module list
// names them.
#include <string>

#include "output/engine_folder.h"
#include "output/engine_output.h"
#include "output/print_path_state.h"
#include "raster/raster_driver.h"

namespace {

// The ink set of the printer variant: the 8 matte-black paper types, or the
// 12 types with the photo-black or the matte-black cartridge.
const wchar_t* ink_module(int32_t color8_mode, int32_t cartridge) {
    if (color8_mode == 0) return kMatteBlack8InkModule;
    return cartridge != 0 ? kPhotoBlack12InkModule : kMatteBlack12InkModule;
}

}  // namespace

void RASTER_Driver::fill_module_list(EngineModuleList& modules) {
    // Module-wide: the engine reads the paths while the job runs.
    EngineModulePaths& paths = print_path_state().engine_paths;
    paths.tone_module = engine_file_path(kToneModule);
    paths.row_encoder_module = engine_file_path(kRowEncoderModule);
    paths.ink_module = engine_file_path(ink_module(m_settings.Color8Mode, m_settings.CartrigeOpt));
    paths.ink_modules = {paths.ink_module.c_str(), nullptr};

    modules.module_a = paths.tone_module.c_str();
    modules.module_b = paths.row_encoder_module.c_str();
    modules.ink_modules = paths.ink_modules.data();
    modules.ink_module_count = 1;
    modules.output = engine_output_callback;
    modules.reserved = 0;
}
