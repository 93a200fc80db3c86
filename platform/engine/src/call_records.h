// Checks the records handed to the engine calls and copies what the engine
// keeps of them (the records are the caller's memory for the call only).
// A malformed record throws EngineError with ENGINE_CALL_VIOLATION.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qx_peng56.h"

namespace qx {

// Widest page the engine writes, in pixels (a row is kept in memory).
inline constexpr int32_t kMaxPageWidth = 1 << 20;
// Most black ink codes an ink record may list.
inline constexpr int32_t kMaxBlackInkCodes = 16;
// Colour density range of the paper record; values outside are clamped.
inline constexpr int32_t kMinColourDensity = 512;
inline constexpr int32_t kMaxColourDensity = 1536;

struct ModulePaths {
    std::string tone;     // "QX_MODA61.DLL"
    std::string encoder;  // "QX_MODB03.DLL"
    std::string ink_set;  // the one listed ink-set module
};

struct JobSettings {
    int32_t resolution_x;
    int32_t resolution_y;
    int32_t paper_width;  // dots
    int32_t paper_height;
    int32_t printable_width;   // width of a page that gets no band
    int32_t printable_height;  // height of every page
    bool colour;               // false: sGray pages
    int32_t media_code;
    int32_t colour_density;  // clamped to 512..1536
    std::vector<uint16_t> black_ink_codes;
    ModulePaths modules;
    EngineOutputCallback output;
};

struct PageSettings {
    int32_t colour_mode;
    int32_t quality;
    int32_t gamma;
};

// One band: rows of 4-byte pixels and where they go on the page.
struct Band {
    const uint8_t* first_pixel;  // source left, top in the bitmap
    int64_t stride;
    int32_t width;
    int32_t height;
    int32_t left;  // destination on the page
    int32_t top;
};

JobSettings read_job_records(const EngineJobParams* job, const EngineModuleList* modules);
PageSettings read_page_record(const EnginePageParams* page);
Band read_band(const BandRect* source, const BandBitmap* bitmap, const BandRect* destination);

}  // namespace qx
