// read_svg: the file, the XML, then one walk over the elements in document
// order with an explicit stack (no recursion, so deep nesting cannot
// overflow the call stack), each element's style, transform and clip region
// computed from its parent's. A use element pushes its target onto the
// stack with the use's own scope, so what it draws is walked like the rest.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <unordered_set>

#include <pugixml.hpp>

#include "bad_value.h"
#include "basic_shapes.h"
#include "clip_area.h"
#include "conditions.h"
#include "dashes.h"
#include "drawing_file.h"
#include "fonts.h"
#include "gradients.h"
#include "image_element.h"
#include "line_index.h"
#include "outline.h"
#include "stroker.h"
#include "style.h"
#include "svg_drawing.h"
#include "svg_names.h"
#include "text_layout.h"
#include "text_scanner.h"
#include "transform.h"
#include "viewport.h"
#include "xml_entities.h"

namespace svg {

namespace {

using namespace detail;

constexpr std::string_view pattern_paint = "pattern";
// Clip paths and bounding boxes are resolved by recursion; these bounds keep
// it far from the end of the call stack (real drawings stay below 3).
constexpr std::size_t max_clip_chain = 64;
constexpr std::size_t max_measured_depth = 256;
constexpr std::string_view unsupported_image = "image in a format other than PNG or JPEG";

// Elements that are never drawn where they stand and hide nothing a plot
// would show: definitions are only drawn when something refers to them, and
// what refers to them reports itself.
bool silently_ignored(std::string_view name) {
    return name == "defs" || name == "symbol" || name == "clipPath" || name == "metadata" || name == "title" ||
           name == "desc" || name == "linearGradient" || name == "radialGradient" || name == "style";
}

bool is_container(std::string_view name) { return name == "g" || name == "a"; }

// The language the user reads, for systemLanguage.
constexpr std::string_view kUserLanguage = "en";

// What an element inherits from the one it sits in.
struct Scope {
    Style style;
    Matrix to_mm;
    std::string_view svg_prefix;  // the prefix bound to the SVG namespace, if any
    std::optional<std::size_t> clip;  // the clip region, an index of the drawing's clips
    Box viewport;  // the nearest viewport in user units: what percentages refer to
    std::optional<std::size_t> group = std::nullopt;  // the group drawn at an opacity, an index of the drawing's groups
};

// A clipPath used under a transform (a, b, c, d, e, f) inside an enclosing
// clip region (-1 for none).
using ClipUse = std::tuple<const void*, double, double, double, double, double, double, long>;

struct Frame {
    pugi::xml_node next;  // the next child to visit
    Scope scope;
    bool single = false;  // visits `next` only, not its siblings: a use's target
    pugi::xml_node expanded;  // the element a use draws through this frame, if any
};

// The area of a box of user units, in millimetres; a corner out of reach is
// a fault of the element, as for any shape's point.
Area box_area(const Box& box, const Matrix& to_mm) {
    Contour contour{{}, true};
    for (const Vec corner : {Vec{box.x, box.y}, Vec{box.x + box.width, box.y},
                             Vec{box.x + box.width, box.y + box.height}, Vec{box.x, box.y + box.height}})
        contour.points.push_back(within_reach(to_mm.apply(corner)));
    return area_of({contour}, FillRule::nonzero);
}

// x, y, width or height of a viewport: a length (relative ones by `basis`),
// or a percentage of the enclosing viewport's size.
std::optional<double> viewport_length(const pugi::xml_node& element, const char* name, double whole,
                                      const LengthBasis& basis) {
    const pugi::xml_attribute attribute = element.attribute(name);
    const std::string_view text = trimmed(attribute.value());
    if (!attribute || text == "auto")
        return std::nullopt;
    return within(name, attribute.value(), [&] {
        if (text.ends_with('%')) {
            TextScanner scan(text.substr(0, text.size() - 1));
            const double percent = scan.number();
            if (!scan.at_end())
                scan.fail("a percentage");
            return std::optional(whole * percent / 100);
        }
        return std::optional(parse_length(text, basis, Axis::other));
    });
}

class DrawingReader {
public:
    DrawingReader(const std::filesystem::path& file, const LineIndex& lines, double tolerance_mm,
                  const pugi::xml_node& root)
        : m_file(file), m_lines(lines), m_tolerance(tolerance_mm), m_budget(max_points), m_ids(root) {}

