/*
 * Reads the DT_NEEDED names of a 64-bit little-endian ELF shared object without loading it: the
 * header leads to the program headers, PT_DYNAMIC gives the string table's address and size, and a
 * PT_LOAD segment turns that address into a file offset. A failed read or check yields an empty
 * list. HostLibraries dlopens each bare name found in the lib/ folder of the running program's
 * installation and closes those handles when destroyed.
 */
#include "host_libraries.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>

#include "module_registry.h"
#include "wide_text.h"

namespace win32 {

namespace {

// The string table of a module is small; a larger one is not read.
constexpr Elf64_Xword kMaxStringTable = 1 << 20;
// These caps bound the counts taken from the file, so a large header value cannot ask for a large
// read.
constexpr Elf64_Half kMaxProgramHeaders = 256;
constexpr Elf64_Xword kMaxDynamicEntries = 4096;

class File {
public:
    explicit File(const std::string& path) : m_fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~File() {
        if (m_fd >= 0) ::close(m_fd);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Exactly `size` bytes at `offset`, or false.
    bool read(Elf64_Off offset, void* data, std::size_t size) const {
        return m_fd >= 0 && ::pread(m_fd, data, size, static_cast<off_t>(offset)) == static_cast<ssize_t>(size);
    }
    template <class T>
    std::optional<std::vector<T>> read_array(Elf64_Off offset, std::size_t count) const {
        std::vector<T> items(count);
        if (!read(offset, items.data(), count * sizeof(T))) return std::nullopt;
        return items;
    }

private:
    int m_fd;
};

// The entry size must equal Elf64_Phdr, since the headers are read straight into that struct.
bool is_native_shared_object(const Elf64_Ehdr& header) {
    return std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 && header.e_ident[EI_CLASS] == ELFCLASS64 &&
           header.e_ident[EI_DATA] == ELFDATA2LSB && header.e_type == ET_DYN &&
           header.e_phentsize == sizeof(Elf64_Phdr) && header.e_phnum <= kMaxProgramHeaders;
}

// The file offset of a virtual address, through the segment that loads it.
std::optional<Elf64_Off> file_offset(const std::vector<Elf64_Phdr>& segments, Elf64_Addr address) {
    // A segment at p_vaddr 0x1000, p_offset 0x800 and p_filesz 0x2000 maps address 0x1400 to
    // offset 0xC00.
    for (const Elf64_Phdr& segment : segments)
        if (segment.p_type == PT_LOAD && address >= segment.p_vaddr && address - segment.p_vaddr < segment.p_filesz)
            return segment.p_offset + (address - segment.p_vaddr);
    return std::nullopt;
}

// The folder of the host's libraries: lib/ beside the running program's bin/.
std::filesystem::path host_library_folder() {
    return std::filesystem::path(to_utf8(executable_module()->path)).parent_path().parent_path() / "lib";
}

}  // namespace

std::vector<std::string> needed_libraries(const std::string& path) {
    const File file(path);
    Elf64_Ehdr header;
    if (!file.read(0, &header, sizeof header) || !is_native_shared_object(header)) return {};
    const auto segments = file.read_array<Elf64_Phdr>(header.e_phoff, header.e_phnum);
    if (!segments) return {};
    std::optional<std::vector<Elf64_Dyn>> entries;
    // If several PT_DYNAMIC segments appear, the last one read is used; its entry count is capped
    // at kMaxDynamicEntries.
    for (const Elf64_Phdr& segment : *segments)
        if (segment.p_type == PT_DYNAMIC)
            entries = file.read_array<Elf64_Dyn>(
                segment.p_offset, std::min<Elf64_Xword>(segment.p_filesz / sizeof(Elf64_Dyn), kMaxDynamicEntries));
    if (!entries) return {};

    Elf64_Addr table_address = 0;
    Elf64_Xword table_size = 0;
    std::vector<Elf64_Xword> name_offsets;
    for (const Elf64_Dyn& entry : *entries) {
        if (entry.d_tag == DT_NULL) break;
        if (entry.d_tag == DT_STRTAB) table_address = entry.d_un.d_ptr;
        if (entry.d_tag == DT_STRSZ) table_size = entry.d_un.d_val;
        if (entry.d_tag == DT_NEEDED) name_offsets.push_back(entry.d_un.d_val);
    }
    const std::optional<Elf64_Off> table_offset = file_offset(*segments, table_address);
    // A missing DT_STRSZ leaves size 0, which returns empty, as does a table address outside every
    // loaded segment.
    if (!table_offset || table_size == 0 || table_size > kMaxStringTable) return {};
    const auto table = file.read_array<char>(*table_offset, table_size);
    if (!table) return {};

    std::vector<std::string> names;
    for (const Elf64_Xword offset : name_offsets) {
        // An offset outside the table is skipped; strnlen stops at the table's end when a name has
        // no terminator.
        if (offset >= table->size()) continue;
        const char* name = table->data() + offset;
        names.emplace_back(name, strnlen(name, table->size() - offset));
    }
    return names;
}

HostLibraries::HostLibraries(const std::string& module_path) {
    const std::filesystem::path folder = host_library_folder();
    for (const std::string& name : needed_libraries(module_path)) {
        // Names with a folder part are skipped, so only bare names are looked for in the host
        // folder.
        if (name.find('/') != std::string::npos) continue;
        std::error_code error;
        const std::filesystem::path library = folder / name;
        // A missing file, or one whose check fails, is skipped, as is a library dlopen refuses.
        if (!std::filesystem::is_regular_file(library, error)) continue;
        if (void* opened = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL)) m_opened.push_back(opened);
    }
}

HostLibraries::~HostLibraries() {
    for (void* opened : m_opened) dlclose(opened);
}

}  // namespace win32
