// Document structure in the drawing reader: entities declared in the
// DOCTYPE, elements of other XML namespaces, and an empty drawing.
#include <gtest/gtest.h>

#include <string>

#include "svg_fixture.h"

namespace svg_test {
namespace {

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
    std::string declarations = "<!ENTITY a0 '0123456789012345678901234567890123456789'>\n";
    for (int i = 1; i < 10; ++i)
        declarations += "<!ENTITY a" + std::to_string(i) + " '" +
                        std::string(10, '&') + "'>\n";
    // Each level uses the one below ten times.
    for (int i = 1; i < 10; ++i) {
        std::string uses;
        for (int k = 0; k < 10; ++k) uses += "&a" + std::to_string(i - 1) + ";";
        const std::string name = "<!ENTITY a" + std::to_string(i) + " '";
        const std::size_t at = declarations.find(name) + name.size();
        declarations.replace(at, 10, uses);
    }
    DrawingFiles files;
    const auto error = files.read_error("<!DOCTYPE svg [\n" + declarations +
                                        "]>\n<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
                                        "<text>&a9;</text></svg>\n");
    ASSERT_TRUE(error) << "read without error";
    EXPECT_NE(error->reason().find("the entities declared expand the drawing by more than 64 MiB"), std::string::npos)
        << error->reason();
}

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

}  // namespace
}  // namespace svg_test
