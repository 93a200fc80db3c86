// The engine folder's libraries export their entry points and nothing else:
// the driver looks the engine calls up by name.
#include <fcntl.h>
#include <gelf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <stdexcept>
#include <string>

#include "engine_harness.h"

namespace engine_test {
namespace {

// Names of the functions and objects a shared library defines and exports.
std::set<std::string> exported_symbols(const std::string& path) {
    // libelf needs its version set before elf_begin and the other calls.
    if (elf_version(EV_CURRENT) == EV_NONE) throw std::runtime_error("libelf unusable");
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) throw std::runtime_error("cannot open " + path);
    Elf* elf = elf_begin(fd, ELF_C_READ, nullptr);
    std::set<std::string> names;
    // If elf_begin answers null, the loop reads nothing and an empty set comes back.
    for (Elf_Scn* section = nullptr; elf != nullptr && (section = elf_nextscn(elf, section));) {
        GElf_Shdr header;
        // Only the dynamic symbol table is read, the one the loader uses when the driver looks
        // calls up by name.
        if (gelf_getshdr(section, &header) == nullptr || header.sh_type != SHT_DYNSYM) continue;
        Elf_Data* data = elf_getdata(section, nullptr);
        // The entry count is the section size over the entry size.
        for (size_t i = 0; data != nullptr && i < header.sh_size / header.sh_entsize; ++i) {
            GElf_Sym symbol;
            gelf_getsym(data, static_cast<int>(i), &symbol);
            const int binding = GELF_ST_BIND(symbol.st_info);
            // Exported means defined here (not SHN_UNDEF) with global or weak binding; imports and
            // local symbols are left out.
            if (symbol.st_shndx != SHN_UNDEF && (binding == STB_GLOBAL || binding == STB_WEAK))
                names.insert(elf_strptr(elf, header.sh_link, symbol.st_name));
        }
    }
    elf_end(elf);
    close(fd);
    return names;
}

// Sets are compared whole, so an extra export fails as much as a missing one; the three ink-set
// modules share one entry name.
TEST(EngineExports, EachLibraryExportsOnlyItsEntryPoints) {
    const struct {
        const char* file;
        std::set<std::string> symbols;
    } cases[] = {
        {"QX_PENG56.DLL", {"BandOut", "DestroyJob", "InitJob", "InitPage", "TerminatePage"}},
        {"QX_MODA61.DLL", {"qx_tone_module"}},
        {"QX_MODB03.DLL", {"qx_row_encoder_module"}},
        {"QX_MODC0N.DLL", {"qx_ink_set_module"}},
        {"QX_MODC0S.DLL", {"qx_ink_set_module"}},
        {"QX_MODC1S.DLL", {"qx_ink_set_module"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(exported_symbols(engine_folder() + c.file), c.symbols) << c.file;
}

}  // namespace
}  // namespace engine_test
