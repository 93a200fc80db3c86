// Helpers of the drawing reader's tests: small drawings written to a
// temporary folder and read back, and distances for checking geometry.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "svg_drawing.h"
#include "temp_folder.h"

namespace svg_test {

// Writes drawings as files of a temporary folder of its own.
class DrawingFiles {
public:
    // Writes `text` as a new file and answers its path.
    std::filesystem::path write(std::string_view text);
    // Writes `text` and reads it with the tolerance.
    svg::Drawing read(std::string_view text, double tolerance_mm = 0.01);
    // Writes `text` and answers the error reading it raises; nothing when it
    // reads without one.
    std::optional<svg::ReadError> read_error(std::string_view text);
    // A fault of the drawing in `text`: the ReadError that refused it, or
    // else the first fault it was read in spite of, as the drawing lists it
    // ("line N: <element> reason (what became of the element)").
    struct Fault {
        bool refused;
        std::size_t line;
        std::string reason;
    };
    std::optional<Fault> fault(std::string_view text);
    const std::filesystem::path& folder() const { return m_folder.path(); }

private:
    TempFolder m_folder{"plothost_svg_test"};
    int m_count = 0;
};

// A drawing of 200 x 200 mm whose user unit is one millimetre.
std::string mm_drawing(std::string_view body);

double distance(svg::Point p, svg::Point q);
// The distance from p to the polyline of the contour, closed or open.
double distance_to(svg::Point p, const svg::Contour& contour);
// The points of the contour's segments: every vertex and every midpoint.
std::vector<svg::Point> vertices_and_midpoints(const svg::Contour& contour);

}  // namespace svg_test