    Drawing read(const pugi::xml_node& root) {
        Drawing drawing{};
        read_style_sheets(root);
        for (const std::string_view selector : m_sheet.unsupported())
            skip("style sheet rule for \"" + std::string(selector) + "\"");
        const std::string_view prefix = svg_prefix_of(root, {});
        if (svg_name(root, prefix) != "svg")
            throw ReadError(m_file, m_lines.line(root.name()),
                            "not an SVG drawing: the document element is <" + std::string(root.name()) + ">");
        guarded(root, [&] {
            const Viewport viewport = root_viewport(root);
            drawing.width_mm = viewport.width_mm;
            drawing.height_mm = viewport.height_mm;
            m_initial_viewport = viewport.view_box;
            if (const std::optional<Scope> scope =
                    enter(root, Scope{Style{}, viewport.user_to_mm, prefix, std::nullopt, viewport.view_box})) {
                m_root_font_size = scope->style.font_size;
                m_stack.push_back({root.first_child(), *scope, false, {}});
            }
        });
        walk();
        drawing.shapes = std::move(m_shapes);
        drawing.images = std::move(m_images);
        for (const Area& area : m_clip_areas)
            drawing.clips.push_back({contours_of(area)});
        drawing.groups = std::move(m_groups);
        drawing.gradients = std::move(m_gradients);
        drawing.skipped = std::move(m_skipped);
        drawing.substituted = std::move(m_substituted);
        return drawing;
    }

private:
    // The CSS of every style element (of type text/css, the default), in
    // document order, wherever it stands.
    void read_style_sheets(const pugi::xml_node& root) {
        for (pugi::xml_node node = root; node;) {
            const std::string_view name = node.name();
            if (node.type() == pugi::node_element && (name == "style" || name.ends_with(":style")) &&
                svg_name(node, svg_prefix_at(node)) == "style") {
                const std::string_view type = trimmed(node.attribute("type").value());
                if (type.empty() || type == "text/css")
                    for (const pugi::xml_node& text : node.children())
                        if (text.type() == pugi::node_pcdata || text.type() == pugi::node_cdata)
                            m_sheet.add(text.value());
            }
            if (node.first_child()) {
                node = node.first_child();
                continue;
            }
            while (node && !node.next_sibling() && node != root)
                node = node.parent();
            node = node == root ? pugi::xml_node() : node.next_sibling();
        }
    }

    void walk() {
        while (!m_stack.empty()) {
            Frame& top = m_stack.back();
            const pugi::xml_node node = top.next;
            if (!node) {
                if (top.expanded)
                    std::erase(m_expanding, top.expanded);
                m_stack.pop_back();
                continue;
            }
            top.next = top.single ? pugi::xml_node() : node.next_sibling();
            if (node.type() != pugi::node_element)
                continue;
            // As SVG says, an element in error is not drawn; the rest is.
            try {
                visit(node, m_stack.back().scope);
            } catch (const LimitError& fault) {
                throw read_error(fault, node);
            } catch (const BadValue& fault) {
                warn(fault, node, "the element is left out");
            }
        }
    }

    // Runs `work` on behalf of `element`, turning its faults into a ReadError
    // at the fault's line (or the element's).
    template <class Work>
    void guarded(const pugi::xml_node& element, Work work) {
        try {
            work();
        } catch (const BadValue& fault) {
            throw read_error(fault, element);
        }
    }

    // The line of a fault: where it sits, or else the element's.
    std::size_t fault_line(const BadValue& fault, const pugi::xml_node& element) const {
        const std::size_t line = m_lines.line(fault.where());
        return line ? line : m_lines.line(element.name());
    }

    ReadError read_error(const BadValue& fault, const pugi::xml_node& element) const {
        return ReadError(m_file, fault_line(fault, element), "<" + std::string(element.name()) + "> " + fault.what());
    }

    // Lists a fault the drawing is read in spite of, with what became of it.
    void warn(const BadValue& fault, const pugi::xml_node& element, std::string_view outcome) {
        skip("line " + std::to_string(fault_line(fault, element)) + ": <" + std::string(element.name()) + "> " +
             fault.what() + " (" + std::string(outcome) + ")");
    }

