// Both generations' host libraries are linked from the same objects; each
// exports its symbols under the version of its own generation, so that code
// linked against one generation binds to that generation's libraries only.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

#include "installation.h"
#include "vexel/generation.h"

namespace {

using Generation = int (*)();
constexpr char kHostGeneration[] = "_Z15host_generationv";

// A host library of the installation, loaded beside the ones this program links.
class HostLibrary {
public:
    explicit HostLibrary(const std::string& name)
        : m_handle(dlopen((installation() / "lib" / name).c_str(), RTLD_NOW | RTLD_LOCAL)) {}
    ~HostLibrary() {
        if (m_handle) dlclose(m_handle);
    }
    HostLibrary(const HostLibrary&) = delete;
    HostLibrary& operator=(const HostLibrary&) = delete;

    void* handle() const { return m_handle; }

private:
    void* m_handle;
};

TEST(HostGeneration, AProgramRunsOnTheGenerationItIsLinkedWith) { EXPECT_EQ(host_generation(), 11); }

TEST(HostGeneration, EachGenerationExportsUnderItsOwnVersionOnly) {
    for (const int generation : {10, 11}) {
        SCOPED_TRACE(generation);
        HostLibrary library("libvexel" + std::to_string(generation) + ".so");
        ASSERT_NE(library.handle(), nullptr) << dlerror();
        const std::string own = "VEXEL_" + std::to_string(generation);
        const std::string other = "VEXEL_" + std::to_string(generation == 10 ? 11 : 10);
        const auto function = reinterpret_cast<Generation>(dlvsym(library.handle(), kHostGeneration, own.c_str()));
        ASSERT_NE(function, nullptr);
        EXPECT_EQ(function(), generation);
        EXPECT_EQ(dlvsym(library.handle(), kHostGeneration, other.c_str()), nullptr);
    }
}

}  // namespace
