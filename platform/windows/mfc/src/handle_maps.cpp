/*
 * Keeps one process-wide set of maps from handles to wrapper objects: windows bound by their own
 * objects, and temporary wrappers made on demand for handles nobody bound. Handling objects count
 * nested message dispatch, and when the outermost one ends, purge detaches and deletes every
 * temporary. A temporary pointer is therefore good only until the current outermost message
 * returns. Bound entries are never deleted here; the map only points at objects owned elsewhere.
 */
#include "handle_maps.h"

#include <map>
#include <memory>

namespace afx {

namespace {

struct Maps;
void purge(Maps& maps);

struct Maps {
    // Purging at static destruction empties each temporary's handle before the unique_ptrs delete
    // it.
    ~Maps() { purge(*this); }
    std::map<HWND, CWnd*> bound;
    std::map<HWND, std::unique_ptr<CWnd>> windows;
    std::map<HDC, std::unique_ptr<CDC>> dcs;
    std::map<HGDIOBJ, std::unique_ptr<CGdiObject>> objects;
    int handling = 0;
};

Maps& maps() {
    // Function-local static, built on first use, so a lookup made during another object's static
    // initialisation still finds it.
    static Maps instance;
    return instance;
}

// Temporaries wrap handles without owning them: they are unbound before
// they are deleted.
void purge(Maps& all) {
    // A temporary window's handle was set directly rather than through Attach, so clearing it
    // leaves its destructor nothing to unbind.
    for (auto& [handle, window] : all.windows) window->m_hWnd = nullptr;
    for (auto& [handle, dc] : all.dcs) dc->Detach();
    for (auto& [handle, object] : all.objects) object->Detach();
    all.windows.clear();
    all.dcs.clear();
    all.objects.clear();
}

template <typename Wrapper, typename Map, typename Handle>
Wrapper* wrap(Map& map, Handle handle) {
    if (handle == nullptr) return nullptr;
    // operator[] inserts an empty slot for a new handle, and a wrapper is made only while the slot
    // is empty, so repeated lookups return the same pointer until the next purge.
    auto& slot = map[handle];
    if (!slot) {
        auto wrapper = std::make_unique<Wrapper>();
        wrapper->Attach(handle);
        slot = std::move(wrapper);
    }
    return static_cast<Wrapper*>(slot.get());
}

}  // namespace

void bind(HWND window, CWnd* object) { maps().bound[window] = object; }

void unbind(HWND window) { maps().bound.erase(window); }

CWnd* bound(HWND window) {
    const auto found = maps().bound.find(window);
    return found == maps().bound.end() ? nullptr : found->second;
}

void unbind_children(HWND dialog) {
    // erase returns the following iterator, so the loop advances only on entries it keeps.
    for (auto entry = maps().bound.begin(); entry != maps().bound.end();) {
        if (::GetParent(entry->first) == dialog) {
            // Clearing the object's handle means its later destructor or Detach finds nothing left
            // to unbind.
            entry->second->m_hWnd = nullptr;
            entry = maps().bound.erase(entry);
        } else {
            ++entry;
        }
    }
}

CWnd* temporary_window(HWND window) {
    if (window == nullptr || !IsWindow(window)) return nullptr;
    auto& slot = maps().windows[window];
    if (!slot) {
        slot = std::make_unique<CWnd>();
        slot->m_hWnd = window;
    }
    return slot.get();
}

CDC* temporary_dc(HDC dc) { return wrap<CDC>(maps().dcs, dc); }
CBrush* temporary_brush(HBRUSH brush) { return wrap<CBrush>(maps().objects, static_cast<HGDIOBJ>(brush)); }
CPalette* temporary_palette(HPALETTE palette) {
    return wrap<CPalette>(maps().objects, static_cast<HGDIOBJ>(palette));
}

// Counts nesting: a message handled inside another message's handler raises the count to 2.
Handling::Handling() { ++maps().handling; }

Handling::~Handling() {
    // Only the outermost handler purges, so temporaries made by an outer message survive the inner
    // messages it triggers.
    if (--maps().handling == 0) purge(maps());
}

}  // namespace afx
