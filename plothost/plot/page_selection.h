// The pages of a PDF drawing that `plothost plot --pages` asks for: page
// numbers from 1 and ranges, separated by commas ("1-3,5"), in the order
// given.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct PageSelection {
    struct Range {
        int first, last;  // page numbers from 1, first <= last
    };
    std::vector<Range> ranges;  // empty: every page
};

// The selection `text` stands for; nullopt when it is not a list of page
// numbers and ranges.
std::optional<PageSelection> parse_page_selection(const std::string& text);

// The page indices (from 0) the selection picks from a document of
// `page_count` pages; every page when it is empty. Throws
// std::out_of_range, saying which page, when a page is not in the document.
std::vector<int> selected_pages(const PageSelection& selection, int page_count);