    // Visits an element; whatever it pushes onto the stack comes last, as
    // that may move `parent`.
    void visit(const pugi::xml_node& element, const Scope& parent) {
        const std::string_view prefix = svg_prefix_of(element, parent.svg_prefix);
        const std::string_view name = svg_name(element, prefix);
        if (name.empty() || silently_ignored(name) || !conditions_pass(element, kUserLanguage))
            return;
        const ShapeKind* const shape = shape_kind(name);
        const bool known = shape || is_container(name) || name == "svg" || name == "use" || name == "text" ||
                           name == "image" || name == "switch";
        if (!known) {
            skip(name);
            return;
        }
        std::optional<Scope> scope = enter(element, Scope{parent.style, parent.to_mm, prefix, parent.clip,
                                                          parent.viewport, parent.group});
        if (!scope)
            return;
        if (shape)
            draw_shape(element, *shape, *scope);
        else if (name == "text")
            draw_text(element, *scope);
        else if (name == "image")
            draw_image(element, *scope);
        else if (name == "use")
            expand_use(element, *scope);
        else if (name == "svg")
            push_viewport(element, *scope, {0, 0, scope->viewport.width, scope->viewport.height}, true);
        else if (name == "switch")
            push({chosen_child(element), std::move(*scope), true, {}});
        else
            push({element.first_child(), std::move(*scope), false, {}});
    }

    // The child of a switch that is drawn: the first element whose
    // conditions pass; none when no element passes.
    static pugi::xml_node chosen_child(const pugi::xml_node& element) {
        for (const pugi::xml_node child : element.children())
            if (child.type() == pugi::node_element && conditions_pass(child, kUserLanguage))
                return child;
        return {};
    }

    void push(Frame frame) {
        if (m_stack.size() >= max_nesting_depth)
            throw LimitError("elements nested deeper than " + std::to_string(max_nesting_depth) + " levels");
        m_stack.push_back(std::move(frame));
    }

    // The scope of the element's content, or nullopt when neither the element
    // nor its content is drawn.
    std::optional<Scope> enter(const pugi::xml_node& element, Scope scope) {
        ElementStyle style = element_style(element, scope.style, &m_sheet);
        for (const BadValue& fault : style.faults)
            warn(fault, element, "ignored");
        if (style.hidden || style.opacity <= 0)
            return std::nullopt;
        if (style.opacity < 1) {
            m_groups.push_back({style.opacity, scope.group});
            scope.group = m_groups.size() - 1;
        }
        for (const std::string_view effect : style.effects)
            skip(effect);
        scope.style = std::move(style.style);
        if (const pugi::xml_attribute transform = element.attribute("transform"))
            scope.to_mm = scope.to_mm * within("transform", transform.value(),
                                               [&] { return parse_transform(transform.value()); });
        // A transform that flattens everything to a line or a point draws nothing.
        if (scope.to_mm.determinant() == 0)
            return std::nullopt;
        if (style.clip_path.empty())
            return scope;
        // Elements that share a clip path, a transform and an enclosing clip
        // (as PDF conversions write them) share one region.
        const pugi::xml_node clip = m_ids.find(style.clip_path);
        const bool in_user_space = std::string_view(clip.attribute("clipPathUnits").value()) != "objectBoundingBox";
        const Matrix& m = scope.to_mm;
        const ClipUse use{clip.internal_object(), m.a, m.b, m.c, m.d, m.e, m.f,
                          scope.clip ? static_cast<long>(*scope.clip) : -1};
        if (const auto known = m_clip_uses.find(use); clip && in_user_space && known != m_clip_uses.end()) {
            if (!known->second)
                return std::nullopt;
            scope.clip = known->second;
            return scope;
        }
        const Area area = within("clip-path", style.clip_path.data(),
                                 [&] { return clip_path_area(style.clip_path, element, scope.to_mm); });
        std::optional<Scope> result = clipped(std::move(scope), area);
        if (in_user_space)
            m_clip_uses.emplace(use, result ? result->clip : std::nullopt);
        return result;
    }

    // The scope with its clip region cut down to `area`; nullopt when nothing
    // is left.
    std::optional<Scope> clipped(Scope scope, const Area& area) {
        Area region = scope.clip ? intersected(m_clip_areas[*scope.clip], area) : area;
        if (region.empty())
            return std::nullopt;
        m_clip_areas.push_back(std::move(region));
        scope.clip = m_clip_areas.size() - 1;
        return scope;
    }

