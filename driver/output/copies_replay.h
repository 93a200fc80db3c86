// Further copies of a page: the printer data recorded in the copies side
// file sent again, block by block.
#pragma once

#include <cstdint>

#include "output/spool_window.h"

class PrintDevice;

// Sends copies 2 .. `copies` from the recording's side file, still held by
// this job, to the bound device. When `device` reports cancellation between
// blocks, only the last block (the engine's closing data) is sent and the
// replay stops.
void replay_copies(PrintDevice& device, int32_t copies, SpoolProgress& progress);
