/*
 * Writes a Sheet as one SVG document whose user units are millimetres: the viewBox equals the
 * drawing's width and height, so coordinates go out unscaled. Areas become polygons, consecutive
 * strokes with the same width and colour share one group that carries the pen, and the optional
 * photo becomes an image with an embedded PNG.
 */
#include "svg_writer.h"

#include <iomanip>

#include "png_data_uri.h"

namespace bench {

namespace {

struct Hex {
    Colour colour;
};

// Saves and restores the stream's format flags around the switch to hex, so the coordinates
// written afterwards stay decimal; colour {255, 8, 0} prints as #ff0800.
std::ostream& operator<<(std::ostream& out, Hex hex) {
    const auto flags = out.flags();
    out << '#' << std::hex << std::setfill('0') << std::setw(2) << int{hex.colour.r} << std::setw(2)
        << int{hex.colour.g} << std::setw(2) << int{hex.colour.b};
    out.flags(flags);
    return out;
}

}  // namespace

void write_svg(const Sheet& sheet, std::ostream& out) {
    // Two fixed decimals match the 0.01 mm rounding of sheet coordinates, so 3 is written as 3.00
    // and never in exponent form.
    out << std::fixed << std::setprecision(2);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << sheet.width_mm << "mm\" height=\""
        << sheet.height_mm << "mm\" viewBox=\"0 0 " << sheet.width_mm << ' ' << sheet.height_mm << "\">\n";
    for (const Area& area : sheet.areas) {
        out << "<polygon fill=\"" << Hex{area.colour} << "\" points=\"";
        for (const Point& corner : area.corners) out << corner.x << ',' << corner.y << ' ';
        out << "\"/>\n";
    }
    // One group per run of strokes drawn with the same pen.
    const Stroke* pen = nullptr;
    for (const Stroke& stroke : sheet.strokes) {
        // Compares against the first stroke of the current run, so any change of width or colour
        // opens a new group; strokes alternating between two pens get one group each.
        if (!pen || pen->width_mm != stroke.width_mm || pen->colour != stroke.colour) {
            if (pen) out << "</g>\n";
            out << "<g fill=\"none\" stroke=\"" << Hex{stroke.colour} << "\" stroke-width=\"" << stroke.width_mm
                << "\">\n";
            pen = &stroke;
        }
        out << "<line x1=\"" << stroke.from.x << "\" y1=\"" << stroke.from.y << "\" x2=\"" << stroke.to.x
            << "\" y2=\"" << stroke.to.y << "\"/>\n";
    }
    // No group was opened when there are no strokes, so nothing is closed then.
    if (pen) out << "</g>\n";
    if (const auto& photo = sheet.photo) {
        // preserveAspectRatio none stretches the pixels over the rectangle even when its
        // proportions differ from the pixel grid's.
        out << "<image x=\"" << photo->top_left.x << "\" y=\"" << photo->top_left.y << "\" width=\""
            << photo->width_mm << "\" height=\"" << photo->height_mm << "\" preserveAspectRatio=\"none\" href=\""
            << png_data_uri(*photo) << "\"/>\n";
    }
    out << "</svg>\n";
}

}  // namespace bench
