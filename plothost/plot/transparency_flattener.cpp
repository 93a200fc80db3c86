/*
 * Composes runs of drawing items at device resolution and sends each tile of the result to the
 * renderer as an image. The constructor fixes the drawing order and each item's device box.
 * flatten composes every earlier item over paper on one canvas and the run alone on another.
 * compose keeps a layer for each open group as items pass. Problems are returned as strings, not
 * thrown.
 */
#include "transparency_flattener.h"

#include <algorithm>
#include <cmath>

#include "gradient_shader.h"
#include "image_row_window.h"
#include "plotcfg/smart_pointer.h"

namespace {

constexpr double mm_per_inch = 25.4;

Coverage both(Coverage a, const Coverage& b) {
    // Pixelwise AND, so b must be at least as long as a: {1,1,0} with {0,1,1} gives {0,1,0}.
    for (std::size_t i = 0; i < a.size(); ++i) a[i] = a[i] && b[i];
    return a;
}

// The chain of groups from the outermost one down to `group`.
std::vector<std::size_t> group_chain(const svg::Drawing& drawing, std::optional<std::size_t> group) {
    std::vector<std::size_t> chain;
    // Climbs the parents, then reverses, so index 0 is the outermost group, the same order as
    // compose's open stack.
    for (; group; group = drawing.groups[*group].parent) chain.push_back(*group);
    std::ranges::reverse(chain);
    return chain;
}

}  // namespace

TransparencyFlattener::TransparencyFlattener(const svg::Drawing& drawing, const PagePlacement& placement)
    : m_drawing(drawing), m_placement(placement), m_page(page_box(placement)), m_order(drawing_order(drawing)) {
    m_boxes.reserve(m_order.size());
    // m_boxes[i] is the device box of m_order[i].
    for (const DrawnItem& item : m_order) m_boxes.push_back(item_box(drawing, item, placement, m_page));
}

std::optional<std::size_t> TransparencyFlattener::outermost_group(const DrawnItem& item) const {
    std::optional<std::size_t> group = group_of(m_drawing, item);
    while (group && m_drawing.groups[*group].parent) group = m_drawing.groups[*group].parent;
    return group;
}

// Example: outermost groups {none, 3, 3, 5} with first 1 give 3, and first 0 gives 1. A grouped
// run ends at the first item of another outermost group.
std::size_t TransparencyFlattener::run_end(std::size_t first) const {
    const std::optional<std::size_t> group = outermost_group(m_order[first]);
    std::size_t last = first + 1;
    if (group)
        while (last < m_order.size() && outermost_group(m_order[last]) == group) ++last;
    return last;
}

std::vector<std::string> TransparencyFlattener::flatten(std::size_t first, std::size_t last, VT_Renderer& renderer) {
    std::vector<std::string> problems;
    PixelBox region;
    // Only the union of the run's boxes is tiled and redrawn.
    for (std::size_t i = first; i < last; ++i) region = united(region, m_boxes[i]);
    for (int32_t y = region.y0; y < region.y1; y += flat_tile_side)
        for (int32_t x = region.x0; x < region.x1; x += flat_tile_side) {
            // Edge tiles stop at x1 and y1, so a region 1100 pixels wide gives tiles 512, 512 and
            // 76 wide.
            const PixelBox tile{x, y, std::min(x + flat_tile_side, region.x1), std::min(y + flat_tile_side, region.y1)};
            // The run starts on an empty canvas, so its alpha marks what it painted. beneath gets
            // paper and every earlier item, then the run at full opacity.
            FlatCanvas beneath(tile), run(tile);
            beneath.fill_paper();
            compose(0, first, beneath, problems);
            compose(first, last, run, problems);
            beneath.compose(run, 1);
            // The tile as an image, top row first, showing only what the run painted.
            std::vector<uint32_t> pixels(static_cast<std::size_t>(tile.width()) * tile.height(), 0);
            bool painted = false;
            for (int32_t row = 0; row < tile.height(); ++row)
                for (int32_t column = 0; column < tile.width(); ++column) {
                    // Pixels the run left untouched stay 0, which is transparent, so what the
                    // device drew earlier shows through.
                    if (run.at(column, row).a <= 0) continue;
                    const FlatCanvas::Pixel& p = beneath.at(column, row);
                    // 0.5 gives 127.5, which rounds to 128.
                    const auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
                    // Canvas row r is device row y0 + r. The image holds the highest row first,
                    // and the -1 in the placement maps it back down from y1.
                    pixels[static_cast<std::size_t>(tile.height() - 1 - row) * tile.width() + column] =
                        0xFF000000u | byte(p.r) << 16 | byte(p.g) << 8 | byte(p.b);
                    painted = true;
                }
            if (!painted) continue;
            const VT_Smart_Pointer<VT_Shared_Image> image(
                VT_Shared_Image::from_pixels(tile.width(), tile.height(), std::move(pixels), VT_Image_Rows::transparent));
            // The renderer samples an image at device x + 0.5 and y + 0.5 for
            // the pixel (x, y): placed with its corner on (x0, y1), each image
            // pixel's centre falls on the sample of its device pixel.
            if (!image || !renderer.image(*image, VT_Image_Placement{1, 0, 0, -1, double(tile.x0), double(tile.y1)})) {
                // A failed image ends the flatten, and later tiles are not drawn.
                problems.push_back("out of memory");
                return problems;
            }
        }
    return problems;
}

