// Interface of the print engine "QX_PENG56.DLL": the records the caller fills,
// the engine calls and the output callback. The records are laid out for the
// engine's 32-bit ABI; the static assertions at the end hold the offsets and
// sizes of that layout and are compiled by a 32-bit check in the test run.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

struct EnginePaperParams;
struct EngineInkParams;

// Extra record of a borderless roll job: 1, 2, 0, 0.
struct BorderlessRecord {
    int16_t kind;           // 0: 1
    int16_t edges;          // 2: 2
    int32_t reserved_4;     // 4: 0
    int32_t reserved_8;     // 8: 0
};

// Job record; lengths are dots of the print resolution.
struct EngineJobParams {
    int16_t version;                 //   0: 8
    int16_t reserved_2;
    int32_t print_kind;              //   4: print-mode c1
    int32_t color_mode;              //   8: print-mode c2; 0 for greyscale and bitonal pages
    int32_t resolution_x;            //  12: print-mode c4, 360 or 720
    int32_t resolution_y;            //  16: print-mode c5
    int32_t pass_resolution_x;       //  20: print-mode c6
    int32_t pass_resolution_y;       //  24: print-mode c7
    int32_t paper_width;             //  28
    int32_t paper_height;            //  32
    int32_t printable_width;         //  36
    int32_t printable_height;        //  40
    int32_t image_width;             //  44
    int32_t image_height;            //  48
    int32_t margin_left;             //  52
    int32_t margin_top;              //  56
    int32_t media_code;              //  60: print-mode c0
    int32_t dot_mode;                //  64: print-mode c9
    int32_t page_count;              //  68: 1
    int32_t print_direction;         //  72: print-mode c8, bit value 4 for bidirectional
    uint32_t media_flags;            //  76
    int32_t reserved_80;             //  80: 0
    int32_t feed_mode;               //  84: 530 roll, 256 margin-less or borderless, 4 manual feed
    int32_t paper_code;              //  88
    uint16_t paper_tray;             //  92: 0xFFFF
    uint16_t reserved_94;
    int32_t reserved_96;             //  96: 0
    int32_t ink_mode;                // 100: print-mode c3
    const BorderlessRecord* borderless;  // 104: borderless roll only, else null
    int32_t borderless_margin;       // 108
    int32_t reserved_112;            // 112: 0
    const EnginePaperParams* paper;  // 116
    const EngineInkParams* ink;      // 120
    int32_t reserved_124[4];         // 124, 128, 132, 136: 0
    const char* engine_path;         // 140: path of the engine library (code page 1252)
};

// Paper record of the job.
struct EnginePaperParams {
    int16_t version;                 //  0: 2
    int16_t reserved_2;
    int32_t paper_id;                //  4: 703
    int32_t color_density;           //  8: 512 .. 1536, 1024 neutral
    int16_t feed_adjustment;         // 12: 0.01 %
    int16_t drying_time;             // 14: 0.1 s per head pass
    int16_t paper_thickness;         // 16: 0.1 mm
    int16_t suction;                 // 18: 100, 50, 30, 10, 6
    int32_t cut_method;              // 20
    int16_t reserved_24;
    int16_t platen_gap;              // 26
    int16_t reserved_28;
    int16_t reserved_30;             // 30: 0
};

// Ink record of the job.
struct EngineInkParams {
    int16_t version;                 //  0: 1
    int16_t reserved_2;
    const uint16_t* black_ink_codes; //  4
    int32_t black_ink_count;         //  8: 1
    int32_t reserved_12[6];          // 12 .. 32: 0
};

// Page record.
struct EnginePageParams {
    int16_t version;                 //  0: 1
    int16_t reserved_2;
    int32_t color_mode;              //  4: 0 photo-realistic, 2 vivid
    int32_t reserved_8;              //  8: 0
    int32_t quality;                 // 12: 3 draft, 1 otherwise
    int32_t reserved_16[6];          // 16 .. 36: 0
    int32_t gamma;                   // 40: 150, 180 or 220
    int32_t reserved_44[3];          // 44, 48, 52: 0
};

// Receives every block of printer data the engine produces; answers 1 when
// the data was taken, 0 to refuse it.
typedef int32_t (*EngineOutputCallback)(int32_t unused, const uint8_t* bytes, int32_t count);