    // A nested svg (`own_position`: with its own x, y, width and height) or a
    // symbol drawn by a use: its content in the viewport `box`, mapped by
    // its viewBox and cut to the viewport.
    void push_viewport(const pugi::xml_node& element, Scope scope, Box box, bool own_position) {
        if (own_position) {
            const LengthBasis relative = basis(scope.style, scope.viewport);
            box = Box{viewport_length(element, "x", scope.viewport.width, relative).value_or(0),
                      viewport_length(element, "y", scope.viewport.height, relative).value_or(0),
                      viewport_length(element, "width", box.width, relative).value_or(box.width),
                      viewport_length(element, "height", box.height, relative).value_or(box.height)};
        }
        if (!(box.width > 0 && box.height > 0))
            return;
        const Area viewport = box_area(box, scope.to_mm);
        std::optional<Scope> inside = clipped(std::move(scope), viewport);
        if (!inside)
            return;
        if (const std::optional<Box> view = view_box(element)) {
            inside->to_mm = inside->to_mm * fit(*view, box, aspect_ratio(element));
            inside->viewport = *view;
        } else {
            inside->to_mm = inside->to_mm * translation(box.x, box.y);
            inside->viewport = Box{0, 0, box.width, box.height};
        }
        push({element.first_child(), std::move(*inside), false, {}});
    }

    void expand_use(const pugi::xml_node& use, Scope scope) {
        const std::string_view id = href_id(use);
        const pugi::xml_node target = id.empty() ? pugi::xml_node() : m_ids.find(id);
        if (!target)
            throw BadValue("href: no element with the id \"" + std::string(id) + "\" in this drawing");
        for (pugi::xml_node above = use; above; above = above.parent())
            if (above == target)
                throw BadValue("href: the use refers to an element that contains it");
        if (std::ranges::find(m_expanding, target) != m_expanding.end())
            throw BadValue("href: the use refers to itself through \"" + std::string(id) + "\"");
        if (++m_use_copies > max_use_copies)
            throw LimitError("more than " + std::to_string(max_use_copies) + " elements drawn through use");
        const LengthBasis relative = basis(scope.style, scope.viewport);
        const double x = viewport_length(use, "x", scope.viewport.width, relative).value_or(0);
        const double y = viewport_length(use, "y", scope.viewport.height, relative).value_or(0);
        scope.to_mm = scope.to_mm * translation(x, y);
        m_expanding.push_back(target);
        if (svg_name(target, svg_prefix_at(target)) != "symbol") {
            push({target, std::move(scope), true, target});
            return;
        }
        // A symbol: its own style and transform, then the viewport the use gives it.
        std::optional<Scope> symbol = enter(target, std::move(scope));
        if (!symbol) {
            std::erase(m_expanding, target);
            return;
        }
        const double width = symbol->viewport.width, height = symbol->viewport.height;
        const Box box{0, 0, viewport_length(use, "width", width, relative).value_or(width),
                      viewport_length(use, "height", height, relative).value_or(height)};
        const std::size_t depth = m_stack.size();
        push_viewport(target, std::move(*symbol), box, false);
        if (m_stack.size() > depth)
            m_stack.back().expanded = target;
        else
            std::erase(m_expanding, target);
    }

    // The gradient element a paint refers to; an empty node for none.
    pugi::xml_node gradient_element(const Paint& paint) {
        if (!paint.server)
            return {};
        const pugi::xml_node element = m_ids.find(paint.server_id);
        const std::string_view name = element ? svg_name(element, svg_prefix_at(element)) : std::string_view{};
        if (name == "linearGradient" || name == "radialGradient")
            return element;
        if (name == "pattern")
            skip(pattern_paint);
        return {};
    }

    // The tint a paint gives, nullopt for none; a paint server that is not a
    // gradient gives its fallback.
    std::optional<Tint> resolve(const Paint& paint, const Style& style) {
        switch (paint.kind) {
        case Paint::Kind::color:
            return paint.tint;
        case Paint::Kind::current_color:
            return style.color;
        case Paint::Kind::none:
            break;
        }
        return std::nullopt;
    }

    // The fill and stroke of an element, each with its opacity (above 0)
    // and the gradient element that paints it, if any.
    struct Paints {
        std::optional<Color> fill, stroke;
        double fill_opacity = 1, stroke_opacity = 1;
        pugi::xml_node fill_gradient, stroke_gradient;
    };

    Paints paints(const Style& style, bool fillable) {
        Paints result;
        if (!style.visible)
            return result;
        const auto paint = [&](const Paint& given, double opacity, std::optional<Color>& color, double& alpha,
                               pugi::xml_node& gradient) {
            gradient = gradient_element(given);
            const std::optional<Tint> tint = gradient ? Tint{} : resolve(given, style);
            if (tint && tint->alpha * opacity > 0) {
                color = tint->color;
                alpha = tint->alpha * opacity;
            }
        };
        if (fillable)
            paint(style.fill, style.fill_opacity, result.fill, result.fill_opacity, result.fill_gradient);
        if (style.stroke_width > 0)
            paint(style.stroke, style.stroke_opacity, result.stroke, result.stroke_opacity, result.stroke_gradient);
        return result;
    }

