/*
 * Turns what MuPDF draws on a page into the shapes, images, clips and opacity groups of an
 * svg::Drawing. PageDevice builds an fz_device whose callbacks, through Callback, call members of
 * one PageCollector; each member runs under guarded(), which keeps the first C++ exception and
 * lets the callback raise a MuPDF error so the page run stops, and rethrow_failure() later gives
 * the caller the kept exception. The collector shares a clip stack, one point budget for all
 * contours, a count of hiding scopes and a stack of open groups, so MuPDF's begin and end calls
 * must pair for them to stay in step. Paths and glyphs become contours in millimetres, strokes are
 * outlined in user space and mapped to the page, and shadings are rasterised to PNG.
 */
#include "page_device.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "clip_stack.h"
#include "dash_pattern.h"
#include "page_image.h"
#include "page_outline.h"
#include "stroker.h"

namespace pdf::detail {

namespace {

using Contours = std::vector<svg::Contour>;

// The largest image a shading is rendered into, in pixels.
constexpr double kMostShadingPixels = 16e6;

// Drops the held object with Drop when the scope ends, so a C++ exception thrown after it is made
// still releases it.
template <class Object, auto Drop>
struct Held {
    fz_context* context;
    Object* object = nullptr;
    ~Held() { Drop(context, object); }
};
using HeldPath = Held<fz_path, fz_drop_path>;
using HeldPixmap = Held<fz_pixmap, fz_drop_pixmap>;

// A MuPDF error from closing is caught and ignored so that the device is dropped in every case;
// PageDevice's destructor relies on this not throwing.
void close_and_drop_device(fz_context* context, fz_device* device) {
    if (!device) return;
    fz_try(context) { fz_close_device(context, device); }
    fz_catch(context) {}
    fz_drop_device(context, device);
}
using HeldDevice = Held<fz_device, close_and_drop_device>;

// Keeps each skipped feature named once, however often the page uses it.
void add_once(std::vector<std::string>& names, const char* name) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
}

// The factor a transform scales lengths by (the square root of its
// determinant's magnitude, as the SVG reader scales stroke widths).
double length_scale(fz_matrix m) { return std::sqrt(std::abs(static_cast<double>(m.a) * m.d - static_cast<double>(m.b) * m.c)); }

// One closed contour through the corners in the order (x0,y0), (x1,y0), (x1,y1), (x0,y1).
Contours rectangle(fz_rect r) {
    return {svg::Contour{{{r.x0, r.y0}, {r.x1, r.y0}, {r.x1, r.y1}, {r.x0, r.y1}}, true}};
}

}  // namespace

class PageCollector {
public:
    PageCollector(fz_context* context, svg::Drawing& drawing, double tolerance)
        : m_context(context), m_drawing(drawing), m_tolerance(tolerance), m_clips(drawing.clips) {}

    // Runs `work`; false when it failed (the first failure is kept).
    template <class Work>
    bool guarded(Work&& work) {
        // Every exception is caught because the caller is a MuPDF callback; Callback turns the
        // false into a MuPDF error.
        try {
            work();
            return true;
        } catch (...) {
            // Only the first is kept, so the cause is rethrown rather than a later failure that
            // followed from it.
            if (!m_failure) m_failure = std::current_exception();
            return false;
        }
    }
    void rethrow_failure() const {
        if (m_failure) std::rethrow_exception(m_failure);
    }

    void fill_path(const fz_path* path, int even_odd, fz_matrix ctm, fz_colorspace* space, const float* color,
                   float alpha, fz_color_params params) {
        if (hidden(alpha)) return;
        add_fill(contours(path, ctm), even_odd ? svg::FillRule::evenodd : svg::FillRule::nonzero,
                 rgb(space, color, params), alpha, "path");
    }
    void stroke_path(const fz_path* path, const fz_stroke_state* stroke, fz_matrix ctm, fz_colorspace* space,
                     const float* color, float alpha, fz_color_params params) {
        if (hidden(alpha)) return;
        add_stroke(contours(path, ctm), stroke, ctm, rgb(space, color, params), alpha, "path");
    }
    void clip_path(const fz_path* path, int even_odd, fz_matrix ctm, fz_rect) {
        // The exact contours become the clip; the scissor rectangle MuPDF passes is not used.
        m_clips.push(contours(path, ctm), even_odd ? svg::FillRule::evenodd : svg::FillRule::nonzero);
    }
    void clip_stroke_path(const fz_path* path, const fz_stroke_state* stroke, fz_matrix ctm, fz_rect) {
        fz_rect box{};
        // A stroked clip is taken as the bounding box of the stroked path, not as its outline.
        mupdf_call(m_context, [&] { box = fz_bound_path(m_context, path, stroke, ctm); });
        clip_by_box(box);
    }

