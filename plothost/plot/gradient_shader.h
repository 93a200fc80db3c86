// The colour a gradient paints at each device pixel: the pixel's centre
// mapped back into the gradient's own space, its offset along the gradient
// found (along the line of a linear one; on the largest circle between the
// focal circle and the outer one that passes through it, for a radial one),
// spread beyond the ends as the gradient says, and the colour and opacity
// interpolated between the stops around it.
#pragma once

#include <optional>

#include "flat_canvas.h"
#include "page_placement.h"
#include "svg_drawing.h"

class GradientShader {
public:
    GradientShader(const svg::Gradient& gradient, const PagePlacement& placement);

    // The colour at device point (x, y), alpha not premultiplied; nullopt
    // where the gradient paints nothing (outside a radial gradient's cone).
    std::optional<FlatCanvas::Color> at(double x, double y) const;

private:
    std::optional<double> offset(double u, double v) const;
    FlatCanvas::Color color(double offset) const;

    const svg::Gradient& m_gradient;
    svg::Affine m_from_device;  // device coordinates to the gradient's space
    double m_fx, m_fy;  // the focal point, kept inside the outer circle
};
