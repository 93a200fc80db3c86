// CSS style sheets of drawings: the style sheet reader (rules, selector
// lists and combinators, comments, at-rules, !important) and the cascade
// that applies the declarations matching each element of a small drawing,
// with the property values they give (paint and every colour syntax,
// opacities, lengths and their units, stroke caps, joins and dashes, fonts).
#include <cstddef>
#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "style.h"
#include "style_sheet.h"

namespace {

constexpr const char* kDrawing =
    "<svg xmlns='http://www.w3.org/2000/svg' class='a'><g id='g' class='b c' data-kind='x'>"
    "<rect class='a st0' fill='red' style='stroke: blue'/><a><circle id='c' class='st1'/></a>"
    "<text class='label'>t</text></g><path class='b' data-kind='y'/></svg>";

const pugi::xml_document& drawing() {
    static pugi::xml_document* const document = [] {
        auto* parsed = new pugi::xml_document;
        parsed->load_string(kDrawing);
        return parsed;
    }();
    return *document;
}

// Styles every element below `element` as the reader does, inheriting.
void style_below(const pugi::xml_node& element, const svg::detail::Style& parent,
                 const svg::detail::StyleSheet& sheet) {
    for (const pugi::xml_node& child : element.children())
        if (child.type() == pugi::node_element)
            style_below(child, svg::detail::element_style(child, parent, &sheet).style, sheet);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The sheet keeps views into its text, as into a drawing's.
    const std::string text(reinterpret_cast<const char*>(data), size);
    svg::detail::StyleSheet sheet;
    sheet.add(text);
    style_below(drawing(), svg::detail::Style{}, sheet);
    return 0;
}