// Sub-modules and output of a job.
struct EngineModuleList {
    const char* module_a;            // path of "QX_MODA61.DLL"
    const char* module_b;            // path of "QX_MODB03.DLL"
    const char* const* ink_modules;  // null-ended list of paths, one entry
    int32_t ink_module_count;        // 1
    EngineOutputCallback output;
    int32_t reserved;                // 0
};

// Rectangle of a band; right and bottom are exclusive.
struct BandRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

// Pixels of a band: 4 bytes each, red, green, blue, 0.
struct BandBitmap {
    int32_t stride;
    uint8_t* bits;
};

typedef int32_t (*EngineInitJob)(int32_t* handle, EngineJobParams* job, EngineModuleList* modules);
typedef int32_t (*EngineInitPage)(int32_t handle, EnginePageParams* page);
typedef int32_t (*EngineBandOut)(int32_t handle, const BandRect* source, const BandBitmap* bitmap,
                                 int32_t zero, const BandRect* destination, int32_t* words);
typedef int32_t (*EngineTerminatePage)(int32_t handle);
typedef int32_t (*EngineDestroyJob)(int32_t handle);

}  // extern "C"

// Result codes of the engine calls.
enum EngineResult : int32_t {
    ENGINE_OK = 0,
    ENGINE_CALL_VIOLATION = -2,
    ENGINE_NO_MEMORY = -4,
    ENGINE_BAD_HANDLE = -5,
    ENGINE_FAILURE = -10,
    ENGINE_SPOOLER_ERROR = -15,
};

#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(BorderlessRecord) == 12);
static_assert(sizeof(EngineJobParams) == 144);
static_assert(offsetof(EngineJobParams, color_mode) == 8);
static_assert(offsetof(EngineJobParams, resolution_x) == 12);
static_assert(offsetof(EngineJobParams, paper_width) == 28);
static_assert(offsetof(EngineJobParams, margin_top) == 56);
static_assert(offsetof(EngineJobParams, media_code) == 60);
static_assert(offsetof(EngineJobParams, print_direction) == 72);
static_assert(offsetof(EngineJobParams, media_flags) == 76);
static_assert(offsetof(EngineJobParams, feed_mode) == 84);
static_assert(offsetof(EngineJobParams, paper_code) == 88);
static_assert(offsetof(EngineJobParams, paper_tray) == 92);
static_assert(offsetof(EngineJobParams, ink_mode) == 100);
static_assert(offsetof(EngineJobParams, borderless) == 104);
static_assert(offsetof(EngineJobParams, borderless_margin) == 108);
static_assert(offsetof(EngineJobParams, paper) == 116);
static_assert(offsetof(EngineJobParams, ink) == 120);
static_assert(offsetof(EngineJobParams, reserved_124) == 124);
static_assert(offsetof(EngineJobParams, engine_path) == 140);
static_assert(sizeof(EnginePaperParams) == 32);
static_assert(offsetof(EnginePaperParams, color_density) == 8);
static_assert(offsetof(EnginePaperParams, feed_adjustment) == 12);
static_assert(offsetof(EnginePaperParams, drying_time) == 14);
static_assert(offsetof(EnginePaperParams, paper_thickness) == 16);
static_assert(offsetof(EnginePaperParams, suction) == 18);
static_assert(offsetof(EnginePaperParams, cut_method) == 20);
static_assert(offsetof(EnginePaperParams, platen_gap) == 26);
static_assert(offsetof(EnginePaperParams, reserved_30) == 30);
static_assert(sizeof(EngineInkParams) == 36);
static_assert(offsetof(EngineInkParams, black_ink_codes) == 4);
static_assert(offsetof(EngineInkParams, black_ink_count) == 8);
static_assert(offsetof(EngineInkParams, reserved_12) == 12);
static_assert(sizeof(EnginePageParams) == 56);
static_assert(offsetof(EnginePageParams, color_mode) == 4);
static_assert(offsetof(EnginePageParams, quality) == 12);
static_assert(offsetof(EnginePageParams, gamma) == 40);
static_assert(offsetof(EnginePageParams, reserved_44) == 44);
static_assert(sizeof(EngineModuleList) == 24);
static_assert(offsetof(EngineModuleList, output) == 16);
static_assert(sizeof(BandRect) == 16);
static_assert(sizeof(BandBitmap) == 8);
#endif
