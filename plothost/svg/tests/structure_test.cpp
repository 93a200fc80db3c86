// Document structure in the drawing reader: entities declared in the
// DOCTYPE, elements of other XML namespaces, an empty drawing, and the
// conditions that choose what a switch draws.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "svg_fixture.h"

namespace svg_test {
namespace {

// ns_svg fills the xmlns attribute, and square expands to a rect whose style pulls in ink, so each
// &square; draws a green rect. The third rect keeps its red fill even though its id refers to the
// external entity. The parameter entity and the external one still leave the drawing readable with
// exactly three shapes.
TEST(SvgStructure, DeclaredEntitiesAreExpandedWhereUsed) {
    DrawingFiles files;
    const svg::Drawing drawing = files.read(
        "<?xml version='1.0'?>\n"
        "<!DOCTYPE svg PUBLIC '-//W3C//DTD SVG 1.1//EN' 'http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd' [\n"
        "  <!ENTITY ns_svg 'http://www.w3.org/2000/svg'>\n"
        "  <!ENTITY ink \"fill:green\">\n"
        "  <!ENTITY square \"<rect width='5' height='5' style='&ink;'/>\">\n"
        "  <!ENTITY % parameter 'not expanded'>\n"
        "  <!ENTITY external SYSTEM 'http://example.com/not/fetched'>\n"
        "]>\n"
        "<svg xmlns='&ns_svg;' width='10mm' height='10mm' viewBox='0 0 10 10'>\n"
        "&square;&square;<rect width='1' height='1' fill='red' id='&amp;&external;'/>\n"
        "</svg>\n");
    ASSERT_EQ(drawing.shapes.size(), 3u);
    EXPECT_EQ(drawing.shapes[0].fill, (svg::Color{0, 128, 0}));
    EXPECT_EQ(drawing.shapes[1].fill, (svg::Color{0, 128, 0}));
    EXPECT_EQ(drawing.shapes[2].fill, (svg::Color{255, 0, 0}));
}

TEST(SvgStructure, AnEntityBombIsRefused) {
    // a0 is 40 characters. Each later level holds ten uses of the one below, so a9 would expand to
    // 40 × 10^9 bytes, far beyond the 64 MiB limit.
    std::string declarations = "<!ENTITY a0 '0123456789012345678901234567890123456789'>\n";
    // Ten '&' characters hold the place of each value until the loop below fills them in.
    for (int i = 1; i < 10; ++i)
        declarations += "<!ENTITY a" + std::to_string(i) + " '" +
                        std::string(10, '&') + "'>\n";
    // Each level uses the one below ten times.
    for (int i = 1; i < 10; ++i) {
        std::string uses;
        for (int k = 0; k < 10; ++k) uses += "&a" + std::to_string(i - 1) + ";";
        const std::string name = "<!ENTITY a" + std::to_string(i) + " '";
        // The search text includes the space and the opening quote, so it finds exactly one
        // declaration, and at points just past that quote, where the ten placeholders sit.
        const std::size_t at = declarations.find(name) + name.size();
        // Replaces exactly the ten placeholder characters with the ten references to the level
        // below.
        declarations.replace(at, 10, uses);
    }
    DrawingFiles files;
    // Only a9 is used, inside a text element, so the read fails only if the nested expansion is
    // actually counted.
    const auto error = files.read_error("<!DOCTYPE svg [\n" + declarations +
                                        "]>\n<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
                                        "<text>&a9;</text></svg>\n");
    ASSERT_TRUE(error) << "read without error";
    EXPECT_NE(error->reason().find("the entities declared expand the drawing by more than 64 MiB"), std::string::npos)
        << error->reason();
}

// Only the first rect is in the SVG namespace. x:rect and the rect that redeclares the default
// namespace belong to the other namespace. The rect inside x:g is not drawn either, because its
// parent is foreign. None of them appears in skipped.
TEST(SvgStructure, ElementsOfOtherNamespacesAreNotDrawn) {
    DrawingFiles files;
    const svg::Drawing drawing = files.read(
        "<svg xmlns='http://www.w3.org/2000/svg' xmlns:x='http://example.org/other' width='10' height='10'>"
        "<rect width='1' height='1'/><x:rect width='2' height='2'/>"
        "<rect xmlns='http://example.org/other' width='3' height='3'/>"
        "<x:g><rect width='4' height='4'/></x:g></svg>");
    ASSERT_EQ(drawing.shapes.size(), 1u);
    EXPECT_TRUE(drawing.skipped.empty());
}

struct SwitchCase {
    const char* name;
    const char* body;
    // Shapes with no fill are expected as Color{1, 2, 3}.
    std::vector<svg::Color> drawn;  // fills of the shapes drawn, in order
};

void PrintTo(const SwitchCase& c, std::ostream* out) { *out << c.name; }

class SvgConditions : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(SvgConditions, DrawOnlyWhatPasses) {
    DrawingFiles files;
    const svg::Drawing drawing = files.read(mm_drawing(GetParam().body));
    std::vector<svg::Color> fills;
    for (const svg::Shape& shape : drawing.shapes)
        fills.push_back(shape.fill.value_or(svg::Color{1, 2, 3}));
    EXPECT_EQ(fills, GetParam().drawn);
    EXPECT_TRUE(drawing.skipped.empty());
}

// green is 0, 128, 0, the value of the CSS colour name green.
constexpr svg::Color red{255, 0, 0}, green{0, 128, 0}, blue{0, 0, 255};

// The expectations show that the reader matches 'en' in any case and as the prefix of a listed tag
// such as 'EN-gb'. 'e' does not match. Any requiredExtensions, even an empty one, fails. The
// Animation feature fails while Shape plus Gradient passes. An empty systemLanguage fails. Outside
// a switch, a failing condition still drops the element, or a group together with its children.
INSTANTIATE_TEST_SUITE_P(
    Switch, SvgConditions,
    ::testing::Values(
        SwitchCase{"first_child_that_passes",
                   "<switch><rect systemLanguage='fr' width='1' height='1' fill='red'/>"
                   "<rect width='1' height='1' fill='green'/><rect width='1' height='1' fill='blue'/></switch>",
                   {green}},
        SwitchCase{"language_prefix_and_case",
                   "<switch><rect systemLanguage='de, EN-gb' width='1' height='1' fill='green'/>"
                   "<rect width='1' height='1' fill='red'/></switch>",
                   {green}},
        SwitchCase{"a_longer_user_language_is_no_match",
                   "<switch><rect systemLanguage='e' width='1' height='1' fill='red'/>"
                   "<rect width='1' height='1' fill='green'/></switch>",
                   {green}},
        SwitchCase{"extensions_are_not_supported",
                   "<switch><rect requiredExtensions='http://example.org/x' width='1' height='1' fill='red'/>"
                   "<rect requiredExtensions='' width='1' height='1' fill='red'/>"
                   "<rect width='1' height='1' fill='green'/></switch>",
                   {green}},
        SwitchCase{"features_drawn_and_not",
                   "<switch><rect requiredFeatures='http://www.w3.org/TR/SVG11/feature#Animation' width='1' "
                   "height='1' fill='red'/><rect requiredFeatures='http://www.w3.org/TR/SVG11/feature#Shape "
                   "http://www.w3.org/TR/SVG11/feature#Gradient' width='1' height='1' fill='green'/></switch>",
                   {green}},
        SwitchCase{"a_group_chosen_draws_its_content",
                   "<switch><g systemLanguage='en'><rect width='1' height='1' fill='green'/>"
                   "<rect width='1' height='1' fill='blue'/></g><rect width='1' height='1' fill='red'/></switch>",
                   {green, blue}},
        SwitchCase{"nothing_passes", "<switch><rect systemLanguage='' width='1' height='1' fill='red'/></switch>", {}},
        SwitchCase{"conditions_outside_a_switch",
                   "<rect systemLanguage='fr' width='1' height='1' fill='red'/>"
                   "<g requiredExtensions='x'><rect width='1' height='1' fill='red'/></g>"
                   "<rect systemLanguage='en-US' width='1' height='1' fill='green'/>",
                   {green}}));

}  // namespace
}  // namespace svg_test
