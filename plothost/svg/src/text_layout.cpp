/*
 * Turns an SVG text element into outline contours grouped by style. lay_out_element walks the
 * text, tspan and a elements depth first, keeping a stack of each element's x, y, dx and dy lists
 * and one style run per element. place_text collapses whitespace, and place sets each character's
 * pen position, face, kerning and advance, opening a chunk where absolute positioning starts.
 * After the walk, anchor_chunks shifts each chunk for text-anchor, and outlines has FreeType
 * decompose each glyph into an Outline mapped to millimetres. A TextLayout serves one text element
 * only.
 */
#include "text_layout.h"

#include <array>
#include <exception>
#include <optional>

#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include "bad_value.h"
#include "svg_drawing.h"
#include "text_scanner.h"

namespace svg::detail {

namespace {

// The next code point of UTF-8 text; a malformed sequence is U+FFFD.
char32_t next_code_point(std::string_view& text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    // The lead byte fixes the length: 110xxxxx gives two bytes, 1110xxxx three, 11110xxx four,
    // anything else that is not ASCII 0. For 0xC3 0xA9, 0xC3 & 0x1F is 0x03, then (0x03 << 6) |
    // 0x29 gives 0xE9.
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    // An invalid lead byte, or a sequence cut short by the end of the text, consumes one byte.
    if (length == 0 || length > text.size()) {
        text.remove_prefix(1);
        return U'\uFFFD';
    }
    for (std::size_t i = 1; i < length; ++i) {
        // A bad continuation byte is left in place to start the next code point.
        if ((byte(i) & 0xC0) != 0x80) {
            text.remove_prefix(i);
            return U'\uFFFD';
        }
        code = (code << 6) | (byte(i) & 0x3F);
    }
    text.remove_prefix(length);
    return code;
}

bool is_blank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r'; }

// A list of lengths (x="10 20 30"), empty when the attribute is absent.
std::vector<double> lengths(const pugi::xml_node& element, const char* name) {
    const pugi::xml_attribute attribute = element.attribute(name);
    std::vector<double> values;
    if (!attribute)
        return values;
    within(name, attribute.value(), [&] {
        TextScanner scan(attribute.value());
        for (scan.skip_space(); !scan.at_end(); scan.skip_separator())
            values.push_back(scan.length());
    });
    return values;
}

enum Axis { x_axis, y_axis, dx_axis, dy_axis, axes };

// The position lists of one element, and how many of its characters have
// been placed.
struct Positions {
    // Indexed by Axis: the x, y, dx and dy lists.
    std::array<std::vector<double>, axes> lists;
    // Counts characters placed inside this element and its descendants; one index serves all four
    // lists.
    std::size_t next = 0;
};

struct Glyph {
    FT_Face face;
    FT_UInt index;
    // Pen position and advance in user units, before anchoring; size is the font size.
    double x, y, advance, size;
    // Index into m_runs of the element whose style the glyph uses.
    std::size_t run;
};

struct Chunk {
    std::size_t first;  // glyph
    TextAnchor anchor;
};

class TextLayout {
public:
    TextLayout(const Matrix& to_mm, TextContext& context) : m_to_mm(to_mm), m_context(context) {}

    std::vector<TextRun> lay_out(const pugi::xml_node& text, const Style& style) {
        lay_out_element(text, style, 0);
        anchor_chunks();
        return outlines();
    }

private:
    void lay_out_element(const pugi::xml_node& element, const Style& style, std::size_t depth) {
        if (depth > max_nesting_depth)
            throw LimitError("text nested deeper than " + std::to_string(max_nesting_depth) + " levels");
        // The element's lists are pushed for its content and popped at its end, so its siblings
        // and the rest of its parent never read them.
        m_positions.push_back({{lengths(element, "x"), lengths(element, "y"), lengths(element, "dx"),
                                lengths(element, "dy")}});
        // Every element gets a run, even one that places nothing; runs without glyphs are never
        // emitted.
        m_runs.push_back({style, {}});
        const std::size_t run = m_runs.size() - 1;
        for (const pugi::xml_node& child : element.children()) {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
                place_text(child.value(), run);
            } else if (child.type() == pugi::node_element) {
                const std::string_view name = local_name(child.name());
                // Only tspan and a are laid out. title and desc are dropped silently, and any
                // other element is reported to the context as skipped, with its text left out.
                if (name != "tspan" && name != "a") {
                    if (name != "title" && name != "desc")
                        m_context.skip(name);
                    continue;
                }
                const ElementStyle child_style = element_style(child, style, m_context.sheet);
                // A hidden or fully transparent child places no characters, so it uses up none of
                // its ancestors' position values.
                if (!child_style.hidden && child_style.opacity > 0)
                    lay_out_element(child, child_style.style, depth + 1);
            }
        }
        m_positions.pop_back();
    }