    void fill_text(const fz_text* text, fz_matrix ctm, fz_colorspace* space, const float* color, float alpha,
                   fz_color_params params) {
        if (hidden(alpha)) return;
        add_fill(glyphs(text, ctm), svg::FillRule::nonzero, rgb(space, color, params), alpha, "text");
    }
    void stroke_text(const fz_text* text, const fz_stroke_state* stroke, fz_matrix ctm, fz_colorspace* space,
                     const float* color, float alpha, fz_color_params params) {
        if (hidden(alpha)) return;
        add_stroke(glyphs(text, ctm), stroke, ctm, rgb(space, color, params), alpha, "text");
    }
    void clip_text(const fz_text* text, fz_matrix ctm, fz_rect) { m_clips.push(glyphs(text, ctm), svg::FillRule::nonzero); }
    void clip_stroke_text(const fz_text* text, const fz_stroke_state* stroke, fz_matrix ctm, fz_rect) {
        fz_rect box{};
        mupdf_call(m_context, [&] { box = fz_bound_text(m_context, text, stroke, ctm); });
        clip_by_box(box);
    }
    // Draws nothing; the member exists so that MuPDF's ignore_text call reaches the collector like
    // the others.
    void ignore_text(const fz_text*, fz_matrix) {}

    void fill_shade(fz_shade* shade, fz_matrix ctm, float alpha, fz_color_params params) {
        if (hidden(alpha)) return;
        fz_rect box{};
        mupdf_call(m_context, [&] { box = fz_bound_shade(m_context, shade, ctm); });
        // ctm maps the page to millimetres, so the box is cut to the drawing's page; a shading
        // entirely off the page is dropped below.
        box = fz_intersect_rect(box, fz_make_rect(0, 0, static_cast<float>(m_drawing.width_mm),
                                                   static_cast<float>(m_drawing.height_mm)));
        if (fz_is_empty_rect(box)) return;
        // The resolution the tolerance stands for (a quarter of a pixel),
        // lowered for a very large shading.
        double pixels_per_mm = 0.25 / m_tolerance;
        const double width_mm = box.x1 - box.x0, height_mm = box.y1 - box.y0;
        // Keeps the raster near 16 million pixels: a 210 by 297 mm box at 25 pixels a millimetre
        // would need 39 million, so the resolution drops to sqrt(16e6 / 62370), about 16.
        pixels_per_mm = std::min(pixels_per_mm, std::sqrt(kMostShadingPixels / (width_mm * height_mm)));
        // Rounding up makes the raster cover the whole box, and each side is at least one pixel.
        const int width = std::max(1, static_cast<int>(std::ceil(width_mm * pixels_per_mm)));
        const int height = std::max(1, static_cast<int>(std::ceil(height_mm * pixels_per_mm)));
        // The shading goes first through ctm to millimetres, then the box's corner is moved to the
        // origin and millimetres are scaled to pixels.
        const fz_matrix to_pixels =
            fz_concat(ctm, fz_concat(fz_translate(-box.x0, -box.y0),
                                     fz_scale(static_cast<float>(pixels_per_mm), static_cast<float>(pixels_per_mm))));
        HeldPixmap pixmap{m_context};
        mupdf_call(m_context, [&] {
            // An RGB pixmap with alpha, cleared to transparent, so pixels the shading does not
            // paint stay see-through.
            pixmap.object = fz_new_pixmap_with_bbox(m_context, fz_device_rgb(m_context), fz_make_irect(0, 0, width, height),
                                                    nullptr, 1);
            fz_clear_pixmap(m_context, pixmap.object);
        });
        {
            HeldDevice draw{m_context};
            mupdf_call(m_context, [&] {
                draw.object = fz_new_draw_device(m_context, fz_identity, pixmap.object);
                // Drawn at full alpha; the shading's alpha is applied by add_image as a group
                // opacity.
                fz_fill_shade(m_context, draw.object, shade, to_pixels, 1, params);
            });
        }
        const double mm_per_pixel = 1 / pixels_per_mm;
        // One pixel spans mm_per_pixel millimetres, and the raster's top-left corner sits at the
        // box's corner.
        add_image(png_data(m_context, pixmap.object),
                  svg::Affine{mm_per_pixel, 0, 0, mm_per_pixel, box.x0, box.y0}, alpha);
    }
    void fill_image(fz_image* image, fz_matrix ctm, float alpha, fz_color_params) {
        if (hidden(alpha)) return;
        svg::ImageData data = image_data(m_context, image);
        add_image(std::move(data), pixel_grid(ctm, data), alpha);
    }
    void fill_image_mask(fz_image* image, fz_matrix ctm, fz_colorspace* space, const float* color, float alpha,
                         fz_color_params params) {
        if (hidden(alpha)) return;
        // The stencil's set pixels take the fill colour.
        svg::ImageData data = stencil_data(m_context, image, rgb(space, color, params));
        add_image(std::move(data), pixel_grid(ctm, data), alpha);
    }
    // The unit square through ctm is the area the image covers; the clip is its bounding box.
    void clip_image_mask(fz_image*, fz_matrix ctm, fz_rect) { clip_by_box(fz_transform_rect(fz_unit_rect, ctm)); }
    // Also ends the entry pushed by begin_mask.
    void pop_clip() { m_clips.pop(); }