    // What the relative lengths of an element of `style` in `viewport` refer to.
    LengthBasis basis(const Style& style, const Box& viewport) const {
        return {style.font_size, m_root_font_size, viewport.width, viewport.height, m_initial_viewport.width,
                m_initial_viewport.height};
    }

    void draw_shape(const pugi::xml_node& element, const ShapeKind& kind, const Scope& scope) {
        const Paints paint = paints(scope.style, kind.fillable);
        if (!paint.fill && !paint.stroke)
            return;
        Outline outline(scope.to_mm, m_tolerance, m_budget);
        try {
            kind.draw(element, basis(scope.style, scope.viewport), outline);
        } catch (const LimitError&) {
            throw;
        } catch (const BadValue& fault) {
            // Path data in error is drawn up to the fault, as SVG says.
            if (kind.name != "path")
                throw;
            warn(fault, element, "drawn up to there");
        }
        std::vector<Contour> contours = outline.finish();
        add_shapes(std::move(contours), outline.dots(), paint, scope.style, scope, kind.name,
                   m_lines.line(element.name()));
    }

    void draw_text(const pugi::xml_node& element, const Scope& scope) {
        for (TextRun& run : text_runs(element, scope.style, scope.to_mm, text_context())) {
            const Paints paint = paints(run.style, true);
            if (paint.fill || paint.stroke)
                add_shapes(std::move(run.contours), {}, paint, run.style, scope, "text", m_lines.line(element.name()));
        }
    }

    // The shapes of one element's contours (and zero-length subpaths, `dots`):
    // one with its fill and stroke, or for a dashed stroke one with the fill
    // and one with the dashes. The stroke's outline is built in the
    // element's user space and mapped to millimetres.
    void add_shapes(std::vector<Contour> contours, const std::vector<Point>& dots, Paints paint,
                    const Style& style, const Scope& scope, std::string_view name, std::size_t line) {
        if (contours.empty() && (dots.empty() || !paint.stroke))
            return;
        const std::optional<std::size_t> fill_gradient =
            paint.fill ? gradient_paint(paint.fill_gradient, contours, scope, paint.fill) : std::nullopt;
        const std::optional<std::size_t> stroke_gradient =
            paint.stroke ? gradient_paint(paint.stroke_gradient, contours, scope, paint.stroke) : std::nullopt;
        if (!paint.fill && !paint.stroke)
            return;
        // The width of a stroke drawn as a line: the stroke width scaled by
        // the geometric mean of the transform's two axis scales.
        const double scale = std::sqrt(std::abs(scope.to_mm.determinant()));
        const double stroke_width_mm = paint.stroke ? style.stroke_width * scale : 0;
        if (!(stroke_width_mm <= max_coordinate_mm))
            throw BadValue("stroke width out of range");
        Shape shape{{}, paint.fill, style.fill_rule, std::nullopt, 0, name, line, scope.clip};
        shape.fill_opacity = paint.fill_opacity;
        shape.group = scope.group;
        shape.fill_gradient = fill_gradient;
        shape.stroke_gradient = stroke_gradient;
        if (!paint.stroke) {
            shape.contours = std::move(contours);
            m_shapes.push_back(std::move(shape));
            return;
        }
        const auto to_user = [inverse = inverse(scope.to_mm)](Point p) {
            const Vec user = inverse.apply({p.x, p.y});
            return Point{user.x, user.y};
        };
        std::vector<Contour> user = mapped(contours, to_user);
        std::vector<Point> user_dots;
        std::ranges::transform(dots, std::back_inserter(user_dots), to_user);
        if (!style.dash_array.empty()) {
            if (paint.fill) {
                shape.contours = std::move(contours);
                m_shapes.push_back(shape);
            }
            user = dashed(user, style.dash_array, style.dash_offset, m_budget);
            user_dots.clear();
            contours = mapped(user, [&](Point p) { return within_reach(scope.to_mm.apply({p.x, p.y})); });
            shape.fill = std::nullopt;
        }
        shape.contours = std::move(contours);
        shape.stroke = paint.stroke;
        shape.stroke_width_mm = stroke_width_mm;
        shape.stroke_opacity = paint.stroke_opacity;
        const Matrix& m = scope.to_mm;
        shape.stroke_outline =
            stroke_outline(user, user_dots,
                           StrokeStyle{style.stroke_width, style.line_cap, style.line_join, style.miter_limit},
                           Affine{m.a, m.b, m.c, m.d, m.e, m.f}, m_tolerance);
        for (const Contour& piece : shape.stroke_outline)
            m_budget.take(piece.points.size());
        if (!shape.contours.empty() || !shape.stroke_outline.empty())
            m_shapes.push_back(std::move(shape));
    }

