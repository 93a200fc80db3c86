/*
 * Maps byte offsets or pointers in a text to 1-based line numbers. The constructor sets one bit
 * per '\n' and records the running count at the start of every block of 8 words. A query adds that
 * count, at most 7 whole words and the masked bits of its own word. The text's storage must
 * outlive the index, since only its pointer is kept.
 */
#include "line_index.h"

#include <algorithm>
#include <bit>
#include <functional>

namespace svg::detail {

namespace {
constexpr std::size_t words_per_block = 8;
}

LineIndex::LineIndex(std::string_view text)
    : m_text(text.data()), m_size(text.size()), m_breaks(text.size() / 64 + 1) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n')
            m_breaks[i / 64] |= std::uint64_t{1} << (i % 64);
    std::size_t count = 0;
    m_breaks_before.reserve(m_breaks.size() / words_per_block + 1);
    for (std::size_t w = 0; w < m_breaks.size(); ++w) {
        if (w % words_per_block == 0)
            m_breaks_before.push_back(count);
        count += static_cast<std::size_t>(std::popcount(m_breaks[w]));
    }
}

std::size_t LineIndex::line(std::size_t offset) const {
    offset = std::min(offset, m_size);
    const std::size_t word = offset / 64;  // the spare last word covers offset == size
    std::size_t breaks = m_breaks_before[word / words_per_block];
    for (std::size_t w = word - word % words_per_block; w < word; ++w)
        breaks += static_cast<std::size_t>(std::popcount(m_breaks[w]));
    const std::uint64_t below = (std::uint64_t{1} << (offset % 64)) - 1;
    breaks += static_cast<std::size_t>(std::popcount(m_breaks[word] & below));
    return 1 + breaks;
}

std::size_t LineIndex::line(const char* position) const {
    // std::less gives a total order, so comparing a pointer into another buffer is well defined
    // and yields 0.
    const std::less<const char*> before;  // a total order, also for pointers elsewhere
    if (before(position, m_text) || before(m_text + m_size, position))
        return 0;
    return line(static_cast<std::size_t>(position - m_text));
}

}  // namespace svg::detail
