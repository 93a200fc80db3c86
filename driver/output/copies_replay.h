// Further copies of a page: the printer data recorded in the copies side
// file sent again, block by block.
#pragma once

#include <cstdint>
#include <string>

#include "output/spool_window.h"

class PrintDevice;

// Sends copies 2 .. `copies` from the side file at `path` to the bound
// device. When `device` reports cancellation between blocks, only the last
// block (the engine's closing data) is sent and the replay stops.
void replay_copies(PrintDevice& device, const std::wstring& path, int32_t copies, SpoolProgress& progress);
