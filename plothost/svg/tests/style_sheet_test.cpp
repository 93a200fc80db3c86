// CSS style sheets in the drawing reader: which rules match an element,
// and the cascade of presentation attributes, rules by specificity and
// order, the style attribute and !important.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "svg_fixture.h"

namespace svg_test {
namespace {

using svg::Color;

// kBlack is what a rect with no matching rule is expected to get, since its fill is never set.
constexpr Color kRed{255, 0, 0}, kGreen{0, 128, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0};

struct SheetCase {
    const char* name;
    const char* css;
    const char* elements;  // the last rect drawn is the one checked
    std::optional<Color> fill;
    std::vector<std::string> skipped = {};  // what the drawing lists as not plotted
};

void PrintTo(const SheetCase& c, std::ostream* out) { *out << c.name; }

class SvgStyleSheets : public ::testing::TestWithParam<SheetCase> {};

// The style element is placed ahead of the elements in the same drawing. Anything the reader could
// not use must appear in skipped, exactly as listed.
TEST_P(SvgStyleSheets, RulesApplyAsTheCascadeSays) {
    const SheetCase& c = GetParam();
    DrawingFiles files;
    const svg::Drawing drawing =
        files.read(mm_drawing(std::string("<style>") + c.css + "</style>" + c.elements));
    ASSERT_FALSE(drawing.shapes.empty());
    EXPECT_EQ(drawing.shapes.back().fill, c.fill);
    EXPECT_EQ(drawing.skipped, c.skipped);
}

// Notable results: class 'ab' does not match .a, because classes are compared as whole tokens, and
// a > rect matches where g > rect does not. A rule beats a fill attribute, the style attribute
// beats a rule unless the rule is !important, rect.a beats a later .a, and one id beats three
// classes. Selectors with :hover or + match nothing and are listed in skipped.
const SheetCase kSheetCases[] = {
    {"Type", "rect { fill: blue }", "<rect width='1' height='1'/>", kBlue},
    {"Class", ".a{fill:blue}", "<rect class='b a' width='1' height='1'/>", kBlue},
    {"OtherClass", ".a{fill:blue}", "<rect class='ab' width='1' height='1'/>", kBlack},
    {"Id", "#r { fill: blue }", "<rect id='r' width='1' height='1'/>", kBlue},
    {"Universal", "* { fill: blue }", "<rect width='1' height='1'/>", kBlue},
    {"Attribute", "[data-x] { fill: blue }", "<rect data-x='1' width='1' height='1'/>", kBlue},
    {"AttributeValue", "[data-x=\"2\"] { fill: blue }", "<rect data-x='1' width='1' height='1'/>", kBlack},
    {"Descendant", "g rect { fill: blue }", "<g><a><rect width='1' height='1'/></a></g>", kBlue},
    {"ChildOnly", "g > rect { fill: blue }", "<g><a><rect width='1' height='1'/></a></g>", kBlack},
    {"Child", "a > rect { fill: blue }", "<g><a><rect width='1' height='1'/></a></g>", kBlue},
    {"List", "circle, rect { fill: blue }", "<rect width='1' height='1'/>", kBlue},
    {"OverAttributes", "rect { fill: blue }", "<rect fill='red' width='1' height='1'/>", kBlue},
    {"StyleAttributeWins", "rect { fill: blue }", "<rect style='fill:red' width='1' height='1'/>", kRed},
    {"ImportantWins", "rect { fill: blue !important }", "<rect style='fill:red' width='1' height='1'/>", kBlue},
    {"MoreSpecificWins", "rect.a { fill: blue } .a { fill: red }", "<rect class='a' width='1' height='1'/>", kBlue},
    {"LaterWins", ".a { fill: red } .a { fill: blue }", "<rect class='a' width='1' height='1'/>", kBlue},
    {"IdBeatsClasses", "#r { fill: blue } .a.b.c { fill: red }", "<rect id='r' class='a b c' width='1' height='1'/>",
     kBlue},
    {"Inherited", "g { fill: blue }", "<g><rect width='1' height='1'/></g>", kBlue},
    {"CommentsSkipped", "/* .a { fill: red } */ .a { /* x */ fill: blue; }", "<rect class='a' width='1' height='1'/>",
     kBlue},
    {"AtRulesPassedOver", "@media print { rect { fill: red } } rect { fill: blue }", "<rect width='1' height='1'/>",
     kBlue},
    {"PseudoClassMatchesNothing", "rect:hover, a + rect { fill: red }", "<rect width='1' height='1'/>", kBlack,
     {"style sheet rule for \"rect:hover\"", "style sheet rule for \"a + rect\""}},
    {"CData", "<![CDATA[ g > rect, rect { fill: green } ]]>", "<rect width='1' height='1'/>", kGreen},
};

// The name lambda gives each case its readable test name.
INSTANTIATE_TEST_SUITE_P(Cases, SvgStyleSheets, ::testing::ValuesIn(kSheetCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The fourth line of the drawing text holds 'stroke: bleu'. That one declaration is dropped and
// reported with its line and element, while fill: blue from the same rule still applies.
TEST(SvgStyleSheet, ABadValueInARuleIsIgnoredOnItsLine) {
    DrawingFiles files;
    const svg::Drawing drawing = files.read(
        "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>\n<style>\n"
        "rect { fill: blue;\n stroke: bleu }\n</style>\n<rect width='1' height='1'/>\n</svg>\n");
    ASSERT_EQ(drawing.shapes.size(), 1u);
    EXPECT_EQ(drawing.shapes[0].fill, kBlue);
    EXPECT_FALSE(drawing.shapes[0].stroke.has_value());
    ASSERT_EQ(drawing.skipped.size(), 1u);
    EXPECT_EQ(drawing.skipped[0], "line 4: <rect> stroke: unknown colour \"bleu\" (ignored)");
}

}  // namespace
}  // namespace svg_test
