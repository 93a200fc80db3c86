// The engine's output callback and the recording of the first copy's
// printer data for the others. Both work on the module-wide print path
// state (output/print_path_state.h): the callback carries no context.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The engine's output callback: hands the bytes to the bound device's
// output, when a device is bound, and records them when copies are being
// recorded; takes them in any case (answers 1).
int32_t engine_output_callback(int32_t unused, const uint8_t* bytes, int32_t count);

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
