// The text of the advanced definitions file: how it is composed, checked and
// taken apart. The writer produces one layout; the reader finds elements by
// plain text search, so line breaks, indentation, order and text between the
// elements do not matter.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "description/tables.h"
#include "properties/paper_record_store.h"

inline constexpr wchar_t kDefinitionsFileName[] = L"varno305164.px_";

// What the reader takes at most; a text beyond any of these is an incorrect file.
inline constexpr std::size_t kDefinitionsTextCapacity = 34815;  // bytes of the whole text
inline constexpr std::size_t kSectionContentCapacity = 8191;    // a resolution section's content
inline constexpr std::size_t kPaperContentCapacity = 1023;      // a paper element's content
inline constexpr std::size_t kValueContentCapacity = 99;        // a value element's content

// The content of the element of a paper number (1..20) in the section of a
// resolution (360 or 720); nothing when it cannot be found or exceeds the
// reader's limits.
std::optional<std::string_view> extract_paper_element(std::string_view text, int number, int resolution);

// Whether the text holds "<varno>" with "</varno>" and, in each resolution
// section, the elements of all twenty papers with all nine value elements
// each, within the reader's limits. Value contents are not checked.
bool validate_definitions(std::string_view text);

// The file's text in the writer's layout, 126 lines ended by a line feed;
// the value line of each paper at each resolution formatted from `record_of`.
using RecordSource = std::function<PaperSettingRecord(int resolution, int number)>;
std::string compose_definitions(const RecordSource& record_of);

// Copies the content of every paper element of a valid text into its store slot.
void fill_store(std::string_view text, PaperRecordStore& store);
