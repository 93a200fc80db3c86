/*
 * Parses a comma-separated list of page numbers and ranges into a PageSelection, then expands the
 * selection into page indices from 0, checked against the document's page count.
 */
#include "page_selection.h"

#include <charconv>
#include <stdexcept>

namespace {

// A page number: digits only, at least 1.
std::optional<int> page_number(std::string_view text) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole item must be digits: empty text, trailing characters, or a number below 1 (as from
    // a leading minus sign) give nullopt.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || number < 1) return std::nullopt;
    return number;
}

}  // namespace

std::optional<PageSelection> parse_page_selection(const std::string& text) {
    PageSelection selection;
    std::string_view rest = text;
    while (true) {
        const std::size_t comma = rest.find(',');
        const std::string_view item = rest.substr(0, comma);
        const std::size_t dash = item.find('-');
        const std::optional<int> first = page_number(item.substr(0, dash));
        // An item without a dash is a single page; "3-1", "2-" and the empty item after a trailing
        // comma are all rejected.
        const std::optional<int> last = dash == std::string_view::npos ? first : page_number(item.substr(dash + 1));
        if (!first || !last || *last < *first) return std::nullopt;
        selection.ranges.push_back({*first, *last});
        if (comma == std::string_view::npos) return selection;
        rest.remove_prefix(comma + 1);
    }
}

std::vector<int> selected_pages(const PageSelection& selection, int page_count) {
    std::vector<int> pages;
    if (selection.ranges.empty()) {
        for (int page = 0; page < page_count; ++page) pages.push_back(page);
        return pages;
    }
    for (const PageSelection::Range& range : selection.ranges) {
        // Only last needs checking, since each range keeps first <= last; duplicate pages and the
        // order given are kept.
        if (range.last > page_count)
            throw std::out_of_range("has " + std::to_string(page_count) + (page_count == 1 ? " page" : " pages") +
                                    "; --pages asks for page " + std::to_string(range.last));
        for (int page = range.first; page <= range.last; ++page) pages.push_back(page - 1);
    }
    return pages;
}