    static std::string_view local_name(std::string_view name) {
        const std::size_t colon = name.find(':');
        return colon == std::string_view::npos ? name : name.substr(colon + 1);
    }

    // A run of blanks becomes one space, placed before the next visible character even across
    // element boundaries; blanks before the first character or after the last place nothing, so "
    // a \n b " lays out as "a b".
    void place_text(std::string_view text, std::size_t run) {
        while (!text.empty()) {
            const char32_t c = next_code_point(text);
            if (is_blank(c)) {
                m_pending_space = m_started;
                continue;
            }
            if (m_pending_space) {
                place(U' ', run);
                m_pending_space = false;
            }
            place(c, run);
        }
    }

    // The value for the next character on one axis: the innermost element
    // whose list still has one gives it.
    std::optional<double> position(Axis axis) const {
        // In <text x="10 20"><tspan x="5">ab</tspan>c</text>, a takes 5, b takes 20 from text
        // because the tspan list is spent, and c gets none and follows b's advance.
        for (auto p = m_positions.rbegin(); p != m_positions.rend(); ++p)
            if (p->next < p->lists[axis].size())
                return p->lists[axis][p->next];
        return std::nullopt;
    }

    void place(char32_t c, std::size_t run) {
        const Style& style = m_runs[run].style;
        const std::optional<double> x = position(x_axis), y = position(y_axis);
        // A new anchoring chunk starts at the first character and wherever x or y is set
        // absolutely.
        if (x || y || !m_started)
            m_chunks.push_back({m_glyphs.size(), style.text_anchor});
        m_started = true;
        if (x)
            m_x = *x;
        if (y)
            m_y = *y;
        // dx and dy add to the pen after any absolute position.
        m_x += position(dx_axis).value_or(0);
        m_y += position(dy_axis).value_or(0);
        // Every element on the stack counts the character, which keeps each list aligned with its
        // own character count.
        for (Positions& p : m_positions)
            ++p.next;

        const FT_Face face = m_context.fonts.face(style.font_family, style.font_weight, style.italic,
                                                  m_context.substituted);
        const FT_UInt index = FT_Get_Char_Index(face, c);
        // Converts font units to user units: font-size 16 with 2048 units per em gives 0.0078125.
        const double scale = style.font_size / face->units_per_EM;
        // Kerning applies only between consecutive glyphs of the same face, and moves the pen
        // before this glyph.
        if (!m_glyphs.empty() && m_glyphs.back().face == face && FT_HAS_KERNING(face)) {
            FT_Vector kerning{};
            if (FT_Get_Kerning(face, m_glyphs.back().index, index, FT_KERNING_UNSCALED, &kerning) == 0)
                m_x += static_cast<double>(kerning.x) * scale;
        }
        FT_Fixed advance = 0;
        // Advances are read unscaled, in font units; a failed read gives zero width.
        if (FT_Get_Advance(face, index, FT_LOAD_NO_SCALE, &advance) != 0)
            advance = 0;
        m_glyphs.push_back({face, index, m_x, m_y, static_cast<double>(advance) * scale, style.font_size, run});
        m_x += m_glyphs.back().advance;
    }

    // Shifts each chunk by its anchor: its middle or its end on the position.
    void anchor_chunks() {
        for (std::size_t i = 0; i < m_chunks.size(); ++i) {
            const std::size_t first = m_chunks[i].first;
            const std::size_t end = i + 1 < m_chunks.size() ? m_chunks[i + 1].first : m_glyphs.size();
            if (first == end || m_chunks[i].anchor == TextAnchor::start)
                continue;
            // Width runs from the chunk's first glyph to the end of its last advance: glyphs at 10
            // and 18 with advance 8 give 16, and middle shifts them by -8. The anchor comes from
            // the chunk's first character.
            const double width = m_glyphs[end - 1].x + m_glyphs[end - 1].advance - m_glyphs[first].x;
            const double shift = m_chunks[i].anchor == TextAnchor::middle ? -width / 2 : -width;
            for (std::size_t g = first; g < end; ++g)
                m_glyphs[g].x += shift;
        }
    }

