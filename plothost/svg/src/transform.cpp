/*
 * Builds affine matrices and parses the transform attribute. parse_transform reads each function
 * name as a word, read_arguments collects up to six numbers between the parentheses, and
 * function_matrix checks the count for that name and builds the matrix. Each new matrix is
 * multiplied onto the right of the running product, so the first function in the list acts last on
 * a point.
 */
#include "transform.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "bad_value.h"
#include "text_scanner.h"

namespace svg::detail {

Matrix operator*(const Matrix& outer, const Matrix& inner) {
    // Example: outer translation(5, 0) times inner scaling(2, 2) gives {2, 0, 0, 2, 5, 0}, which
    // maps (1, 0) to (7, 0).
    return {outer.a * inner.a + outer.c * inner.b,
            outer.b * inner.a + outer.d * inner.b,
            outer.a * inner.c + outer.c * inner.d,
            outer.b * inner.c + outer.d * inner.d,
            outer.a * inner.e + outer.c * inner.f + outer.e,
            outer.b * inner.e + outer.d * inner.f + outer.f};
}

Matrix inverse(const Matrix& m) {
    const double det = m.determinant();
    return {m.d / det, -m.b / det, -m.c / det, m.a / det, (m.c * m.f - m.d * m.e) / det, (m.b * m.e - m.a * m.f) / det};
}

Matrix translation(double tx, double ty) { return {1, 0, 0, 1, tx, ty}; }

Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }

namespace {

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

Matrix rotation(double degrees) {
    const double angle = radians(degrees);
    const double cos = std::cos(angle);
    const double sin = std::sin(angle);
    // A positive angle turns (1, 0) toward (0, 1): (1, 0) maps to (cos, sin).
    return {cos, sin, -sin, cos, 0, 0};
}

// The arguments of one transform function, between its parentheses.
struct Arguments {
    std::array<double, 6> values{};
    std::size_t count = 0;
};

Arguments read_arguments(TextScanner& scan) {
    Arguments args;
    scan.skip_space();
    if (!scan.take('('))
        scan.fail("\"(\"");
    scan.skip_space();
    while (!scan.take(')')) {
        // More than six numbers, or text that ends before ")", fails as a missing ")". "()" gives
        // a count of 0, which every function rejects.
        if (scan.at_end() || args.count == args.values.size())
            scan.fail("\")\"");
        args.values[args.count++] = scan.number();
        // Commas between arguments are optional: "translate(1 2)" and "translate(1,2)" read the
        // same.
        scan.skip_separator();
    }
    return args;
}

std::string numbers(std::size_t count) { return std::to_string(count) + (count == 1 ? " number" : " numbers"); }

Matrix function_matrix(std::string_view name, const Arguments& args, const char* where) {
    const auto& v = args.values;
    // Each count is checked before any value is read, so an argument that was not given is never
    // used.
    const auto wants = [&](bool fits, std::string_view counts) {
        if (!fits)
            throw BadValue(std::string(name) + "() takes " + std::string(counts) + ", not " + numbers(args.count),
                           where);
    };
    if (name == "matrix") {
        wants(args.count == 6, "6 numbers");
        return {v[0], v[1], v[2], v[3], v[4], v[5]};
    }
    if (name == "translate") {
        wants(args.count == 1 || args.count == 2, "1 or 2 numbers");
        return translation(v[0], args.count == 2 ? v[1] : 0.0);
    }
    if (name == "scale") {
        wants(args.count == 1 || args.count == 2, "1 or 2 numbers");
        return scaling(v[0], args.count == 2 ? v[1] : v[0]);
    }
    if (name == "rotate") {
        wants(args.count == 1 || args.count == 3, "1 or 3 numbers");  // an angle, and a centre of two coordinates
        if (args.count == 1)
            return rotation(v[0]);
        // Moves the centre to the origin, rotates, then moves it back: rotate(90 10 0) keeps (10,
        // 0) fixed and maps (11, 0) to (10, 1).
        return translation(v[1], v[2]) * rotation(v[0]) * translation(-v[1], -v[2]);
    }
    if (name == "skewX") {
        wants(args.count == 1, "1 number");
        return {1, 0, std::tan(radians(v[0])), 1, 0, 0};
    }
    if (name == "skewY") {
        wants(args.count == 1, "1 number");
        return {1, std::tan(radians(v[0])), 0, 1, 0, 0};
    }
    throw BadValue("unknown transform \"" + std::string(name) + "\"", where);
}

}  // namespace

Matrix parse_transform(std::string_view text) {
    Matrix result;
    TextScanner scan(text);
    scan.skip_space();
    while (!scan.at_end()) {
        const char* const where = scan.position();
        const std::string_view name = scan.word();
        // An empty word means the text here does not start with a letter, for example a digit or a
        // stray comma.
        if (name.empty())
            scan.fail("a transform such as translate(...)");
        // Example: "translate(5) scale(2)" maps (1, 0) first to (2, 0) and then to (7, 0).
        result = result * function_matrix(name, read_arguments(scan), where);
        scan.skip_separator();
    }
    return result;
}

}  // namespace svg::detail