void TransparencyFlattener::compose(std::size_t first, std::size_t last, FlatCanvas& canvas,
                                    std::vector<std::string>& problems) {
    // Layers of the groups open, outermost first.
    std::vector<std::size_t> open;
    std::vector<FlatCanvas> layers;
    // Pops the innermost layer onto the next layer out, or onto the canvas, at its group's
    // opacity. open and layers always stay the same length.
    const auto close_one = [&] {
        FlatCanvas layer = std::move(layers.back());
        layers.pop_back();
        (layers.empty() ? canvas : layers.back()).compose(layer, m_drawing.groups[open.back()].opacity);
        open.pop_back();
    };
    for (std::size_t i = first; i < last; ++i) {
        // An item outside the canvas opens no groups and closes none.
        if (intersection(m_boxes[i], canvas.box()).empty()) continue;
        const DrawnItem& item = m_order[i];
        const std::vector<std::size_t> chain = group_chain(m_drawing, group_of(m_drawing, item));
        // Groups shared with the open stack stay open, deeper ones close, and the item's own
        // groups open: open {2, 4} with chain {2, 7} closes 4 and opens 7.
        std::size_t shared = 0;
        while (shared < open.size() && shared < chain.size() && open[shared] == chain[shared]) ++shared;
        while (open.size() > shared) close_one();
        for (std::size_t g = shared; g < chain.size(); ++g) {
            open.push_back(chain[g]);
            layers.emplace_back(canvas.box());
        }
        paint(item, layers.empty() ? canvas : layers.back(), problems);
    }
    while (!open.empty()) close_one();
}

void TransparencyFlattener::paint(const DrawnItem& item, FlatCanvas& canvas, std::vector<std::string>& problems) {
    if (item.image)
        paint_image(m_drawing.images[item.index], canvas, problems);
    else
        paint_shape(m_drawing.shapes[item.index], canvas);
}

Coverage TransparencyFlattener::clip_coverage(const std::optional<std::size_t>& clip, const FlatCanvas& canvas) const {
    // A mask of ones, one per canvas pixel in the layout coverage uses, so both() can combine
    // them. A clip is filled even-odd.
    if (!clip) return Coverage(static_cast<std::size_t>(canvas.box().width()) * canvas.box().height(), 1);
    return canvas.coverage(device_contours_exact(m_drawing.clips[*clip].contours, m_placement),
                           svg::FillRule::evenodd);
}

void TransparencyFlattener::paint_shape(const svg::Shape& shape, FlatCanvas& canvas) {
    // The fill is painted before the stroke, and each is cut to the clip, so the stroke lies over
    // the fill.
    const Coverage clip = clip_coverage(shape.clip, canvas);
    // A colour or a gradient over the covered pixels.
    const auto paint = [&](const Coverage& covered, const svg::Color& color,
                           const std::optional<std::size_t>& gradient, double opacity) {
        if (!gradient) {
            canvas.paint(covered, color, opacity);
            return;
        }
        const GradientShader shader(m_drawing.gradients[*gradient], m_placement);
        canvas.paint(covered, [&](double x, double y) { return shader.at(x, y); }, opacity);
    };
    if (shape.fill)
        paint(both(canvas.coverage(device_contours_exact(shape.contours, m_placement), shape.fill_rule), clip),
              *shape.fill, shape.fill_gradient, shape.fill_opacity);
    if (shape.stroke) {
        // The device's thinnest line is one pixel wide.
        const double pixel_mm = mm_per_inch / m_placement.page().dpi / m_placement.scale();
        const std::vector<svg::Contour> area = stroke_area(shape, pixel_mm);
        paint(both(canvas.coverage(device_contours_exact(area, m_placement), svg::FillRule::nonzero), clip),
              *shape.stroke, shape.stroke_gradient, shape.stroke_opacity);
    }
}

