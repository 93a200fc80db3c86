// Host objects and the host allocator.
#pragma once

#include <cstddef>

#include "vexel/generation.h"

// Base of the host's objects. Allocation goes through the host allocator,
// which never throws: a failed allocation yields null, so `new` of a host
// object answers null and constructs nothing.
class VEXEL_API VT_Object {
public:
    VT_Object() = default;
    VT_Object(const VT_Object&) = default;
    VT_Object& operator=(const VT_Object&) = default;
    virtual ~VT_Object();

    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* memory) noexcept;
};

// The host allocator itself, for host-owned blocks that are not objects.
VEXEL_API void* VT_allocate(std::size_t size) noexcept;
VEXEL_API void VT_free(void* memory) noexcept;