    // A soft mask's content is not drawn, the content it masks is drawn
    // unmasked; the pop_clip() after that content ends it.
    void begin_mask(fz_rect, int, fz_colorspace*, const float*, fz_color_params) {
        add_once(m_drawing.skipped, "soft mask");
        // An entry equal to the current clip, so the pop_clip that follows the masked content has
        // something to remove.
        m_clips.push_same();
        // The mask's own content is hidden until end_mask.
        ++m_hiding;
    }
    void end_mask() { --m_hiding; }
    // A group at an opacity is composed as one and laid over what lies
    // beneath at that opacity; a group of alpha 0 is not drawn.
    void begin_group(fz_rect, fz_colorspace*, int, int, int, float alpha) {
        // Written as !(alpha > 0) so that NaN hides the group as alpha 0 does.
        const bool hides = !(alpha > 0);
        m_hiding += hides;
        // Only an alpha strictly between 0 and 1 makes a new group nested in the current one;
        // alpha 1 or a hidden group reuses the current group. Every begin pushes one entry, so
        // end_group removes the matching one.
        m_open_groups.push_back({hides, alpha < 1 && !hides ? new_group(alpha) : current_group()});
    }
    void end_group() {
        // An end_group without a begin is ignored.
        if (m_open_groups.empty()) return;
        m_hiding -= m_open_groups.back().hides;
        m_open_groups.pop_back();
    }
    int begin_tile(fz_rect, fz_rect, float, float, fz_matrix, int) {
        // The tile's content is hidden until end_tile.
        add_once(m_drawing.skipped, "pattern");
        ++m_hiding;
        return 0;
    }
    void end_tile() { --m_hiding; }

private:
    // NaN alpha counts as hidden.
    bool hidden(float alpha) const { return m_hiding > 0 || !(alpha > 0); }

    std::optional<std::size_t> current_group() const {
        return m_open_groups.empty() ? std::nullopt : m_open_groups.back().group;
    }
    std::size_t new_group(double opacity) {
        m_drawing.groups.push_back(svg::Group{opacity, current_group()});
        // The group's index is its place in drawing.groups; its parent is the group open at the
        // time.
        return m_drawing.groups.size() - 1;
    }

    Contours contours(const fz_path* path, fz_matrix ctm) {
        // Every call shares m_points, so the whole page counts against one point budget.
        return page_contours(m_context, path, ctm, m_tolerance, m_points);
    }

    // The outlines of the glyphs of `text`, in millimetres; Type 3 glyphs
    // are run through this device as the content they are.
    Contours glyphs(const fz_text* text, fz_matrix ctm) {
        Contours all;
        for (const fz_text_span* span = text->head; span; span = span->next) {
            const bool type3 = fz_font_t3_procs(m_context, span->font) != nullptr;
            for (int i = 0; i < span->len; ++i) {
                const fz_text_item& item = span->items[i];
                // Items with a negative glyph id carry no glyph and are skipped.
                if (item.gid < 0) continue;
                // The span's matrix, moved to this item's origin, maps glyph space to page space;
                // ctm then takes it to millimetres.
                fz_matrix trm = span->trm;
                trm.e = item.x;
                trm.f = item.y;
                const fz_matrix to_mm = fz_concat(trm, ctm);
                if (type3) {
                    // A Type 3 glyph's content comes back through this same device as further fill
                    // and stroke calls.
                    mupdf_call(m_context, [&] { fz_run_t3_glyph(m_context, span->font, item.gid, to_mm, m_self); });
                    // Raises a failure kept by a nested callback in case the glyph run returned
                    // without raising it.
                    rethrow_failure();
                    continue;
                }
                HeldPath outline{m_context};
                mupdf_call(m_context, [&] { outline.object = fz_outline_glyph(m_context, span->font, item.gid, to_mm); });
                // A glyph without an outline adds nothing.
                if (!outline.object) continue;
                // The outline is already in millimetres, so it is not mapped again.
                Contours glyph = contours(outline.object, fz_identity);
                std::move(glyph.begin(), glyph.end(), std::back_inserter(all));
            }
        }
        return all;
    }

