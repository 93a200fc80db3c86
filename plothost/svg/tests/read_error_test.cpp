// Drawings the reader refuses: each a ReadError whose message names the
// file, the line of the fault and the reason.
#include <gtest/gtest.h>

#include <ostream>

#include "svg_fixture.h"

namespace svg_test {
namespace {

struct ErrorCase {
    const char* name;
    std::string text;
    std::size_t line;
    const char* reason;  // a part of the reason
};

// Test names show the case, not its bytes.
void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.name; }

// A drawing of 100 x 100 mm with `body` starting on line 2.
std::string drawing(std::string_view body) {
    return "<svg xmlns='http://www.w3.org/2000/svg' width='100mm' height='100mm' viewBox='0 0 100 100'>\n" +
           std::string(body) + "\n</svg>\n";
}

class SvgReadErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(SvgReadErrors, NameFileLineAndReason) {
    const ErrorCase& c = GetParam();
    DrawingFiles files;
    const std::filesystem::path file = files.write(c.text);
    try {
        svg::read_svg(file, 0.01);
        FAIL() << "the drawing was read";
    } catch (const svg::ReadError& error) {
        EXPECT_EQ(error.file(), file);
        EXPECT_EQ(error.line(), c.line) << error.what();
        EXPECT_NE(error.reason().find(c.reason), std::string::npos) << error.what();
        EXPECT_EQ(std::string(error.what()), file.string() + ":" + std::to_string(c.line) + ": " + error.reason());
    }
}

INSTANTIATE_TEST_SUITE_P(
    MalformedXml, SvgReadErrors,
    ::testing::Values(
        ErrorCase{"empty_file", "", 1, "malformed XML: No document element found"},
        ErrorCase{"unclosed_element", drawing("<g>\n<rect width='1' height='1'/>\n"), 5, "malformed XML"},
        ErrorCase{"mismatched_end_tag", drawing("<g>\n</rect>"), 3, "malformed XML: Start-end tags mismatch"},
        ErrorCase{"unquoted_attribute", drawing("\n\n<rect width=5 height='1'/>"), 4, "malformed XML"},
        ErrorCase{"not_svg", "<?xml version='1.0'?>\n<html/>", 2, "not an SVG drawing: the document element is <html>"},
        ErrorCase{"fault_after_many_lines", drawing(std::string(700, '\n') + "<rect width='1' height='oops'/>"), 702,
                  "<rect> height: expected a number"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    BadValues, SvgReadErrors,
    ::testing::Values(
        ErrorCase{"path_number_missing", drawing("<path d='M 10 10 L 20'/>"), 2, "<path> d: expected a number at the end"},
        ErrorCase{"path_without_moveto", drawing("<path d='L 10 10'/>"), 2, "d: path data must begin with M or m"},
        ErrorCase{"path_unknown_command", drawing("<path d='M 10 10 X 5'/>"), 2, "d: expected a path command at \"X 5\""},
        ErrorCase{"path_numbers_after_close", drawing("<path d='M0 0 L1 1 Z 5 5'/>"), 2, "expected a path command"},
        ErrorCase{"arc_flag_not_0_or_1", drawing("<path d='M0 0 A 1 1 0 2 1 5 5'/>"), 2, "expected a flag 0 or 1"},
        ErrorCase{"fault_on_a_later_line_of_the_data", drawing("<path d='M0 0\n L 1 1\n L 2 x'/>"), 4, "expected a number"},
        ErrorCase{"nan_coordinate", drawing("<line x1='NaN' x2='5' stroke='red'/>"), 2, "<line> x1: expected a number"},
        ErrorCase{"nan_in_path_data", drawing("<path d='M nan 0'/>"), 2, "expected a number at \"nan 0\""},
        ErrorCase{"infinity", drawing("<circle r='inf'/>"), 2, "<circle> r: expected a number"},
        ErrorCase{"number_beyond_double", drawing("<rect width='1e400' height='1'/>"), 2, "number out of range \"1e400\""},
        ErrorCase{"unsupported_unit", drawing("<rect width='10em' height='1'/>"), 2, "width: unsupported unit \"em\""},
        ErrorCase{"percentage_in_geometry", drawing("<rect width='50%' height='1'/>"), 2, "percentages are not supported"},
        ErrorCase{"negative_size", drawing("<rect width='-5' height='1'/>"), 2, "width: negative size"},
        ErrorCase{"negative_radius", drawing("<circle r='-1'/>"), 2, "r: negative size"},
        ErrorCase{"odd_points", drawing("<polygon points='0 0 1 1 2'/>"), 2, "points: an odd number of coordinates"},
        ErrorCase{"unknown_colour", drawing("<rect width='1' height='1' fill='blurple'/>"), 2,
                  "fill: unknown colour \"blurple\""},
        ErrorCase{"unknown_colour_in_style", drawing("<g>\n<rect width='1' height='1' style='stroke:#12'/></g>"), 3,
                  "<rect> stroke: unknown colour \"#12\""},
        ErrorCase{"bad_fill_rule", drawing("<rect width='1' height='1' fill-rule='sideways'/>"), 2,
                  "fill-rule: expected nonzero or evenodd"},
        ErrorCase{"negative_stroke_width", drawing("<rect width='1' height='1' stroke-width='-1'/>"), 2,
                  "stroke-width: negative width"},
        ErrorCase{"rotate_with_half_a_centre", drawing("<g transform='rotate(1,2)'/>"), 2,
                  "transform: rotate() takes 1 or 3 numbers, not 2"},
        ErrorCase{"unknown_transform", drawing("<g transform='spin(3)'/>"), 2, "transform: unknown transform \"spin\""},
        ErrorCase{"unclosed_transform", drawing("<g transform='scale(2'/>"), 2, "transform: expected \")\""}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    AbsurdSizes, SvgReadErrors,
    ::testing::Values(
        ErrorCase{"no_size_at_all", "<svg xmlns='http://www.w3.org/2000/svg'/>", 1, "the drawing has no width"},
        ErrorCase{"zero_width", "<svg width='0' height='10'/>", 1, "width: the drawing's size must be positive"},
        ErrorCase{"negative_height", "<svg width='10mm'\n height='-5mm'/>", 2,
                  "height: the drawing's size must be positive"},
        ErrorCase{"huge_width", "<svg width='1e30' height='10'/>", 1, "width: the drawing is larger than 1000000 mm"},
        ErrorCase{"empty_view_box", "<svg width='10' height='10' viewBox='0 0 0 10'/>", 1,
                  "viewBox: width and height must be positive"},
        ErrorCase{"bad_aspect_ratio", "<svg width='10' height='10' viewBox='0 0 5 10' preserveAspectRatio='middle'/>", 1,
                  "preserveAspectRatio: expected none or xMinYMin"},
        ErrorCase{"huge_coordinate", drawing("<line x1='1e30' x2='5' stroke='red'/>"), 2, "coordinate out of range"},
        ErrorCase{"huge_transform", drawing("<g transform='scale(1e300)'><rect width='1e300' height='1'/></g>"), 2,
                  "coordinate out of range"},
        ErrorCase{"huge_curve_control_point", drawing("<path d='M0 0 Q 1e300 1e300 5 5'/>"), 2, "coordinate out of range"},
        ErrorCase{"nested_viewport_out_of_reach",
                  drawing("<g transform='translate(0 1e40)'><svg width='5' height='5'><rect width='1' height='1'/>"
                          "</svg></g>"),
                  2, "coordinate out of range"},
        ErrorCase{"huge_stroke_width", drawing("<line x2='5' stroke='red' stroke-width='1e30'/>"), 2,
                  "stroke width out of range"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace svg_test
