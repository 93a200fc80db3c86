// read_svg: the file, the XML, then one walk over the elements in document
// order with an explicit stack (no recursion, so deep nesting cannot
// overflow the call stack), each element's style and transform computed
// from its parent's.
#include <cmath>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include <pugixml.hpp>

#include "bad_value.h"
#include "basic_shapes.h"
#include "drawing_file.h"
#include "line_index.h"
#include "outline.h"
#include "style.h"
#include "svg_drawing.h"
#include "transform.h"
#include "viewport.h"

namespace svg {

namespace {

using namespace detail;

constexpr std::string_view svg_namespace = "http://www.w3.org/2000/svg";
constexpr std::string_view server_paint = "gradient or pattern";

// Elements that are never drawn where they stand and hide nothing a plot
// would show: definitions are only drawn when something refers to them, and
// what refers to them reports itself.
bool silently_ignored(std::string_view name) {
    return name == "defs" || name == "symbol" || name == "metadata" || name == "title" || name == "desc";
}

bool is_container(std::string_view name) { return name == "g" || name == "a"; }

// What an element inherits from the one it sits in.
struct Scope {
    Style style;
    Matrix to_mm;
    std::string_view svg_prefix;  // the prefix bound to the SVG namespace, if any
};

struct Frame {
    pugi::xml_node next;  // the next child to visit
    Scope scope;
};

// The prefix an element binds to the SVG namespace for itself and its
// content, or `inherited`.
std::string_view svg_prefix_of(const pugi::xml_node& element, std::string_view inherited) {
    for (const pugi::xml_attribute& attribute : element.attributes()) {
        const std::string_view name = attribute.name();
        if (!name.starts_with("xmlns:"))
            continue;
        const std::string_view prefix = name.substr(6);
        if (attribute.value() == svg_namespace)
            inherited = prefix;
        else if (prefix == inherited)
            inherited = {};
    }
    return inherited;
}

// The element's name within the SVG namespace, or empty for an element of
// another namespace (an editor's own elements, for instance).
std::string_view svg_name(const pugi::xml_node& element, std::string_view svg_prefix) {
    const std::string_view name = element.name();
    const std::size_t colon = name.find(':');
    if (colon == std::string_view::npos) {
        const pugi::xml_attribute default_namespace = element.attribute("xmlns");
        return (default_namespace && default_namespace.value() != svg_namespace) ? std::string_view{} : name;
    }
    if (svg_prefix.empty() || name.substr(0, colon) != svg_prefix)
        return {};
    return name.substr(colon + 1);
}

class DrawingReader {
public:
    DrawingReader(const std::filesystem::path& file, const LineIndex& lines, double tolerance_mm)
        : m_file(file), m_lines(lines), m_tolerance(tolerance_mm), m_budget(max_points) {}

    Drawing read(const pugi::xml_node& root) {
        Drawing drawing{};
        const std::string_view prefix = svg_prefix_of(root, {});
        if (svg_name(root, prefix) != "svg")
            throw ReadError(m_file, m_lines.line(root.name()),
                            "not an SVG drawing: the document element is <" + std::string(root.name()) + ">");
        guarded(root, [&] {
            const Viewport viewport = root_viewport(root);
            drawing.width_mm = viewport.width_mm;
            drawing.height_mm = viewport.height_mm;
            if (const std::optional<Scope> scope = enter(root, Scope{Style{}, viewport.user_to_mm, prefix}))
                m_stack.push_back({root.first_child(), *scope});
        });
        walk();
        drawing.shapes = std::move(m_shapes);
        drawing.skipped = std::move(m_skipped);
        return drawing;
    }

private:
    void walk() {
        while (!m_stack.empty()) {
            const pugi::xml_node node = m_stack.back().next;
            if (!node) {
                m_stack.pop_back();
                continue;
            }
            m_stack.back().next = node.next_sibling();
            if (node.type() == pugi::node_element)
                guarded(node, [&] { visit(node, m_stack.back().scope); });
        }
    }

