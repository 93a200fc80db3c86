// A clip region: a set of closed contours in device coordinates. A point is
// inside by the even-odd rule over all contours. Shared by reference through
// the host's reference pool.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "vexel/action_types.h"
#include "vexel/object.h"

class VEXEL_API VT_Contour_Set_Data : public VT_Object {
public:
    // `points` holds (x, y, z) triples of every contour one after the other;
    // `contour_count` contours, `point_counts[i]` points in contour i.
    VT_Contour_Set_Data(const float* points, int32_t contour_count, const int32_t* point_counts);
    ~VT_Contour_Set_Data() override;
    // Shared by reference, never copied.
    VT_Contour_Set_Data(const VT_Contour_Set_Data&) = delete;
    VT_Contour_Set_Data& operator=(const VT_Contour_Set_Data&) = delete;

    // Whether the point lies inside the region (z is ignored). Fast enough
    // to be asked for every pixel: no scan of every edge per call.
    bool point_inside(float x, float y, float z) const;

    int32_t contour_count() const;
    const std::vector<int32_t>& point_counts() const;
    const std::vector<float>& points() const;

private:
    struct Index;
    std::vector<float> m_points;
    std::vector<int32_t> m_point_counts;
    std::unique_ptr<Index> m_index;  // built from the edges at construction
};
