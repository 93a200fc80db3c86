/*
 * Counts references to each object by its address, using one mutex for every operation. release
 * tells the caller whether the object is still held, so the caller deletes it only when the answer
 * is false. A release of an address the pool does not hold is counted separately and answered as
 * still held. SPMP provides the single pool for the whole process.
 */
#include "plotcfg/reference_pool.h"

#include <sstream>
#include <typeinfo>

void VT_Reference_Pool::add_reference(const VT_Object* object) {
    std::lock_guard lock(m_mutex);
    ++m_counts[object];
}

bool VT_Reference_Pool::release(const VT_Object* object) {
    std::lock_guard lock(m_mutex);
    auto it = m_counts.find(object);
    if (it == m_counts.end()) {
        // Not held: a second release of an object already gone. The caller
        // must not delete it again, so answer that it is still held.
        ++m_foreign_releases;
        return true;
    }
    // For example, after two add_reference calls the first release leaves a count of 1 and answers
    // true. The second release erases the entry and answers false. A third release is then counted
    // as foreign.
    if (--it->second > 0) return true;
    m_counts.erase(it);
    return false;
}

std::size_t VT_Reference_Pool::references(const VT_Object* object) const {
    std::lock_guard lock(m_mutex);
    auto it = m_counts.find(object);
    return it == m_counts.end() ? 0 : it->second;
}

std::size_t VT_Reference_Pool::live_objects() const {
    std::lock_guard lock(m_mutex);
    return m_counts.size();
}

std::string VT_Reference_Pool::live_object_report() const {
    std::lock_guard lock(m_mutex);
    std::ostringstream out;
    // Each line names the type, the address and the count of an object still held. The lines
    // follow the map's order, not the order in which objects were added.
    for (const auto& [object, count] : m_counts)
        out << typeid(*object).name() << " at " << static_cast<const void*>(object) << ": " << count
            << " reference(s)\n";
    return out.str();
}

std::size_t VT_Reference_Pool::foreign_releases() const {
    std::lock_guard lock(m_mutex);
    return m_foreign_releases;
}

void VT_Reference_Pool::reset_foreign_releases() {
    std::lock_guard lock(m_mutex);
    m_foreign_releases = 0;
}

VT_Reference_Pool& SPMP() {
    // The pool is built on its first call and is then shared by every caller.
    static VT_Reference_Pool pool;
    return pool;
}