    // Runs `work` on behalf of `element`, turning its faults into a ReadError
    // at the fault's line (or the element's).
    template <class Work>
    void guarded(const pugi::xml_node& element, Work work) {
        try {
            work();
        } catch (const BadValue& fault) {
            std::size_t line = m_lines.line(fault.where());
            if (line == 0)
                line = m_lines.line(element.name());
            throw ReadError(m_file, line, "<" + std::string(element.name()) + "> " + fault.what());
        }
    }

    void visit(const pugi::xml_node& element, const Scope& parent) {
        const std::string_view prefix = svg_prefix_of(element, parent.svg_prefix);
        const std::string_view name = svg_name(element, prefix);
        if (name.empty() || silently_ignored(name))
            return;
        const ShapeKind* const shape = shape_kind(name);
        if (!shape && !is_container(name)) {
            skip(name);
            return;
        }
        const std::optional<Scope> scope = enter(element, Scope{parent.style, parent.to_mm, prefix});
        if (!scope)
            return;
        if (shape) {
            draw(element, *shape, *scope);
            return;
        }
        if (m_stack.size() >= max_nesting_depth)
            throw BadValue("elements nested deeper than " + std::to_string(max_nesting_depth) + " levels");
        m_stack.push_back({element.first_child(), *scope});
    }

    // The scope of the element's content, or nullopt when neither the element
    // nor its content is drawn.
    std::optional<Scope> enter(const pugi::xml_node& element, Scope scope) {
        ElementStyle style = element_style(element, scope.style);
        if (style.hidden)
            return std::nullopt;
        for (const std::string_view effect : style.effects)
            skip(effect);
        scope.style = style.style;
        if (const pugi::xml_attribute transform = element.attribute("transform"))
            scope.to_mm = scope.to_mm * within("transform", transform.value(),
                                               [&] { return parse_transform(transform.value()); });
        // A transform that flattens everything to a line or a point draws nothing.
        if (scope.to_mm.determinant() == 0)
            return std::nullopt;
        return scope;
    }

    std::optional<Color> resolve(const Paint& paint, const Style& style) {
        if (paint.server)
            skip(server_paint);
        switch (paint.kind) {
        case Paint::Kind::color:
            return paint.color;
        case Paint::Kind::current_color:
            return style.color;
        case Paint::Kind::none:
            break;
        }
        return std::nullopt;
    }

    void draw(const pugi::xml_node& element, const ShapeKind& kind, const Scope& scope) {
        const Style& style = scope.style;
        if (!style.visible)
            return;
        const std::optional<Color> fill =
            (kind.fillable && !style.fill_transparent) ? resolve(style.fill, style) : std::nullopt;
        std::optional<Color> stroke =
            (style.stroke_width > 0 && !style.stroke_transparent) ? resolve(style.stroke, style) : std::nullopt;
        if (!fill && !stroke)
            return;
        double stroke_width_mm = 0;
        if (stroke) {
            // The geometric mean of the transform's two axis scales.
            stroke_width_mm = style.stroke_width * std::sqrt(std::abs(scope.to_mm.determinant()));
            if (!(stroke_width_mm <= max_coordinate_mm))
                throw BadValue("stroke width out of range");
        }
        Outline outline(scope.to_mm, m_tolerance, m_budget);
        kind.draw(element, outline);
        std::vector<Contour> contours = outline.finish();
        if (contours.empty())
            return;
        m_shapes.push_back({std::move(contours), fill, style.fill_rule, stroke, stroke_width_mm, kind.name,
                            m_lines.line(element.name())});
    }

    void skip(std::string_view name) {
        if (m_skipped_set.emplace(name).second)
            m_skipped.emplace_back(name);
    }

    const std::filesystem::path& m_file;
    const LineIndex& m_lines;
    double m_tolerance;
    PointBudget m_budget;
    std::vector<Frame> m_stack;
    std::vector<Shape> m_shapes;
    std::vector<std::string> m_skipped;
    std::unordered_set<std::string> m_skipped_set;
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
    return DrawingReader(file, lines, tolerance_mm).read(document.document_element());
}

}  // namespace svg
