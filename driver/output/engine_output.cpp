/*
 * Implements the engine's output callback and the copies recording on the module-wide print path
 * state. start_copies_recording opens the side file and zeroes the block table. The callback
 * forwards the bytes, appends them to the side file and adds their count to the open block.
 * close_copies_block opens the next block. The side file and the table are released separately.
 */
#include "output/engine_output.h"

#include <cerrno>

#include "output/print_device.h"
#include "output/print_path_state.h"
#include "windows.h"

namespace {
// How long a job waits between tries for a side file another job holds.
constexpr DWORD kSideFileRetryMilliseconds = 100;
}  // namespace

int32_t engine_output_callback(int32_t, const uint8_t* bytes, int32_t count) {
    PrintPathState& state = print_path_state();
    if (state.bound_device) state.bound_device->write_output(bytes, count);
    CopiesRecording& recording = state.copies;
    if (recording.side_file && recording.active() && count > 0) {
        std::fwrite(bytes, 1, static_cast<std::size_t>(count), recording.side_file);
        // Each block entry is a byte count. largest_block keeps the maximum, which later sizes the
        // replay buffer.
        int32_t& entry = recording.blocks[recording.block_index];
        entry += count;
        if (entry > recording.largest_block) recording.largest_block = entry;
    }
    return 1;
}

bool start_copies_recording(const std::wstring& path, std::size_t block_room, const std::function<bool()>& cancelled) {
    CopiesRecording& recording = print_path_state().copies;
    // Any side file left from an earlier job is closed before the state is reset.
    close_copies_side_file();
    recording = {};
    for (;;) {
        recording.side_file = _wfsopen(path.c_str(), L"w+b", _SH_DENYRW);
        // Only EBUSY, another job holding the file, leads to a retry. Any other failure leaves
        // side_file null and records nothing.
        if (recording.side_file || errno != EBUSY) break;
        if (cancelled()) return false;
        Sleep(kSideFileRetryMilliseconds);
    }
    recording.blocks.assign(block_room, 0);
    return true;
}

void close_copies_block() {
    CopiesRecording& recording = print_path_state().copies;
    if (!recording.active()) return;
    // block_start grows by the closed block's size, so it stays the offset of the open block.
    // Blocks of 300 and 200 bytes make it 500.
    recording.block_start += recording.blocks[recording.block_index];
    ++recording.block_index;
    // The table grows by one entry when the next block has no room yet.
    if (recording.block_index == recording.blocks.size()) recording.blocks.push_back(0);
    recording.blocks[recording.block_index] = 0;
}

void close_copies_side_file() {
    CopiesRecording& recording = print_path_state().copies;
    if (recording.side_file) std::fclose(recording.side_file);
    recording.side_file = nullptr;
}

void free_copies_blocks() {
    CopiesRecording& recording = print_path_state().copies;
    recording.blocks.clear();
    // shrink_to_fit asks for the table's memory to be released, not only emptied.
    recording.blocks.shrink_to_fit();
}
