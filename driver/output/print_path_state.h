// The module-wide state of the print path, all of it. The engine's output
// callback and the spool window's procedure carry no context, and the page
// set-up prepares what the print job reads, so this state belongs to the
// module rather than to a device: one print job at a time per process.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "output/page_colors.h"
#include "output/palette_table.h"
#include "windows.h"

class PrintDevice;

// The recording of a page's printer data in the copies side file, in
// blocks: block 0 holds the data of the job's start, then one block per
// band; the data of the job's end falls into the last block, never closed.
struct CopiesRecording {
    std::FILE* side_file = nullptr;
    std::vector<int32_t> blocks;  // bytes per block; empty when not recording
    std::size_t block_index = 0;
    int64_t block_start = 0;      // offset of the current block in the side file
    int32_t largest_block = 0;

    bool active() const { return !blocks.empty(); }
};

// The spool-status window and its progress bars; no window when none is open.
struct SpoolWindowState {
    HWND window = nullptr;
    HWND copies_bar = nullptr;
    HWND page_bar = nullptr;
    int32_t copies_bar_range = 0;
    int32_t page_bar_range = 0;
};

// The paths that the engine's records point at while a job runs: narrow,
// code page 1252.
struct EngineModulePaths {
    std::string library;
    std::string tone_module;
    std::string row_encoder_module;
    std::string ink_module;
    std::array<const char*, 2> ink_modules{};  // the ink module, then a null entry
};

struct PrintPathState {
    PrintDevice* bound_device = nullptr;  // receives the engine's printer data
    CopiesRecording copies;
    SpoolWindowState spool;
    PaletteRGBTable palette_rgb{};        // the colour each palette index of an indexed page prints in
    PageGrayscale grayscale;              // whether the page's colours print as greys
    std::wstring engine_folder;           // where the engine and its sub-modules load from; empty until set
    EngineModulePaths engine_paths;
};

PrintPathState& print_path_state();
