/*
 * Builds, checks and takes apart the definitions text: a root element holding one section per
 * stored resolution, and each section holding one element per paper number. The writer and the
 * readers build tag names through the same helpers, so composed text is found again by the
 * searches. Each read step goes through find_element and rejects content longer than its capacity,
 * so extract_paper_element, validate_definitions and fill_store apply the same limits.
 */
#include "properties/definitions_text.h"

#include <cstdio>

#include "properties/element_search.h"

namespace {

constexpr std::string_view kRootOpen = "<varno>";
constexpr std::string_view kRootClose = "</varno>";

struct Tags {
    std::string open;
    std::string close;
};

// An element's tags from the printf format of its name (snprintf, not
// std::to_string: see format_paper_record).
Tags tags_of(const char* format, int number) {
    // snprintf cuts a name too long for the 16 bytes to fit, rather than writing past the buffer.
    char name[16];
    std::snprintf(name, sizeof name, format, number);
    return {std::string("<") + name + ">", std::string("</") + name + ">"};
}

Tags section_tags(int resolution) { return tags_of("dpi%d", resolution); }

// Paper numbers are written with two digits: "<paper05>", "<paper12>".
Tags paper_tags(int number) { return tags_of("paper%02d", number); }

// An element is rejected when it is missing or its content is longer than capacity; empty content
// passes.
std::optional<std::string_view> bounded_element(std::string_view text, std::string_view open, std::string_view close,
                                                std::size_t capacity) {
    const auto content = find_element(text, open, close);
    if (!content || content->size() > capacity) return std::nullopt;
    return content;
}

std::optional<std::string_view> section_content(std::string_view text, int resolution) {
    const Tags section = section_tags(resolution);
    return bounded_element(text, section.open, section.close, kSectionContentCapacity);
}

std::optional<std::string_view> paper_content(std::string_view section, int number) {
    const Tags paper = paper_tags(number);
    return bounded_element(section, paper.open, paper.close, kPaperContentCapacity);
}

// Every check is made, also after one has failed.
bool section_is_valid(std::string_view text, int resolution) {
    // A missing section makes every paper lookup empty, but the loop still runs to its end.
    const auto section = section_content(text, resolution);
    bool valid = section.has_value();
    for (int number = 1; number <= kPaperNumberCount; ++number) {
        const auto paper = section ? paper_content(*section, number) : std::nullopt;
        valid &= paper.has_value();
        // Value elements are searched only inside their paper's content; the && stops before
        // *paper is read when the paper is missing.
        for (const ValueElementTags& value : kValueElementTags)
            valid &= paper && bounded_element(*paper, value.open, value.close, kValueContentCapacity);
    }
    return valid;
}

}  // namespace

// The paper is searched only within its section's content, so a paper of another resolution never
// matches.
std::optional<std::string_view> extract_paper_element(std::string_view text, int number, int resolution) {
    const auto section = section_content(text, resolution);
    if (!section) return std::nullopt;
    return paper_content(*section, number);
}

bool validate_definitions(std::string_view text) {
    // The size limit does not stop the searches below; they still run over the whole text.
    bool valid = text.size() <= kDefinitionsTextCapacity;
    valid &= find_element(text, kRootOpen, kRootClose).has_value();
    for (const int resolution : kStoredResolutions) valid &= section_is_valid(text, resolution);
    return valid;
}

std::string compose_definitions(const RecordSource& record_of) {
    // For one resolution and one paper the lines are: the root open tag, "  <dpiN>", "
    // <paper01>", the value line, "    </paper01>", "  </dpiN>", the root close tag.
    std::string text = std::string(kRootOpen) + "\n";
    for (const int resolution : kStoredResolutions) {
        const Tags section = section_tags(resolution);
        text += "  " + section.open + "\n";
        for (int number = 1; number <= kPaperNumberCount; ++number) {
            const Tags paper = paper_tags(number);
            text += "    " + paper.open + "\n";
            text += "      " + format_paper_record(record_of(resolution, number)) + "\n";
            text += "    " + paper.close + "\n";
        }
        text += "  " + section.close + "\n";
    }
    text += std::string(kRootClose) + "\n";
    return text;
}

// A paper that is missing or too long leaves its slot untouched. paper_slot's result is
// dereferenced without a check, so every stored resolution and number needs a slot.
void fill_store(std::string_view text, PaperRecordStore& store) {
    for (const int resolution : kStoredResolutions) {
        for (int number = 1; number <= kPaperNumberCount; ++number) {
            if (const auto content = extract_paper_element(text, number, resolution))
                store.keep(*paper_slot(resolution, number), *content);
        }
    }
}
