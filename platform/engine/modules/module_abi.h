// Entry points of the engine's sub-modules. Each sub-module exports one
// function, named below, that answers a table of what the module provides.
#pragma once

#include <cstdint>

#define QX_MODULE_EXPORT __attribute__((visibility("default")))

extern "C" {

// "QX_MODA61.DLL": tone and density processing of one colour channel.
struct QxToneModule {
    int32_t abi;
    // Fills table[256] with the channel value each input value becomes:
    // the tone curve of gamma (180 is the identity), then the colour density
    // (1024 is neutral).
    void (*build_channel_table)(int32_t gamma, int32_t density, uint8_t* table);
};

// "QX_MODB03.DLL": row encoding into the page's pixel format.
struct QxRowEncoderModule {
    int32_t abi;
    // Turns count pixels of 4 bytes (red, green, blue, 0) into count pixels
    // of channels bytes (3: red, green, blue; 1: grey), each channel passed
    // through table.
    void (*encode_row)(const uint8_t* pixels, int32_t count, int32_t channels, const uint8_t* table,
                       uint8_t* out);
};

// "QX_MODC0N.DLL", "QX_MODC0S.DLL", "QX_MODC1S.DLL": an ink set.
struct QxInkSetModule {
    int32_t abi;
    const char* name;
    // The black ink code the ink set prints with; the job's ink record must
    // name it.
    uint16_t black_ink_code;
};

}  // extern "C"

inline constexpr int32_t kQxModuleAbi = 1;
inline constexpr char kToneModuleEntry[] = "qx_tone_module";
inline constexpr char kRowEncoderModuleEntry[] = "qx_row_encoder_module";
inline constexpr char kInkSetModuleEntry[] = "qx_ink_set_module";
