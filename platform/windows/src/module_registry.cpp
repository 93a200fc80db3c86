/*
 * Keeps one record per loaded object, identified by its link_map and owned by a process-wide
 * Registry; the record's address is the HMODULE. Records are made lazily, from a dlopen handle,
 * from an address inside the object, or for the executable on first need. release_reference drops
 * one counted reference with dlclose and erases the record at zero unless it is pinned. The lock
 * is recursive, so code run under it may take it again.
 */
#include "module_registry.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "wide_text.h"

namespace win32 {

namespace {

struct Registry {
    std::recursive_mutex lock;
    std::vector<std::unique_ptr<HINSTANCE__>> modules;
    HINSTANCE__* executable = nullptr;
};

// Never destroyed: modules may still load, free or look up libraries from
// their own destructors while the process exits.
Registry& registry() {
    static Registry* const instance = new Registry;
    return *instance;
}

const link_map* map_of_library(void* library) {
    link_map* map = nullptr;
    return dlinfo(library, RTLD_DI_LINKMAP, &map) == 0 ? map : nullptr;
}

const link_map* map_of_address(const void* address) {
    Dl_info info;
    void* map = nullptr;
    if (dladdr1(address, &info, &map, RTLD_DL_LINKMAP) == 0) return nullptr;
    return static_cast<const link_map*>(map);
}

bool is_executable(const link_map& map) { return map.l_name[0] == '\0'; }

// Libraries keep the name they were opened by, which may be relative to the
// working folder of that moment: made absolute once, when the record is made.
std::wstring full_path(const link_map& map) {
    namespace fs = std::filesystem;
    std::error_code error;
    // If the executable's link cannot be read, name stays empty and so does the path.
    fs::path name = is_executable(map) ? fs::read_symlink("/proc/self/exe", error) : fs::path(map.l_name);
    if (!error) {
        // A name lib/x.so opened from folder /work becomes /work/lib/x.so.
        const fs::path absolute = fs::absolute(name, error);
        if (!error) name = absolute.lexically_normal();
    }
    return from_utf8(name.string());
}

// One record per link_map, so loading a library twice finds the same module.
HINSTANCE__* record(const link_map* map) {
    for (const auto& module : registry().modules)
        if (module->map == map) return module.get();
    return nullptr;
}

HINSTANCE__* add_record(void* library, const link_map& map, bool pinned) {
    auto module = std::make_unique<HINSTANCE__>();
    module->library = library;
    module->map = &map;
    module->path = full_path(map);
    module->pinned = pinned;
    return registry().modules.emplace_back(std::move(module)).get();
}

// dlsym also finds what the library's dependencies define: only a symbol
// inside the library's own object is its own.
void* own_symbol(void* library, const link_map* map, const char* name) {
    void* const symbol = dlsym(library, name);
    return symbol != nullptr && map_of_address(symbol) == map ? symbol : nullptr;
}

// RTLD_NOLOAD takes a new reference only to an object still loaded; it never loads one.
void* open_again(const link_map& map) {
    return is_executable(map) ? dlopen(nullptr, RTLD_NOW) : dlopen(map.l_name, RTLD_NOW | RTLD_NOLOAD);
}

}  // namespace

std::recursive_mutex& loader_lock() { return registry().lock; }

HINSTANCE__* find_module(HMODULE module) {
    for (const auto& known : registry().modules)
        if (known.get() == module) return known.get();
    return nullptr;
}

HINSTANCE__* executable_module() {
    Registry& r = registry();
    if (r.executable == nullptr) {
        void* library = dlopen(nullptr, RTLD_NOW);
        // The executable's record is made on first use and pinned, so it is never erased.
        r.executable = add_record(library, *map_of_library(library), true);
    }
    return r.executable;
}

HINSTANCE__* module_of_library(void* library) {
    const link_map* map = map_of_library(library);
    if (map == nullptr) return nullptr;
    if (HINSTANCE__* known = record(map)) return known;
    // Reuses an existing record; a new one is unpinned and can be erased when its loads reach
    // zero.
    return add_record(library, *map, false);
}

HINSTANCE__* module_of_address(const void* address) {
    const link_map* map = map_of_address(address);
    if (map == nullptr) return nullptr;
    if (HINSTANCE__* known = record(map)) return known;
    if (is_executable(*map)) return executable_module();
    // A record found by address holds its own reference from open_again and is pinned.
    void* library = open_again(*map);
    return library == nullptr ? nullptr : add_record(library, *map, true);
}

bool add_reference(HINSTANCE__& module) {
    // Fails when the object is no longer loaded; otherwise loads counts the new dlopen reference.
    if (open_again(*module.map) == nullptr) return false;
    ++module.loads;
    return true;
}

void release_reference(HINSTANCE__& module) {
    // The handle is copied first because erasing frees the record; dlclose follows, so the object
    // stays loaded until the record is gone.
    void* const library = module.library;
    --module.loads;
    if (module.loads == 0 && !module.pinned)
        std::erase_if(registry().modules, [&](const auto& known) { return known.get() == &module; });
    dlclose(library);
}

void* find_symbol(const HINSTANCE__& module, const char* name) { return own_symbol(module.library, module.map, name); }

void* find_library_symbol(void* library, const char* name) {
    const link_map* const map = map_of_library(library);
    return map == nullptr ? nullptr : own_symbol(library, map, name);
}

}  // namespace win32
