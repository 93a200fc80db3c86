#include "output/engine_output.h"

#include <cerrno>

#include "output/print_device.h"
#include "windows.h"

namespace {
PrintDevice* g_bound_device = nullptr;
// How long a job waits between tries for a side file another job holds.
constexpr DWORD kSideFileRetryMilliseconds = 100;
}  // namespace

void bind_output_device(PrintDevice* device) { g_bound_device = device; }

PrintDevice* bound_output_device() { return g_bound_device; }

CopiesRecording& copies_recording() {
    static CopiesRecording recording;
    return recording;
}

int32_t engine_output_callback(int32_t, const uint8_t* bytes, int32_t count) {
    if (g_bound_device) g_bound_device->write_output(bytes, count);
    CopiesRecording& recording = copies_recording();
    if (recording.side_file && recording.active() && count > 0) {
        std::fwrite(bytes, 1, static_cast<std::size_t>(count), recording.side_file);
        int32_t& entry = recording.blocks[recording.block_index];
        entry += count;
        if (entry > recording.largest_block) recording.largest_block = entry;
    }
    return 1;
}

bool start_copies_recording(const std::wstring& path, std::size_t block_room, const std::function<bool()>& cancelled) {
    CopiesRecording& recording = copies_recording();
    close_copies_side_file();
    recording = {};
    for (;;) {
        recording.side_file = _wfsopen(path.c_str(), L"w+b", _SH_DENYRW);
        if (recording.side_file || errno != EBUSY) break;
        if (cancelled()) return false;
        Sleep(kSideFileRetryMilliseconds);
    }
    recording.blocks.assign(block_room, 0);
    return true;
}

void close_copies_block() {
    CopiesRecording& recording = copies_recording();
    if (!recording.active()) return;
    recording.block_start += recording.blocks[recording.block_index];
    ++recording.block_index;
    if (recording.block_index == recording.blocks.size()) recording.blocks.push_back(0);
    recording.blocks[recording.block_index] = 0;
}

void close_copies_side_file() {
    CopiesRecording& recording = copies_recording();
    if (recording.side_file) std::fclose(recording.side_file);
    recording.side_file = nullptr;
}

void free_copies_blocks() {
    CopiesRecording& recording = copies_recording();
    recording.blocks.clear();
    recording.blocks.shrink_to_fit();
}
