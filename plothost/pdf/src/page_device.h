// The device MuPDF runs a PDF page into: it collects what the page draws as
// the drawing model's shapes, images and clip regions (what pdf_drawing.h
// lists), in drawing order.
#pragma once

#include <memory>

#include "mupdf_context.h"
#include "svg_drawing.h"

namespace pdf::detail {

class PageCollector;

// A MuPDF device that adds what it is given to `drawing`, whose width and
// height are set; `ctm` given to fz_run_page maps the page to millimetres.
class PageDevice {
public:
    PageDevice(fz_context* context, svg::Drawing& drawing, double tolerance_mm);
    ~PageDevice();
    PageDevice(const PageDevice&) = delete;
    PageDevice& operator=(const PageDevice&) = delete;

    fz_device* device() const { return m_device; }
    // Rethrows the first failure of the device's own work (a page beyond the
    // limits, an image that could not be kept), which MuPDF saw as an error.
    void rethrow_failure() const;

private:
    fz_context* m_context;
    std::unique_ptr<PageCollector> m_collector;
    fz_device* m_device = nullptr;
};

}  // namespace pdf::detail
