// Counted reference to a shared host object, kept in the reference pool.
#pragma once

#include <utility>

#include "plotcfg/reference_pool.h"

template <class T>
class VT_Smart_Pointer {
public:
    VT_Smart_Pointer() = default;
    VT_Smart_Pointer(T* object) : m_object(object) { add(); }  // NOLINT: host objects convert implicitly
    VT_Smart_Pointer(const VT_Smart_Pointer& other) : m_object(other.m_object) { add(); }
    template <class U>
    VT_Smart_Pointer(const VT_Smart_Pointer<U>& other) : m_object(other.get()) {  // NOLINT
        add();
    }
    VT_Smart_Pointer(VT_Smart_Pointer&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    VT_Smart_Pointer& operator=(VT_Smart_Pointer other) noexcept {
        std::swap(m_object, other.m_object);
        return *this;
    }
    ~VT_Smart_Pointer() { reset(); }

    // Releases the reference; deletes the object when the pool holds it no more.
    void reset() {
        if (T* object = std::exchange(m_object, nullptr); object && !SPMP().release(object)) delete object;
    }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    void add() {
        if (m_object) SPMP().add_reference(m_object);
    }

    T* m_object = nullptr;
};
