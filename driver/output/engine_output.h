// The module-wide state of the running print job. The engine's output
// callback carries no context, so the device that receives the printer data
// and the recording of the first copy for the others are module-wide: one
// print job at a time per process.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

class PrintDevice;

void bind_output_device(PrintDevice* device);
PrintDevice* bound_output_device();

// The engine's output callback: hands the bytes to the bound device's
// output, when a device is bound, and records them when copies are being
// recorded; takes them in any case (answers 1).
int32_t engine_output_callback(int32_t unused, const uint8_t* bytes, int32_t count);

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

CopiesRecording& copies_recording();

// Starts recording into a side file created anew at `path`, with room for
// `block_room` blocks. The side file is this job's alone until
// close_copies_side_file, so that two plots from one folder never replay
// each other's recording: while a job of another plot holds it, this job
// waits, asking `cancelled` between tries; false when the plot was
// cancelled while it waited (nothing is recorded then). A side file that
// cannot be created for another reason records nothing (writes to it fail
// silently), the block table is kept all the same.
bool start_copies_recording(const std::wstring& path, std::size_t block_room, const std::function<bool()>& cancelled);
// Closes the current block and opens the next one.
void close_copies_block();
// Closes the side file and lets other jobs have it; the block table stays.
void close_copies_side_file();
// Forgets the block table.
void free_copies_blocks();