    // Consecutive glyphs from the same element share one TextRun, and an element resumed after a
    // child starts a new one. Runs with no contours, such as ones holding only spaces, are
    // dropped.
    std::vector<TextRun> outlines() {
        std::vector<TextRun> runs;
        std::size_t last_run = 0;
        for (const Glyph& glyph : m_glyphs) {
            if (runs.empty() || last_run != glyph.run)
                runs.push_back({m_runs[glyph.run].style, {}});
            last_run = glyph.run;
            std::vector<Contour> contours = glyph_outline(glyph);
            for (Contour& contour : contours)
                runs.back().contours.push_back(std::move(contour));
        }
        std::erase_if(runs, [](const TextRun& run) { return run.contours.empty(); });
        return runs;
    }

    std::vector<Contour> glyph_outline(const Glyph& glyph) {
        // Glyphs load unscaled and unhinted; a glyph without an outline, such as a bitmap-only
        // one, draws nothing.
        if (FT_Load_Glyph(glyph.face, glyph.index, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0 ||
            glyph.face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
            return {};
        // The transform combines to_mm, the glyph's pen position and scaling by font size over
        // units per em with y negated, so FreeType's raw coordinates go straight into the Outline.
        const double scale = glyph.size / glyph.face->units_per_EM;
        // Font units grow upwards; the drawing's y grows downwards.
        GlyphPen pen{Outline(m_to_mm * translation(glyph.x, glyph.y) * scaling(scale, -scale), m_context.tolerance_mm,
                             m_context.budget),
                     nullptr};
        FT_Outline_Funcs funcs{};
        // Closes the contour in progress first, so each FreeType contour is closed on its own.
        funcs.move_to = [](const FT_Vector* to, void* user) {
            return draw(user, [&](Outline& o) {
                o.close();
                o.move_to(vec(to));
            });
        };
        funcs.line_to = [](const FT_Vector* to, void* user) {
            return draw(user, [&](Outline& o) { o.line_to(vec(to)); });
        };
        // FreeType's conic segments are quadratic Béziers.
        funcs.conic_to = [](const FT_Vector* control, const FT_Vector* to, void* user) {
            return draw(user, [&](Outline& o) { o.quadratic_to(vec(control), vec(to)); });
        };
        funcs.cubic_to = [](const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user) {
            return draw(user, [&](Outline& o) { o.cubic_to(vec(control1), vec(control2), vec(to)); });
        };
        // The result code is not read; a fault kept by draw is rethrown instead.
        FT_Outline_Decompose(&glyph.face->glyph->outline, &funcs, &pen);
        if (pen.fault)
            std::rethrow_exception(pen.fault);
        // Closes the last contour, which no later move_to closes.
        pen.outline.close();
        return pen.outline.finish();
    }

    // What FreeType's outline walk draws into. A fault (a point beyond the
    // budget) is kept and thrown after the walk: exceptions do not cross
    // FreeType's C frames.
    struct GlyphPen {
        Outline outline;
        std::exception_ptr fault;
    };

    // Catches every exception and returns nonzero, which makes FreeType stop the walk.
    template <class Draw>
    static int draw(void* user, Draw step) {
        auto* pen = static_cast<GlyphPen*>(user);
        try {
            step(pen->outline);
            return 0;
        } catch (...) {
            pen->fault = std::current_exception();
            return 1;
        }
    }

    // Raw font units; the Outline's transform does the scaling.
    static Vec vec(const FT_Vector* v) { return {static_cast<double>(v->x), static_cast<double>(v->y)}; }

    // Held by reference: the caller's matrix must outlive the layout.
    const Matrix& m_to_mm;
    TextContext& m_context;
    std::vector<Positions> m_positions;
    std::vector<TextRun> m_runs;  // one per element, its style; contours unused
    std::vector<Glyph> m_glyphs;
    std::vector<Chunk> m_chunks;
    // Pen position in user units, carried across elements.
    double m_x = 0, m_y = 0;
    // Set by the first placed character; until then, blanks are dropped.
    bool m_started = false;
    // A collapsed space waiting for the next visible character.
    bool m_pending_space = false;
};

}  // namespace

// Each call uses a fresh TextLayout, so pen, chunk and whitespace state never carry over between
// text elements.
std::vector<TextRun> text_runs(const pugi::xml_node& text, const Style& style, const Matrix& to_mm,
                               TextContext& context) {
    return TextLayout(to_mm, context).lay_out(text, style);
}

}  // namespace svg::detail