    // The gradient of the drawing that paints contours of the scope, when
    // `element` is one; `color` becomes its middle colour, or none when the
    // gradient has no stops.
    std::optional<std::size_t> gradient_paint(const pugi::xml_node& element, const std::vector<Contour>& contours,
                                              const Scope& scope, std::optional<Color>& color) {
        if (!element)
            return std::nullopt;
        const std::optional<Gradient> gradient =
            within(element.name(), element.name(), [&] {
                return read_gradient(element, m_ids, scope.to_mm, user_box(contours, scope.to_mm), scope.viewport);
            });
        if (!gradient || gradient->stops.empty()) {
            color = std::nullopt;
            return std::nullopt;
        }
        color = middle_color(*gradient);
        m_gradients.push_back(*gradient);
        return m_gradients.size() - 1;
    }

    // The box of contours in millimetres, in the user space `to_mm` maps.
    static std::optional<Box> user_box(const std::vector<Contour>& contours, const Matrix& to_mm) {
        const Matrix to_user = inverse(to_mm);
        double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
        for (const Contour& contour : contours)
            for (const Point& p : contour.points) {
                const Vec user = to_user.apply({p.x, p.y});
                left = std::min(left, user.x);
                right = std::max(right, user.x);
                top = std::min(top, user.y);
                bottom = std::max(bottom, user.y);
            }
        if (!(right >= left && bottom >= top))
            return std::nullopt;
        return Box{left, top, right - left, bottom - top};
    }

    // The contours with every point mapped by `map`.
    template <class Map>
    static std::vector<Contour> mapped(const std::vector<Contour>& contours, Map map) {
        std::vector<Contour> result;
        result.reserve(contours.size());
        for (const Contour& contour : contours) {
            Contour& out = result.emplace_back(Contour{{}, contour.closed});
            out.points.reserve(contour.points.size());
            for (const Point& p : contour.points)
                out.points.push_back(map(p));
        }
        return result;
    }

    void draw_image(const pugi::xml_node& element, const Scope& scope) {
        if (!scope.style.visible)
            return;
        const std::optional<ImageData> data = image_data(element, m_file.parent_path());
        if (!data) {
            skip(unsupported_image);
            return;
        }
        const std::optional<ImagePlacement> placement = image_placement(element, data->width, data->height);
        if (!placement)
            return;
        std::optional<Scope> cut = scope;
        if (placement->clip)
            cut = clipped(scope, box_area(*placement->clip, scope.to_mm));
        if (!cut)
            return;
        const Matrix m = cut->to_mm * placement->pixels_to_user;
        for (const Vec corner : {Vec{0, 0}, Vec{1.0 * data->width, 0}, Vec{0, 1.0 * data->height},
                                 Vec{1.0 * data->width, 1.0 * data->height}}) {
            const Vec p = m.apply(corner);
            if (!(std::abs(p.x) <= max_coordinate_mm && std::abs(p.y) <= max_coordinate_mm))
                throw BadValue("the image reaches farther than " + std::to_string(static_cast<long>(max_coordinate_mm)) +
                               " mm from the drawing's origin");
        }
        m_images.push_back({*data, Affine{m.a, m.b, m.c, m.d, m.e, m.f}, cut->clip, m_shapes.size(),
                            m_lines.line(element.name()), cut->group});
    }