    svg::Color rgb(fz_colorspace* space, const float* color, fz_color_params params) {
        // Without a colour space the colour is black.
        float rgb[3] = {0, 0, 0};
        if (space) mupdf_call(m_context, [&] { fz_convert_color(m_context, space, color, fz_device_rgb(m_context), rgb, nullptr, params); });
        // Each channel is clamped to 0..1 and rounded: 0.5 gives 128.
        const auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
        return {byte(rgb[0]), byte(rgb[1]), byte(rgb[2])};
    }

    void add_fill(Contours contours, svg::FillRule rule, svg::Color color, float alpha, std::string_view element) {
        if (contours.empty()) return;
        svg::Shape shape{std::move(contours), color, rule, std::nullopt, 0, element, 0, m_clips.current()};
        // Opacity is capped at 1.
        shape.fill_opacity = std::min(alpha, 1.0f);
        shape.group = current_group();
        m_drawing.shapes.push_back(std::move(shape));
    }

    // A stroke's area (caps, joins, miter limit and dashes) is built in the
    // space of the path, where the line width and the dash array are given,
    // and then mapped to the page, so that an unequal scale widens the
    // stroke as it widens the path. A width of 0 is the thinnest line the
    // device can draw: a line of one pixel through the contours.
    void add_stroke(Contours contours, const fz_stroke_state* stroke, fz_matrix ctm, svg::Color color, float alpha,
                    std::string_view element) {
        if (contours.empty()) return;
        const double scale = length_scale(ctm);
        // A degenerate or non-finite transform cannot be inverted for the user-space work below,
        // so the stroke is dropped.
        if (!(scale > 0) || !std::isfinite(scale)) return;
        const svg::Affine to_mm{ctm.a, ctm.b, ctm.c, ctm.d, ctm.e, ctm.f};
        // The contours go back to the space the line width and dash array are given in.
        Contours user = mapped(contours, fz_invert_matrix(ctm));
        if (stroke->dash_len > 0) {
            user = dashes(user, *stroke);
            // The dashed centreline replaces the undashed one in millimetres as well.
            contours = mapped(user, ctm);
        }
        // One pixel is four times the tolerance, so a zero width at a tolerance of 0.05 mm draws a
        // 0.2 mm line.
        const double width_mm = stroke->linewidth > 0 ? stroke->linewidth * scale : 4 * m_tolerance;
        if (contours.empty() || !(width_mm > 0) || !std::isfinite(width_mm)) return;
        svg::Shape shape{std::move(contours), std::nullopt, svg::FillRule::nonzero, color, width_mm,
                         element, 0, m_clips.current()};
        // Only a positive width gets an outline; a hairline keeps just its centreline and width.
        if (stroke->linewidth > 0) {
            shape.stroke_outline = svg::stroke_outline(user, {}, stroke_style(*stroke), to_mm, m_tolerance);
            std::size_t points = 0;
            for (const svg::Contour& contour : shape.stroke_outline) points += contour.points.size();
            // The outline's points count against the page's point budget.
            m_points.take(points);
        }
        shape.stroke_opacity = std::min(alpha, 1.0f);
        shape.group = current_group();
        m_drawing.shapes.push_back(std::move(shape));
    }

    static svg::StrokeStyle stroke_style(const fz_stroke_state& stroke) {
        svg::StrokeStyle style{stroke.linewidth};
        // The start cap is used as the cap of every end.
        style.cap = stroke.start_cap == FZ_LINECAP_ROUND    ? svg::LineCap::round
                    : stroke.start_cap == FZ_LINECAP_SQUARE ? svg::LineCap::square
                                                            : svg::LineCap::butt;
        style.join = stroke.linejoin == FZ_LINEJOIN_ROUND   ? svg::LineJoin::round
                     : stroke.linejoin == FZ_LINEJOIN_BEVEL ? svg::LineJoin::bevel
                                                            : svg::LineJoin::miter;
        // A miter limit below 1 leaves the style's own value.
        if (stroke.miterlimit >= 1) style.miter_limit = stroke.miterlimit;
        return style;
    }

