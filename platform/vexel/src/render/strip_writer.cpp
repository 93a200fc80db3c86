/*
 * Buffers strips of three or more points, bridged into one, and passes the buffer with its
 * rendition to the target once it reaches the batch size or at finish.
 */
#include "strip_writer.h"

namespace render {

void Strip_Writer::add(std::span<const VT_DCI_Point> strip) {
    if (strip.size() < 3) return;
    if (!m_points.empty()) {
        m_points.push_back(m_points.back());
        m_points.push_back(strip.front());
    }
    m_points.insert(m_points.end(), strip.begin(), strip.end());
    // A single large strip can push the buffer past batch_points; finish then sends all of it at
    // once.
    if (m_points.size() >= batch_points) finish();
}

void Strip_Writer::finish() {
    if (m_points.empty()) return;
    if (m_target) m_target(m_rendition, static_cast<int32_t>(m_points.size()), m_points.data());
    m_points.clear();
}

}  // namespace render
