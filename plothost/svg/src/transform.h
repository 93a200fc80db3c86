// Affine transforms and the transform attribute.
#pragma once

#include <string_view>

namespace svg::detail {

struct Vec {
    double x, y;
};

// Maps (x, y) to (a x + c y + e, b x + d y + f), SVG's matrix(a b c d e f).
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    Vec apply(Vec p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    // The linear part only: for directions and radii.
    Vec apply_linear(Vec v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    double determinant() const { return a * d - b * c; }
};

// The transform that applies `inner` first and then `outer`.
Matrix operator*(const Matrix& outer, const Matrix& inner);

// The transform that undoes `m`, whose determinant is not 0.
Matrix inverse(const Matrix& m);

Matrix translation(double tx, double ty);
Matrix scaling(double sx, double sy);

// The transform a transform attribute describes: a list of matrix(),
// translate(), scale(), rotate() (with an optional centre), skewX() and
// skewY(), separated by whitespace or commas, applied as SVG composes them
// (the first in the list is the outermost). Throws BadValue.
Matrix parse_transform(std::string_view text);

}  // namespace svg::detail
