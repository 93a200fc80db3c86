/*
 * Replays the recorded first copy for each further copy. The side file is rewound, and each block
 * is sent in recording order to the bound device while progress advances once per block. The block
 * table, side file, block index and largest block come from the module-wide print path state that
 * the engine output callback filled.
 */
#include "output/copies_replay.h"

#include <cstdio>
#include <vector>

#include "output/print_device.h"
#include "output/print_path_state.h"
#include "windows.h"

namespace {

// Reads `count` bytes from the side file and hands them to the bound device.
void send_block(std::FILE* file, std::vector<uint8_t>& buffer, int32_t count) {
    const std::size_t read = count > 0 ? std::fread(buffer.data(), 1, static_cast<std::size_t>(count), file) : 0;
    if (PrintDevice* target = print_path_state().bound_device; target && read > 0)
        target->write_output(buffer.data(), static_cast<int32_t>(read));
}

}  // namespace

void replay_copies(PrintDevice& device, int32_t copies, SpoolProgress& progress) {
    const CopiesRecording& recording = print_path_state().copies;
    std::FILE* file = recording.side_file;
    // The flush writes the first copy's buffered bytes to the file before they are read back. A
    // failed flush skips every further copy.
    if (!recording.active() || !file || std::fflush(file) != 0) return;
    // largest_block sizes the buffer, so any single block fits in it.
    std::vector<uint8_t> buffer(static_cast<std::size_t>(recording.largest_block));
    for (int32_t copy = 2; copy <= copies; ++copy) {
        std::fseek(file, 0, SEEK_SET);
        set_spool_page_range(static_cast<int32_t>(recording.block_index));
        progress.restart();
        // The comparison is <= because block_index is the open last block: block_index 3 sends
        // four blocks, 0 to 3.
        for (std::size_t k = 0; k <= recording.block_index; ++k) {
            if (device.is_cancelled()) {
                // block_start is the file offset of the last block, so only that block is read and
                // sent.
                std::fseek(file, static_cast<long>(recording.block_start), SEEK_SET);
                send_block(file, buffer, recording.blocks[recording.block_index]);
                return;
            }
            progress.step();
            send_block(file, buffer, recording.blocks[k]);
        }
    }
}
