// The host's reference pool: shared host objects are counted here, and the
// side that releases the last reference deletes the object.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

#include "vexel/generation.h"
#include "vexel/object.h"

class VEXEL_API VT_Reference_Pool {
public:
    void add_reference(const VT_Object* object);
    // Releases one reference; answers whether the pool still holds the
    // object. When it does not, the caller deletes the object.
    bool release(const VT_Object* object);
    std::size_t references(const VT_Object* object) const;

    // Test hooks: objects still referenced, a readable list of them, and the
    // number of releases of objects the pool did not hold (double releases).
    std::size_t live_objects() const;
    std::string live_object_report() const;
    std::size_t foreign_releases() const;
    void reset_foreign_releases();

private:
    mutable std::mutex m_mutex;
    std::unordered_map<const VT_Object*, std::size_t> m_counts;
    std::size_t m_foreign_releases = 0;
};

VEXEL_API VT_Reference_Pool& SPMP();
