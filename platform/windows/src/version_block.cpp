/*
 * Packs a version resource into one flat byte block and answers VerQueryValueW-style path lookups
 * against it. make_version_block appends a zeroed header, the translation list, every name and
 * value text and the string entries, then rewrites the header with the offsets and total size.
 * Because the block holds only offsets, it can be copied anywhere. BlockReader copies the header
 * out and checks offsets against the recorded size, and is_version_block must accept a block
 * before find_version_value reads it.
 */
#include "version_block.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <span>

namespace win32 {

namespace {

// Layout, in this order, every part aligned like a DWORD:
//   Header
//   translation list   VERSION_TRANSLATION[translation_count]: WORD language,
//                      WORD code page, read by callers as one DWORD each
//   texts              names and values, wchar_t with their terminators
//   string entries     StringEntry[string_count]
struct Header {
    DWORD signature;
    DWORD size;  // of the whole block, in bytes
    DWORD translation_count;
    DWORD translations;  // offsets from the start of the block
    DWORD string_count;
    DWORD strings;
};

// A named text of one translation.
struct StringEntry {
    DWORD translation;  // language in the low word, code page in the high word
    DWORD name;         // offsets of the texts
    DWORD value;
};

// The first value of every block, to recognise one.
constexpr DWORD block_signature = 0x56424C4B;

static_assert(sizeof(VERSION_TRANSLATION) == sizeof(DWORD), "a translation is read as one DWORD");
// With wchar_t as aligned as a DWORD, each text takes a multiple of four bytes, so the
// translations, texts and entries each start on a DWORD boundary.
static_assert(alignof(wchar_t) == alignof(DWORD) && sizeof(Header) % alignof(DWORD) == 0,
              "every part of a block stays aligned");

DWORD translation_key(const VERSION_TRANSLATION& translation) {
    // Language 0x1234 with code page 0x5678 gives 0x56781234.
    return DWORD{translation.language} | DWORD{translation.code_page} << 16;
}

template <typename T>
std::span<const T> items(const T* first, std::size_t count) {
    // A null array gives an empty span whatever its count says.
    return first == nullptr ? std::span<const T>() : std::span<const T>(first, count);
}

class BlockWriter {
public:
    // Appends a copy of `size` bytes and answers its offset.
    DWORD append(const void* data, std::size_t size) {
        const std::size_t offset = m_bytes.size();
        m_bytes.resize(offset + size);
        // Skipping the copy for zero bytes keeps an empty span's null data out of memcpy.
        if (size > 0) std::memcpy(m_bytes.data() + offset, data, size);
        return static_cast<DWORD>(offset);
    }
    // A null text is an empty one.
    DWORD append_text(const wchar_t* text) {
        const wchar_t* const shown = text == nullptr ? L"" : text;
        return append(shown, (std::wcslen(shown) + 1) * sizeof(wchar_t));
    }
    void put(DWORD offset, const void* data, std::size_t size) { std::memcpy(m_bytes.data() + offset, data, size); }
    DWORD size() const { return static_cast<DWORD>(m_bytes.size()); }
    std::vector<std::byte> take() { return std::move(m_bytes); }

private:
    std::vector<std::byte> m_bytes;
};

// Only ASCII A to Z are folded, so other letters must match exactly.
wchar_t folded(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

bool same_name(std::wstring_view a, std::wstring_view b) { return std::ranges::equal(a, b, {}, folded, folded); }

// The non-empty parts of a path separated by backslashes.
std::vector<std::wstring_view> path_parts(std::wstring_view path) {
    std::vector<std::wstring_view> parts;
    for (std::size_t start = 0; start < path.size();) {
        const std::size_t end = std::min(path.find(L'\\', start), path.size());
        if (end > start) parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// "<language><code page>" in 8 hex digits, as a translation key.
std::optional<DWORD> parse_translation(std::wstring_view text) {
    if (text.size() != 8) return std::nullopt;
    constexpr std::wstring_view digits = L"0123456789abcdef";
    DWORD value = 0;
    for (const wchar_t c : text) {
        const std::size_t digit = digits.find(folded(c));
        if (digit == std::wstring_view::npos) return std::nullopt;
        value = value << 4 | static_cast<DWORD>(digit);
    }
    // 12345678 reads as 0x12345678 and the halves swap to 0x56781234, the key of language 0x1234
    // and code page 0x5678.
    return value >> 16 | value << 16;
}

class BlockReader {
public:
    explicit BlockReader(const void* block) : m_bytes(static_cast<const std::byte*>(block)) {
        // The header is copied out byte by byte, so at least sizeof(Header) bytes must be readable
        // at block.
        std::memcpy(&m_header, m_bytes, sizeof m_header);
    }

    const Header& header() const { return m_header; }

    bool holds(DWORD offset, std::size_t size) const {
        // Written as size <= total - offset so that no sum can overflow; with total 100, offset 96
        // and size 8 the check fails.
        return offset % alignof(DWORD) == 0 && offset <= m_header.size && size <= m_header.size - offset;
    }

    const std::byte* at(std::size_t offset) const { return m_bytes + offset; }

    StringEntry entry(DWORD index) const {
        StringEntry entry;
        // Relies on is_version_block having checked that string_count entries from strings fit in
        // the block.
        std::memcpy(&entry, at(m_header.strings + index * sizeof(StringEntry)), sizeof entry);
        return entry;
    }

    // The text at `offset`, when its terminator lies within the block.
    std::optional<std::wstring_view> text(DWORD offset) const {
        if (!holds(offset, 0)) return std::nullopt;
        // The view covers whole wchar_t up to the block's end, so a text whose terminator lies
        // past the recorded size gives nothing.
        const std::wstring_view room(reinterpret_cast<const wchar_t*>(at(offset)),
                                     (m_header.size - offset) / sizeof(wchar_t));
        const std::size_t end = room.find(L'\0');
        if (end == std::wstring_view::npos) return std::nullopt;
        return room.substr(0, end);
    }

private:
    const std::byte* m_bytes;
    Header m_header;
};

std::optional<VersionValue> find_text(const BlockReader& block, DWORD translation, std::wstring_view name) {
    for (DWORD i = 0; i < block.header().string_count; ++i) {
        const StringEntry entry = block.entry(i);
        // Entries of other translations, or with a name or value outside the block, are passed
        // over; the first match wins.
        if (entry.translation != translation) continue;
        const auto entry_name = block.text(entry.name);
        const auto value = block.text(entry.value);
        // The length counts characters including the terminator, so a value abc gives 4.
        if (entry_name && value && same_name(*entry_name, name))
            return VersionValue{value->data(), static_cast<UINT>(value->size() + 1)};
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::byte> make_version_block(const VERSION_RESOURCE& resource) {
    const auto translations = items(resource.translations, resource.translation_count);
    BlockWriter writer;
    Header header{};
    header.signature = block_signature;
    // The zeroed header is a placeholder that puts the translations right after it; it is written
    // again once every offset is known.
    writer.append(&header, sizeof header);
    header.translation_count = static_cast<DWORD>(translations.size());
    header.translations = writer.append(translations.data(), translations.size_bytes());
    std::vector<StringEntry> entries;
    for (const VERSION_STRING_TABLE& table : items(resource.string_tables, resource.string_table_count))
        for (const VERSION_STRING& string : items(table.strings, table.string_count))
            entries.push_back({translation_key(table.translation), writer.append_text(string.name),
                               writer.append_text(string.value)});
    header.string_count = static_cast<DWORD>(entries.size());
    header.strings = writer.append(entries.data(), entries.size() * sizeof(StringEntry));
    header.size = writer.size();
    writer.put(0, &header, sizeof header);
    return writer.take();
}

bool is_version_block(const void* block) {
    // An unaligned address is refused because texts and values are later read in place as wchar_t
    // and DWORD.
    if (block == nullptr || reinterpret_cast<std::uintptr_t>(block) % alignof(DWORD) != 0) return false;
    const BlockReader reader(block);
    const Header& header = reader.header();
    // Counts are widened to std::size_t before multiplying, so a large count cannot wrap in 32-bit
    // arithmetic.
    return header.signature == block_signature && header.size >= sizeof(Header) &&
           reader.holds(header.translations, std::size_t{header.translation_count} * sizeof(VERSION_TRANSLATION)) &&
           reader.holds(header.strings, std::size_t{header.string_count} * sizeof(StringEntry));
}

std::optional<VersionValue> find_version_value(const void* block, std::wstring_view sub_block) {
    const BlockReader reader(block);
    const Header& header = reader.header();
    const std::vector<std::wstring_view> parts = path_parts(sub_block);
    if (parts.size() == 2 && same_name(parts[0], L"VarFileInfo") && same_name(parts[1], L"Translation")) {
        // An empty translation list gives nothing rather than a zero-length value.
        if (header.translation_count == 0) return std::nullopt;
        return VersionValue{reader.at(header.translations),
                            static_cast<UINT>(header.translation_count * sizeof(VERSION_TRANSLATION))};
    }
    if (parts.size() == 3 && same_name(parts[0], L"StringFileInfo")) {
        // A second part that is not eight hex digits gives nothing.
        const std::optional<DWORD> translation = parse_translation(parts[1]);
        if (translation) return find_text(reader, *translation, parts[2]);
    }
    return std::nullopt;
}

}  // namespace win32
