#pragma once

// Marks the functions that the win32 library exports; everything else in the
// library is hidden.
#define WIN32_API __attribute__((visibility("default")))
