// Transparency for a device that has neither alpha nor read-back: where a
// shape or image is painted at an opacity (a fill or stroke opacity, a
// colour's alpha, an element or group drawn at an opacity) or with a
// gradient, the host
// composes that region with everything beneath it on a FlatCanvas at the
// device's resolution and hands the result to the device as an image whose
// pixels are transparent outside the region. Opaque vectors elsewhere stay
// vectors, so their colours still meet the device's colour rules as vectors.
//
// Example: a red square, then a blue circle at opacity 0.5 half over it.
// The square goes to the device as a filled area; the circle's pixels go as
// an image: purple where it lies over the square, light blue over the
// paper; the rest of the square stays the filled area.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "drawing_items.h"
#include "page_placement.h"
#include "svg_drawing.h"
#include "vexel/render.h"

// The side of the square tiles a region is composed in, in device pixels;
// a tile's canvases take 16 bytes a pixel.
inline constexpr int32_t flat_tile_side = 512;
// The most of an image's decoded rows held to compose one tile.
inline constexpr std::size_t in_memory_composed_image_bytes = std::size_t{256} << 20;

class TransparencyFlattener {
public:
    TransparencyFlattener(const svg::Drawing& drawing, const PagePlacement& placement);

    const std::vector<DrawnItem>& order() const { return m_order; }

    // The end of the run of items composed as one that starts at `first`,
    // an item that needs composing: the items of its outermost group, or
    // the item alone.
    std::size_t run_end(std::size_t first) const;

    // Composes the items order()[first .. last - 1] over every item before
    // them and draws the region they paint through the renderer's image
    // action. Answers what could not be composed (an image that cannot be
    // decoded), each as "line N: image: reason".
    std::vector<std::string> flatten(std::size_t first, std::size_t last, VT_Renderer& renderer);

private:
    std::optional<std::size_t> outermost_group(const DrawnItem& item) const;
    // Draws the items [first, last) of the order that touch the canvas
    // onto it, composing groups.
    void compose(std::size_t first, std::size_t last, FlatCanvas& canvas, std::vector<std::string>& problems);
    void paint(const DrawnItem& item, FlatCanvas& canvas, std::vector<std::string>& problems);
    void paint_shape(const svg::Shape& shape, FlatCanvas& canvas);
    void paint_image(const svg::Image& image, FlatCanvas& canvas, std::vector<std::string>& problems);
    // The coverage of a clip region on the canvas; all covered for none.
    Coverage clip_coverage(const std::optional<std::size_t>& clip, const FlatCanvas& canvas) const;

    const svg::Drawing& m_drawing;
    const PagePlacement& m_placement;
    PixelBox m_page;
    std::vector<DrawnItem> m_order;
    std::vector<PixelBox> m_boxes;  // of each item of the order
};