    static Contours mapped(Contours contours, fz_matrix m) {
        for (svg::Contour& contour : contours)
            for (svg::Point& p : contour.points)
                p = {m.a * p.x + m.c * p.y + m.e, m.b * p.x + m.d * p.y + m.f};
        return contours;
    }

    // The dashes of `contours`, in the space the dash array is given in.
    Contours dashes(const Contours& contours, const fz_stroke_state& stroke) {
        // dash_len is capped at the capacity of dash_list.
        const int count = std::min(stroke.dash_len, static_cast<int>(std::size(stroke.dash_list)));
        std::vector<double> pattern(stroke.dash_list, stroke.dash_list + count);
        // Each dash takes two points at least: refuse before cutting a
        // pattern too fine for the budget.
        double length = 0, period = 0;
        // Negative entries count as zero in the period.
        for (double entry : pattern) period += std::max(entry, 0.0);
        for (const svg::Contour& contour : contours)
            for (std::size_t i = 1; i < contour.points.size(); ++i)
                length += std::hypot(contour.points[i].x - contour.points[i - 1].x,
                                     contour.points[i].y - contour.points[i - 1].y);
        // For example a contour of 1000 units under a period of 0.01 gives 100000 periods, at 2
        // dashes of 2 points each 400000 points; asking for one more than the whole budget refuses
        // before dashed() runs.
        if (period > 0 && length / period * 2 * 2 > static_cast<double>(svg::max_points)) m_points.take(svg::max_points + 1);
        Contours result = dashed(contours, std::move(pattern), stroke.dash_phase);
        std::size_t points = 0;
        for (const svg::Contour& contour : result) points += contour.points.size();
        m_points.take(points);
        return result;
    }

    void clip_by_box(fz_rect box) {
        add_once(m_drawing.skipped, "clip by a stroke or an image mask");
        // An empty or infinite box pushes a clip with no contours.
        if (fz_is_empty_rect(box) || fz_is_infinite_rect(box)) {
            m_clips.push(Contours{}, svg::FillRule::nonzero);
            return;
        }
        Contours area = rectangle(box);
        for (const svg::Point& p : area.front().points)
            if (!(std::abs(p.x) <= svg::max_coordinate_mm && std::abs(p.y) <= svg::max_coordinate_mm))
                throw PageTooLarge("a clip lies beyond " + std::to_string(static_cast<int>(svg::max_coordinate_mm)) + " mm of the page");
        m_clips.push(area, svg::FillRule::nonzero);
    }

    // The image's pixel grid in millimetres: MuPDF maps the unit square,
    // its top-left corner at (0, 0), through ctm.
    static svg::Affine pixel_grid(fz_matrix ctm, const svg::ImageData& data) {
        const double w = data.width, h = data.height;
        // For example an image of 100 by 50 pixels under ctm with a = 20 and d = 10 gets pixels of
        // 0.2 mm each way.
        return svg::Affine{ctm.a / w, ctm.b / w, ctm.c / h, ctm.d / h, ctm.e, ctm.f};
    }

    // An image at an alpha below 1 is a group of its own at that opacity.
    void add_image(svg::ImageData data, const svg::Affine& to_mm, float alpha) {
        for (const auto& [x, y] : {std::pair{0.0, 0.0}, {1.0 * data.width, 0.0}, {0.0, 1.0 * data.height},
                                   {1.0 * data.width, 1.0 * data.height}}) {
            const svg::Point p = to_mm.apply({x, y});
            // An image with any corner beyond the coordinate limit is dropped without a failure.
            if (!(std::abs(p.x) <= svg::max_coordinate_mm && std::abs(p.y) <= svg::max_coordinate_mm)) return;
        }
        // The count of shapes so far records where the image falls in drawing order among the
        // shapes.
        svg::Image image{std::move(data), to_mm, m_clips.current(), m_drawing.shapes.size(), 0};
        // An alpha below 1 gets a group of its own, nested in the current one.
        image.group = alpha < 1 ? new_group(alpha) : current_group();
        m_drawing.images.push_back(std::move(image));
    }