void TransparencyFlattener::paint_image(const svg::Image& image, FlatCanvas& canvas,
                                        std::vector<std::string>& problems) {
    const VT_Image_Placement p = device_placement(image, m_placement);
    const double det = p.a * p.d - p.b * p.c;
    // An image-to-device placement that cannot be inverted paints nothing and reports nothing.
    if (!std::isfinite(det) || det == 0) return;
    // Device to image pixels.
    const auto image_at = [&](double x, double y) {
        const double dx = x - p.e, dy = y - p.f;
        return std::array{(p.d * dx - p.c * dy) / det, (-p.b * dx + p.a * dy) / det};
    };
    const PixelBox& box = canvas.box();
    double top = INFINITY, bottom = -INFINITY;
    // The canvas's outer corners are mapped into the image. Their extreme v values bound the rows
    // any canvas pixel can reach, whatever the rotation.
    for (const auto& [x, y] : {std::array{box.x0 - 0.5, box.y0 - 0.5}, std::array{box.x1 - 0.5, box.y0 - 0.5},
                               std::array{box.x0 - 0.5, box.y1 - 0.5}, std::array{box.x1 - 0.5, box.y1 - 0.5}}) {
        const double v = image_at(x, y)[1];
        top = std::min(top, v);
        bottom = std::max(bottom, v);
    }
    const auto height = static_cast<int32_t>(image.data.height), width = static_cast<int32_t>(image.data.width);
    // A top of 10.3 and a bottom of 20.7 in a 100-row image give rows 10 to 21. An image wholly
    // outside the canvas gives first_row == end_row.
    const auto first_row = static_cast<int32_t>(std::clamp(std::floor(top), 0.0, double(height)));
    const auto end_row = static_cast<int32_t>(std::clamp(std::ceil(bottom) + 1, 0.0, double(height)));
    if (first_row >= end_row) return;
    ImageRowWindow rows(image.data);
    std::vector<uint32_t> pixels;
    const std::size_t count = static_cast<std::size_t>(end_row - first_row) * static_cast<std::size_t>(width);
    // Checked before allocating: 20000 wide by 4000 rows is 320 MB, which is over the 256 MiB
    // limit, so the image is reported and skipped.
    if (count * 4 > in_memory_composed_image_bytes) {
        problems.push_back("line " + std::to_string(image.line) + ": image: too large to compose with transparency");
        return;
    }
    pixels.resize(count);
    // Only the needed rows are decoded, and an error skips the whole image.
    if (!rows.fill(first_row, end_row - first_row, pixels.data())) {
        problems.push_back("line " + std::to_string(image.line) + ": image: " + rows.error());
        return;
    }
    const Coverage clip = clip_coverage(image.clip, canvas);
    for (int32_t row = 0; row < box.height(); ++row)
        for (int32_t column = 0; column < box.width(); ++column) {
            if (!clip[static_cast<std::size_t>(row) * box.width() + column]) continue;
            // Nearest neighbour at the pixel centre. Points outside the image or outside the
            // decoded rows leave the canvas as it is.
            const auto [u, v] = image_at(box.x0 + column, box.y0 + row);
            const double iu = std::floor(u), iv = std::floor(v);
            if (iu < 0 || iu >= width || iv < first_row || iv >= end_row) continue;
            uint32_t argb = pixels[static_cast<std::size_t>(iv - first_row) * width + static_cast<std::size_t>(iu)];
            // Bitonal data: black is ink, white is paper.
            if (image.data.pixels == svg::ImageData::Pixels::bitonal)
                argb = (argb & 0xFFFFFFu) == 0 ? 0xFF000000u : 0u;
            canvas.paint_pixel(column, row, argb, 1);
        }
}
