// Faults of drawings: a drawing the reader refuses is a ReadError whose
// message names the file, the line of the fault and the reason; a fault in
// an element, as SVG's error rules say, costs that element (or its bad
// value, or its path data from the fault on), and the drawing lists it with
// its line and what became of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "svg_fixture.h"

namespace svg_test {
namespace {

// A drawing's text and the fault expected from it: the 1-based line, a part of the reason, and,
// for drawings still read, what became of the faulty element.
struct ErrorCase {
    const char* name;
    std::string text;
    std::size_t line;
    const char* reason;  // a part of the reason
    // What became of the element when the drawing is read in spite of the
    // fault; null when the drawing is refused.
    const char* outcome = nullptr;
};

// Test names show the case, not its bytes.
void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.name; }

// A drawing of 100 x 100 mm with `body` starting on line 2.
std::string drawing(std::string_view body) {
    // The closing tag gets its own line after the body. A fault found only at </svg>, such as an
    // element left open, is therefore reported on the line after the body's last.
    return "<svg xmlns='http://www.w3.org/2000/svg' width='100mm' height='100mm' viewBox='0 0 100 100'>\n" +
           std::string(body) + "\n</svg>\n";
}

class SvgReadErrors : public ::testing::TestWithParam<ErrorCase> {};

// The test passes down one of two paths. When the reader returns, the case must name an outcome,
// and skipped must hold an entry starting "line N: " that contains the reason and ends with "
// (outcome)". When the reader throws ReadError, the case must name no outcome, and what() must be
// exactly the file, the line and the reason joined by colons.
TEST_P(SvgReadErrors, NameFileLineAndReason) {
    const ErrorCase& c = GetParam();
    DrawingFiles files;
    const std::filesystem::path file = files.write(c.text);
    try {
        const svg::Drawing drawing = svg::read_svg(file, 0.01);
        ASSERT_NE(c.outcome, nullptr) << "the drawing was read";
        const std::string listed = "line " + std::to_string(c.line) + ": ";
        // Only the first entry listed for that line is examined, so a case with two faults on one
        // line would be checked against the earlier one.
        const auto fault = std::ranges::find_if(drawing.skipped, [&](const std::string& s) { return s.starts_with(listed); });
        ASSERT_NE(fault, drawing.skipped.end()) << "no fault listed on line " << c.line;
        EXPECT_NE(fault->find(c.reason), std::string::npos) << *fault;
        EXPECT_TRUE(fault->ends_with(std::string(" (") + c.outcome + ")")) << *fault;
    } catch (const svg::ReadError& error) {
        ASSERT_EQ(c.outcome, nullptr) << error.what();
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
                  "<rect> height: expected a number", "the element is left out"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    BadValues, SvgReadErrors,
    ::testing::Values(
        ErrorCase{"path_number_missing", drawing("<path d='M 10 10 L 20'/>"), 2, "<path> d: expected a number at the end", "drawn up to there"},
        ErrorCase{"path_without_moveto", drawing("<path d='L 10 10'/>"), 2, "d: path data must begin with M or m", "drawn up to there"},
        ErrorCase{"path_unknown_command", drawing("<path d='M 10 10 X 5'/>"), 2, "d: expected a path command at \"X 5\"", "drawn up to there"},
        ErrorCase{"path_numbers_after_close", drawing("<path d='M0 0 L1 1 Z 5 5'/>"), 2, "expected a path command", "drawn up to there"},
        ErrorCase{"arc_flag_not_0_or_1", drawing("<path d='M0 0 A 1 1 0 2 1 5 5'/>"), 2, "expected a flag 0 or 1", "drawn up to there"},
        ErrorCase{"fault_on_a_later_line_of_the_data", drawing("<path d='M0 0\n L 1 1\n L 2 x'/>"), 4, "expected a number", "drawn up to there"},
        ErrorCase{"nan_coordinate", drawing("<line x1='NaN' x2='5' stroke='red'/>"), 2, "<line> x1: expected a number", "the element is left out"},
        ErrorCase{"nan_in_path_data", drawing("<path d='M nan 0'/>"), 2, "expected a number at \"nan 0\"", "drawn up to there"},
        ErrorCase{"infinity", drawing("<circle r='inf'/>"), 2, "<circle> r: expected a number", "the element is left out"},
        ErrorCase{"number_beyond_double", drawing("<rect width='1e400' height='1'/>"), 2, "number out of range \"1e400\"", "the element is left out"},
        ErrorCase{"unsupported_unit", drawing("<rect width='10furlong' height='1'/>"), 2, "width: unsupported unit \"furlong\"", "the element is left out"},
        ErrorCase{"percentage_sign_twice", drawing("<rect width='50%%' height='1'/>"), 2, "width: expected", "the element is left out"},
        ErrorCase{"negative_size", drawing("<rect width='-5' height='1'/>"), 2, "width: negative size", "the element is left out"},
        ErrorCase{"negative_radius", drawing("<circle r='-1'/>"), 2, "r: negative size", "the element is left out"},
        ErrorCase{"odd_points", drawing("<polygon points='0 0 1 1 2'/>"), 2, "points: an odd number of coordinates", "the element is left out"},
        ErrorCase{"unknown_colour", drawing("<rect width='1' height='1' fill='blurple'/>"), 2,
                  "fill: unknown colour \"blurple\"", "ignored"},
        ErrorCase{"unknown_colour_in_style", drawing("<g>\n<rect width='1' height='1' style='stroke:#12'/></g>"), 3,
                  "<rect> stroke: unknown colour \"#12\"", "ignored"},
        ErrorCase{"bad_fill_rule", drawing("<rect width='1' height='1' fill-rule='sideways'/>"), 2,
                  "fill-rule: expected nonzero or evenodd", "ignored"},
        ErrorCase{"negative_stroke_width", drawing("<rect width='1' height='1' stroke-width='-1'/>"), 2,
                  "stroke-width: negative width", "ignored"},
        ErrorCase{"rotate_with_half_a_centre", drawing("<g transform='rotate(1,2)'/>"), 2,
                  "transform: rotate() takes 1 or 3 numbers, not 2", "the element is left out"},
        ErrorCase{"unknown_transform", drawing("<g transform='spin(3)'/>"), 2, "transform: unknown transform \"spin\"", "the element is left out"},
        ErrorCase{"unclosed_transform", drawing("<g transform='scale(2'/>"), 2, "transform: expected \")\"", "the element is left out"}),
    [](const auto& info) { return std::string(info.param.name); });

// Faults in the root's size, viewBox or aspect rule refuse the whole drawing, and the line
// reported is that of the attribute, as with a height on the tag's second line. A plain 1e30 is
// read as px and passes the 1000000 mm limit. Coordinates and stroke widths that go out of range,
// including those that do so only once transforms are applied, cost only the element or the rest
// of the path data.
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
        ErrorCase{"huge_coordinate", drawing("<line x1='1e30' x2='5' stroke='red'/>"), 2, "coordinate out of range", "the element is left out"},
        ErrorCase{"huge_transform", drawing("<g transform='scale(1e300)'><rect width='1e300' height='1'/></g>"), 2,
                  "coordinate out of range", "the element is left out"},
        ErrorCase{"huge_curve_control_point", drawing("<path d='M0 0 Q 1e300 1e300 5 5'/>"), 2, "coordinate out of range", "drawn up to there"},
        ErrorCase{"nested_viewport_out_of_reach",
                  drawing("<g transform='translate(0 1e40)'><svg width='5' height='5'><rect width='1' height='1'/>"
                          "</svg></g>"),
                  2, "coordinate out of range", "the element is left out"},
        ErrorCase{"huge_stroke_width", drawing("<line x2='5' stroke='red' stroke-width='1e30'/>"), 2,
                  "stroke width out of range", "the element is left out"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace svg_test