    // The area a clipPath gives the element it clips: the union of its
    // children's outlines, each by its clip-rule, in the element's user
    // space (or its bounding box, for objectBoundingBox units), cut by the
    // clipPath's own clip-path.
    Area clip_path_area(std::string_view id, const pugi::xml_node& element, const Matrix& to_mm) {
        const pugi::xml_node clip = m_ids.find(id);
        const std::string_view prefix = clip ? svg_prefix_at(clip) : std::string_view{};
        if (!clip || svg_name(clip, prefix) != "clipPath")
            throw BadValue("no clipPath with the id \"" + std::string(id) + "\" in this drawing");
        if (std::ranges::find(m_clipping, clip) != m_clipping.end())
            throw BadValue("the clip path \"" + std::string(id) + "\" refers to itself");
        if (m_clipping.size() >= max_clip_chain)
            throw LimitError("clip paths clipped by clip paths more than " + std::to_string(max_clip_chain) +
                           " deep");
        m_clipping.push_back(clip);
        const ElementStyle clip_style = element_style(clip, Style{}, &m_sheet);
        Matrix units = to_mm;
        if (const pugi::xml_attribute transform = clip.attribute("transform"))
            units = units * within("transform", transform.value(), [&] { return parse_transform(transform.value()); });
        Area area;
        if (std::string_view(clip.attribute("clipPathUnits").value()) == "objectBoundingBox") {
            const std::optional<Box> box = bounding_box(element);
            units = box ? units * translation(box->x, box->y) * scaling(box->width, box->height) : Matrix{0, 0, 0, 0};
        }
        if (units.determinant() != 0)
            for (const pugi::xml_node& child : clip.children())
                if (child.type() == pugi::node_element)
                    area = united(area, clip_child_area(child, prefix, clip_style.style, units));
        if (!clip_style.clip_path.empty())
            area = intersected(area, clip_path_area(clip_style.clip_path, element, to_mm));
        m_clipping.pop_back();
        return area;
    }

    // One child of a clipPath: a shape, a text, or a use of one of those.
    Area clip_child_area(const pugi::xml_node& child, std::string_view prefix, const Style& parent,
                         const Matrix& to_mm) {
        pugi::xml_node drawn = child;
        Matrix m = to_mm;
        const ElementStyle style = element_style(child, parent, &m_sheet);
        if (style.hidden || !style.style.visible)
            return {};
        if (const pugi::xml_attribute transform = child.attribute("transform"))
            m = m * within("transform", transform.value(), [&] { return parse_transform(transform.value()); });
        if (svg_name(child, prefix) == "use") {
            drawn = m_ids.find(href_id(child));
            const LengthBasis relative = basis(style.style, m_initial_viewport);
            m = m * translation(viewport_length(child, "x", 0, relative).value_or(0),
                                viewport_length(child, "y", 0, relative).value_or(0));
            if (drawn)
                if (const pugi::xml_attribute transform = drawn.attribute("transform"))
                    m = m * within("transform", transform.value(), [&] { return parse_transform(transform.value()); });
        }
        if (!drawn || m.determinant() == 0)
            return {};
        return area_of(outline_of(drawn, svg_name(drawn, svg_prefix_at(drawn)), style.style, m), style.style.clip_rule);
    }

    // The contours of a shape or a text element; none for anything else.
    std::vector<Contour> outline_of(const pugi::xml_node& element, std::string_view name, const Style& style,
                                    const Matrix& to_mm) {
        if (const ShapeKind* const kind = shape_kind(name)) {
            Outline outline(to_mm, m_tolerance, m_budget);
            kind->draw(element, basis(style, m_initial_viewport), outline);
            return outline.finish();
        }
        std::vector<Contour> contours;
        if (name == "text")
            for (TextRun& run : text_runs(element, style, to_mm, text_context()))
                for (Contour& contour : run.contours)
                    contours.push_back(std::move(contour));
        return contours;
    }

    // The bounding box of the element's geometry in its user space: its
    // shapes, texts and images, those of groups inside it included (what
    // use elements inside it draw is not measured). nullopt when empty.
    std::optional<Box> bounding_box(const pugi::xml_node& element) {
        double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
        const auto add = [&](Vec p) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        };
        measure(element, svg_prefix_at(element), Matrix{}, Style{}, 0, add);
        if (!(right > left && bottom > top))
            return std::nullopt;
        return Box{left, top, right - left, bottom - top};
    }

