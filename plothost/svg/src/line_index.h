// Line numbers of positions in a text, answered in constant time for any
// position in any order. It keeps one bit per byte of text (where the line
// breaks are) and a count per block of 512 bytes, an eighth of the text's
// size whatever its shape, even for a file of nothing but empty lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace svg::detail {

class LineIndex {
public:
    explicit LineIndex(std::string_view text);

    // The line (from 1) that holds the byte at `offset`.
    std::size_t line(std::size_t offset) const;
    // The same for a pointer into the text; 0 for a pointer outside it.
    std::size_t line(const char* position) const;

private:
    const char* m_text;
    std::size_t m_size;
    std::vector<std::uint64_t> m_breaks;       // bit i of word w: byte 64 w + i is '\n'; one spare word
    std::vector<std::size_t> m_breaks_before;  // per block of 8 words
};

}  // namespace svg::detail
