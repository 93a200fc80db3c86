#pragma once

// A window's device context for the library's own drawing requests (an
// owner-drawn item): made on construction, released on destruction.

#include "gdi_objects.h"

namespace win32 {

class DeviceContext {
public:
    explicit DeviceContext(HWND window);
    ~DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    HDC handle() const { return m_handle; }

private:
    HDC m_handle;
};

}  // namespace win32
