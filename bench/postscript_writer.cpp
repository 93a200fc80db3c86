/*
 * Writes a sheet as DSC-commented PostScript: a setup that sizes the page in points, a prolog of
 * short procedures, and a flip of user space into millimetres measured from the top-left. Then
 * come the areas, the strokes and last the photo, each painted over what came before.
 */
#include "postscript_writer.h"

#include <cmath>
#include <iomanip>

namespace bench {

namespace {

constexpr double points_per_mm = 72 / 25.4;

// Procedures that keep the page description short: a pen colour from 0-255
// components, a stroke, and the path operators of the fills.
constexpr const char* prolog = R"(/rgb { 3 { 255 div 3 1 roll } repeat setrgbcolor } bind def
/L { moveto lineto stroke } bind def
/m /moveto load def
/l /lineto load def
/F { closepath fill } bind def
)";

void write_colour(std::ostream& out, Colour colour) {
    out << int{colour.r} << ' ' << int{colour.g} << ' ' << int{colour.b} << " rgb\n";
}

// Scales the unit square to the photo's size at its top-left, and the image matrix maps the pixels
// onto that square; since y already points down, row 0 lands at the top. Samples go as hex, 39 to
// a line, and '>' ends the ASCIIHexDecode data.
void write_photo(std::ostream& out, const Photo& photo) {
    out << "gsave " << photo.top_left.x << ' ' << photo.top_left.y << " translate " << photo.width_mm << ' '
        << photo.height_mm << " scale\n"
        << photo.pixels_wide << ' ' << photo.pixels_high << " 8 [" << photo.pixels_wide << " 0 0 "
        << photo.pixels_high << " 0 0] currentfile /ASCIIHexDecode filter false 3 colorimage\n";
    static constexpr char digits[] = "0123456789abcdef";
    std::string line;
    for (std::uint8_t sample : photo.rgb) {
        line += digits[sample >> 4];
        line += digits[sample & 15];
        if (line.size() >= 78) {
            out << line << '\n';
            line.clear();
        }
    }
    out << line << ">\ngrestore\n";
}

}  // namespace

void write_postscript(const Sheet& sheet, std::ostream& out) {
    const double width_pt = sheet.page_width_mm * points_per_mm, height_pt = sheet.page_height_mm * points_per_mm;
    // Precision 0 prints the whole-point BoundingBox; the later calls widen it for the exact size
    // and the matrix, then narrow it to hundredths of a mm for the geometry.
    out << std::fixed << std::setprecision(0);
    out << "%!PS-Adobe-3.0\n%%Creator: bench_sheet\n"
        << "%%BoundingBox: 0 0 " << std::ceil(width_pt) << ' ' << std::ceil(height_pt) << '\n'
        << std::setprecision(6) << "%%HiResBoundingBox: 0 0 " << width_pt << ' ' << height_pt << '\n'
        << "%%Pages: 1\n%%EndComments\n%%BeginSetup\n"
        << "<< /PageSize [" << width_pt << ' ' << height_pt << "] >> setpagedevice\n"
        << "%%EndSetup\n%%Page: 1 1\n"
        << prolog
        // Millimetres from the top-left corner, y down, as in the SVG.
        << std::setprecision(10) << '[' << points_per_mm << " 0 0 " << -points_per_mm << " 0 " << height_pt
        << "] concat\n"
        << "0 setlinecap\n";
    out << std::setprecision(2);
    for (const Area& area : sheet.areas) {
        write_colour(out, area.colour);
        // The first corner starts the path with m and the others extend it with l; F closes and
        // fills it.
        const char* op = "m";
        for (const Point& corner : area.corners) {
            out << corner.x << ' ' << corner.y << ' ' << op << ' ';
            op = "l";
        }
        out << "F\n";
    }
    const Stroke* pen = nullptr;
    for (const Stroke& stroke : sheet.strokes) {
        // pen points at the last stroke whose pen was written, so width and colour are sent only
        // when they change; strokes grouped by pen, as add_lines groups its layers, keep this
        // output short.
        if (!pen || pen->width_mm != stroke.width_mm || pen->colour != stroke.colour) {
            out << stroke.width_mm << " setlinewidth ";
            write_colour(out, stroke.colour);
            pen = &stroke;
        }
        out << stroke.from.x << ' ' << stroke.from.y << ' ' << stroke.to.x << ' ' << stroke.to.y << " L\n";
    }
    if (sheet.photo) write_photo(out, *sheet.photo);
    out << "showpage\n%%EOF\n";
}

}  // namespace bench