    template <class Add>
    void measure(const pugi::xml_node& element, std::string_view prefix, const Matrix& m, const Style& style,
                 std::size_t depth, const Add& add) {
        const std::string_view name = svg_name(element, prefix);
        if (depth > max_measured_depth)
            throw LimitError("objectBoundingBox of content nested deeper than " + std::to_string(max_measured_depth) +
                           " levels");
        if (name == "image") {
            if (const std::optional<ImageData> data = image_data(element, m_file.parent_path()))
                if (const auto placement = image_placement(element, data->width, data->height))
                    for (const Vec corner : {Vec{0, 0}, Vec{1.0 * data->width, 1.0 * data->height}})
                        add(m.apply(placement->pixels_to_user.apply(corner)));
            return;
        }
        for (const Contour& contour : outline_of(element, name, style, m))
            for (const Point& p : contour.points)
                add({p.x, p.y});
        if (!is_container(name) && depth > 0)
            return;
        for (const pugi::xml_node& child : element.children()) {
            if (child.type() != pugi::node_element)
                continue;
            Matrix child_m = m;
            if (const pugi::xml_attribute transform = child.attribute("transform"))
                child_m = child_m * within("transform", transform.value(),
                                           [&] { return parse_transform(transform.value()); });
            measure(child, prefix, child_m, element_style(child, style, &m_sheet).style, depth + 1, add);
        }
    }

    TextContext& text_context() {
        if (!m_fonts) {
            m_fonts = std::make_unique<Fonts>();
            m_text_context = std::make_unique<TextContext>(TextContext{
                *m_fonts, m_tolerance, m_budget, m_substituted, [this](std::string_view name) { skip(name); },
                &m_sheet});
        }
        return *m_text_context;
    }

    void skip(std::string_view name) {
        if (m_skipped_set.emplace(name).second)
            m_skipped.emplace_back(name);
    }

    const std::filesystem::path& m_file;
    const LineIndex& m_lines;
    double m_tolerance;
    Box m_initial_viewport;  // the root element's viewport in its user units (vw, vh)
    double m_root_font_size = 16;  // what rem refers to
    PointBudget m_budget;
    IdIndex m_ids;
    std::vector<Frame> m_stack;
    std::vector<pugi::xml_node> m_expanding;  // the targets of the uses being drawn
    std::vector<pugi::xml_node> m_clipping;  // the clipPaths being resolved
    std::size_t m_use_copies = 0;
    std::vector<Shape> m_shapes;
    std::vector<Image> m_images;
    std::vector<Area> m_clip_areas;
    std::vector<Group> m_groups;
    std::vector<Gradient> m_gradients;
    StyleSheet m_sheet;  // the drawing's style elements
    std::map<ClipUse, std::optional<std::size_t>> m_clip_uses;  // the region each use gave
    std::unique_ptr<Fonts> m_fonts;
    std::unique_ptr<TextContext> m_text_context;
    std::vector<std::string> m_skipped;
    std::unordered_set<std::string> m_skipped_set;
    std::vector<std::string> m_substituted;
};

// Text in UTF-16 or UTF-32 (a byte order mark, or zero bytes where XML
// starts with "<"); everything else is read as UTF-8, which ASCII and the
// Latin-1 text of comments pass through unharmed.
bool wide_text(const std::vector<char>& text) {
    if (text.size() >= 2 && ((text[0] == '\xFE' && text[1] == '\xFF') || (text[0] == '\xFF' && text[1] == '\xFE')))
        return true;
    return text.size() >= 2 && (text[0] == '\0' || text[1] == '\0');
}

}  // namespace

Drawing read_svg(const std::filesystem::path& file, double tolerance_mm) {
    if (!(tolerance_mm > 0) || !std::isfinite(tolerance_mm))
        throw std::invalid_argument("svg::read_svg: the tolerance must be a positive number of millimetres");
    std::vector<char> text = read_drawing_file(file);
    if (wide_text(text))
        throw ReadError(file, 0, "UTF-16 and UTF-32 text is not supported: save the drawing as UTF-8");
    try {
        text = with_entities_expanded(text);
    } catch (const BadValue& fault) {
        throw ReadError(file, 0, fault.what());
    }
    const LineIndex lines({text.data(), text.size()});
    // A UTF-8 byte order mark is not part of the XML.
    const std::size_t start = (text.size() >= 3 && text[0] == '\xEF' && text[1] == '\xBB' && text[2] == '\xBF') ? 3 : 0;

    // Parsed in place: the document's strings point into `text`, which is
    // what lets every element and value be traced back to its line.
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer_inplace(
        text.data() + start, text.size() - start, pugi::parse_default, pugi::encoding_utf8);
    if (!parsed)
        throw ReadError(file, lines.line(start + static_cast<std::size_t>(parsed.offset)),
                        std::string("malformed XML: ") + parsed.description());
    const pugi::xml_node root = document.document_element();
    return DrawingReader(file, lines, tolerance_mm, root).read(root);
}

}  // namespace svg