    fz_context* m_context;
    svg::Drawing& m_drawing;
    double m_tolerance;
    ClipStack m_clips;
    PointBudget m_points{svg::max_points};
    int m_hiding = 0;  // > 0 inside a soft mask's content, a pattern, a group of alpha 0
    struct OpenGroup {
        bool hides;  // a group of alpha 0
        std::optional<std::size_t> group;  // what its content is composed in
    };
    std::vector<OpenGroup> m_open_groups;
    std::exception_ptr m_failure;
    // Lets glyphs() run Type 3 glyphs back through this device.
    fz_device* m_self = nullptr;  // the device this collector serves

public:
    void serve(fz_device* device) { m_self = device; }
};

namespace {

// super comes first, so the fz_device pointer MuPDF passes back is also a pointer to this struct;
// Callback's reinterpret_cast relies on that.
struct CollectingDevice {
    fz_device super;
    PageCollector* collector;
};

// MuPDF's callback for a member of PageCollector: runs it, and reports its
// failure to MuPDF as an error (by longjmp, from a frame that holds nothing).
template <auto Member>
struct Callback;

template <class Result, class... Args, Result (PageCollector::*Member)(Args...)>
struct Callback<Member> {
    static Result call(fz_context* context, fz_device* device, Args... args) {
        PageCollector& collector = *reinterpret_cast<CollectingDevice*>(device)->collector;
        if constexpr (std::is_void_v<Result>) {
            // By the time fz_throw longjmps, the guard and its lambda have finished, so no C++
            // object is skipped.
            if (!collector.guarded([&] { (collector.*Member)(args...); })) failed(context);
        } else {
            // A failed member that returns a value gives MuPDF a default one before the error.
            Result result{};
            if (!collector.guarded([&] { result = (collector.*Member)(args...); })) failed(context);
            return result;
        }
    }
    [[noreturn]] static void failed(fz_context* context) { fz_throw(context, FZ_ERROR_GENERIC, "the page cannot be read"); }
};

}  // namespace

PageDevice::PageDevice(fz_context* context, svg::Drawing& drawing, double tolerance_mm)
    : m_context(context), m_collector(std::make_unique<PageCollector>(context, drawing, tolerance_mm)) {
    CollectingDevice* device = nullptr;
    mupdf_call(context, [&] {
        device = reinterpret_cast<CollectingDevice*>(fz_new_device_of_size(context, sizeof(CollectingDevice)));
    });
    // The collector is attached before any callback is installed or can be called.
    device->collector = m_collector.get();
    fz_device& d = device->super;
    d.fill_path = Callback<&PageCollector::fill_path>::call;
    d.stroke_path = Callback<&PageCollector::stroke_path>::call;
    d.clip_path = Callback<&PageCollector::clip_path>::call;
    d.clip_stroke_path = Callback<&PageCollector::clip_stroke_path>::call;
    d.fill_text = Callback<&PageCollector::fill_text>::call;
    d.stroke_text = Callback<&PageCollector::stroke_text>::call;
    d.clip_text = Callback<&PageCollector::clip_text>::call;
    d.clip_stroke_text = Callback<&PageCollector::clip_stroke_text>::call;
    d.ignore_text = Callback<&PageCollector::ignore_text>::call;
    d.fill_shade = Callback<&PageCollector::fill_shade>::call;
    d.fill_image = Callback<&PageCollector::fill_image>::call;
    d.fill_image_mask = Callback<&PageCollector::fill_image_mask>::call;
    d.clip_image_mask = Callback<&PageCollector::clip_image_mask>::call;
    d.pop_clip = Callback<&PageCollector::pop_clip>::call;
    d.begin_mask = Callback<&PageCollector::begin_mask>::call;
    d.end_mask = Callback<&PageCollector::end_mask>::call;
    d.begin_group = Callback<&PageCollector::begin_group>::call;
    d.end_group = Callback<&PageCollector::end_group>::call;
    d.begin_tile = Callback<&PageCollector::begin_tile>::call;
    d.end_tile = Callback<&PageCollector::end_tile>::call;
    // The collector learns its own device so that Type 3 glyphs are run through it.
    m_collector->serve(&d);
    m_device = &d;
}

// close_and_drop_device returns at once on a null device, so a constructor that failed before
// m_device was set leaves nothing to drop here.
PageDevice::~PageDevice() { close_and_drop_device(m_context, m_device); }

void PageDevice::rethrow_failure() const { m_collector->rethrow_failure(); }

}  // namespace pdf::detail
