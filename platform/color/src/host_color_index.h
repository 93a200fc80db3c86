// The host's 256 indexed colours, 0x00BBGGRR: the colours its colour dialog
// shows for the indexes it answers.
#pragma once

#include <array>

#include "wingdi.h"

extern const std::array<COLORREF, 256> HostColorIndex;
