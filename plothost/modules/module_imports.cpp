/*
 * Tells which host a module was built for by reading the DT_NEEDED entries of its ELF dynamic
 * section with libelf and matching them against the two host libraries. The generation found
 * decides the message that names the host that loads it.
 */
#include "module_imports.h"

#include <fcntl.h>
#include <gelf.h>
#include <libelf.h>
#include <unistd.h>

#include "vexel/generation.h"

std::vector<std::string> needed_libraries(const std::filesystem::path& module) {
    std::vector<std::string> needed;
    // elf_version must succeed before any other libelf call; otherwise no imports are reported.
    if (elf_version(EV_CURRENT) == EV_NONE) return needed;
    const int fd = open(module.c_str(), O_RDONLY);
    if (fd < 0) return needed;
    if (Elf* elf = elf_begin(fd, ELF_C_READ, nullptr)) {
        for (Elf_Scn* section = elf_nextscn(elf, nullptr); section; section = elf_nextscn(elf, section)) {
            GElf_Shdr header;
            if (!gelf_getshdr(section, &header) || header.sh_type != SHT_DYNAMIC) continue;
            Elf_Data* data = elf_getdata(section, nullptr);
            if (!data || header.sh_entsize == 0) continue;
            // The entry count is the section size over the entry size; each name is an offset into
            // the string table that sh_link points to.
            for (std::size_t i = 0; i < header.sh_size / header.sh_entsize; ++i) {
                GElf_Dyn entry;
                if (!gelf_getdyn(data, static_cast<int>(i), &entry) || entry.d_tag != DT_NEEDED) continue;
                if (const char* name = elf_strptr(elf, header.sh_link, entry.d_un.d_val)) needed.emplace_back(name);
            }
        }
        elf_end(elf);
    }
    close(fd);
    return needed;
}

int interface_generation(const std::filesystem::path& module) {
    // The first host library in import order decides; a module needing neither is generation 0.
    for (const std::string& library : needed_libraries(module)) {
        if (library == "libvexel10.so") return 10;
        if (library == "libvexel11.so") return 11;
    }
    return 0;
}

const char* this_host_program() { return host_generation() == 10 ? "plothost10" : "plothost"; }

std::string foreign_module_reason(int generation) {
    if (generation == host_generation()) return {};
    if (generation == 10) return "not loaded by this host (plothost10 loads it)";
    if (generation == 11) return "not loaded by this host (plothost loads it)";
    return "not a driver module of any Vexel host";
}
