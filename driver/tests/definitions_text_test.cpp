// The text of the advanced definitions file: what the reader accepts, what
// it refuses, and which occurrence of an element it takes.
#include <gtest/gtest.h>

#include "properties/definitions_text.h"
#include "properties/element_search.h"

namespace {

// Records that differ per paper and resolution, so that a wrong element shows.
PaperSettingRecord distinct_record(int resolution, int number) {
    // Nine fields, mostly taken from the paper number, with the third also taken from the
    // resolution, so that records differ across papers and sections. For example, resolution 720
    // and paper 7 give {1, 1, 79, 7, -7, 2, 3, 7, 2}.
    return {number % 3, number % 2, resolution / 10 + number, number, -number, number % 5, number % 4, number, 2};
}

std::string distinct_text() { return compose_definitions(distinct_record); }

// Replaces only the first occurrence. A missing `from` is reported as a test failure and the text
// is returned unchanged.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The text with the first `from` after the first `anchor` replaced.
std::string replaced_after(const std::string& text, const std::string& anchor, const std::string& from,
                           const std::string& to) {
    const std::size_t at = text.find(anchor);
    // Text before the anchor is kept as it is. This lets a case change, for example, only the
    // <paper13> inside the 720 dpi section.
    return text.substr(0, at) + replaced(text.substr(at), from, to);
}

std::string without(std::string text, char removed) {
    std::erase(text, removed);
    return text;
}

// Pads the content of the first element opened by `open_tag` with blanks
// after that tag, to `size` characters.
std::string with_content_size(const std::string& text, const std::string& open_tag, const std::string& close_tag,
                              std::size_t size) {
    const auto content = find_element(text, open_tag, close_tag);
    EXPECT_TRUE(content && content->size() <= size);
    std::string padded = text;
    // The blanks go straight after the first occurrence of open_tag, the same element that
    // find_element measured. For example, content of length 10 padded to size 12 gains two blanks.
    padded.insert(text.find(open_tag) + open_tag.size(), size - content->size(), ' ');
    return padded;
}

TEST(FindElement, TheFirstOpenTagAndTheFirstCloseTagAfterIt) {
    EXPECT_EQ(find_element("a<x>1</x><x>2</x>", "<x>", "</x>"), "1");
    EXPECT_EQ(find_element("<x></x>", "<x>", "</x>"), "");
    // The close tag must follow the first open tag; a later open tag is not tried.
    EXPECT_EQ(find_element("</x><x>1", "<x>", "</x>"), std::nullopt);
    EXPECT_EQ(find_element("no tags", "<x>", "</x>"), std::nullopt);
    // Tags are matched case-sensitively.
    EXPECT_EQ(find_element("<X>1</X>", "<x>", "</x>"), std::nullopt);
}

TEST(DefinitionsText, WrittenTextIsValidAndGivesEachPaperItsOwnElement) {
    const std::string text = distinct_text();
    ASSERT_TRUE(validate_definitions(text));
    for (const int resolution : {360, 720}) {
        for (int number = 1; number <= 20; ++number) {
            const auto content = extract_paper_element(text, number, resolution);
            ASSERT_TRUE(content);
            // Each paper's content is a newline, six spaces, the record's line, a newline and four
            // spaces, as compose_definitions lays it out.
            EXPECT_EQ(*content, "\n      " + format_paper_record(distinct_record(resolution, number)) + "\n    ");
        }
    }
}

TEST(DefinitionsText, LayoutAndTextBetweenElementsDoNotMatter) {
    // Removes every newline and every blank, leaving the whole text on a single line.
    const std::string one_line = without(without(distinct_text(), '\n'), ' ');
    EXPECT_EQ(one_line.find('\n'), std::string::npos);
    const std::string with_notes =
        replaced(replaced(distinct_text(), "<paper03>", "a note <paper03> another"), "</dpi360>", "</dpi360>\r\n;;");
    const std::string reordered = replaced(distinct_text(), "<gamma>1</gamma><bothway>1</bothway>",
                                           "<bothway>1</bothway> x <gamma>1</gamma>");
    for (const std::string& text : {one_line, with_notes, reordered}) {
        EXPECT_TRUE(validate_definitions(text));
        const auto content = extract_paper_element(text, 7, 720);
        ASSERT_TRUE(content);
        PaperSettingRecord read{};
        EXPECT_TRUE(parse_paper_record(*content, read));
        EXPECT_EQ(format_paper_record(read), format_paper_record(distinct_record(720, 7)));
    }
}

// A second paper05 element is put before the 360 dpi one. The reader takes the first, inserted
// element.
TEST(DefinitionsText, TheFirstOfTwoElementsOfOnePaperIsUsed) {
    const std::string first = "<paper05><gamma>2</gamma><bothway>0</bothway><inkdensity>-9</inkdensity>"
                              "<delaytime>1</delaytime><feedoffset>2</feedoffset><vacuum>3</vacuum>"
                              "<adjustmode>1</adjustmode><paperthick>4</paperthick><gap>3</gap></paper05>";
    const std::string text = replaced(distinct_text(), "<paper05>", first + "\n    <paper05>");
    EXPECT_TRUE(validate_definitions(text));
    EXPECT_EQ(extract_paper_element(text, 5, 360), find_element(first, "<paper05>", "</paper05>"));
    // The 720 dpi section keeps its own.
    EXPECT_EQ(extract_paper_element(text, 5, 720), extract_paper_element(distinct_text(), 5, 720));
}

// Validation checks tags and nesting only. Empty values, words and units inside value elements
// still pass.
TEST(DefinitionsText, ValueContentsAreNotChecked) {
    const std::string odd = replaced(replaced(replaced(distinct_text(), "<gap>2</gap>", "<gap></gap>"),
                                              "<paperthick>3</paperthick>", "<paperthick>thick</paperthick>"),
                                     "<delaytime>4</delaytime>", "<delaytime>  12 mm</delaytime>");
    EXPECT_TRUE(validate_definitions(odd));
}

TEST(DefinitionsText, IncompleteOrMiscapitalisedTextsAreRefused) {
    const std::string text = distinct_text();
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"no </varno>", replaced(text, "</varno>", "")},
        {"no <varno>", replaced(text, "<varno>", "")},
        {"capital section tag", replaced(text, "<dpi360>", "<DPI360>")},
        {"no </dpi720>", replaced(text, "</dpi720>", "")},
        {"no paper 13 at 720 dpi", replaced_after(text, "<dpi720>", "<paper13>", "")},
        {"paper 20 at 360 dpi after its section", replaced(replaced(text, "    <paper20>", ""), "  </dpi360>",
                                                           "  </dpi360><paper20>")},
        {"a value element missing at 720 dpi", replaced_after(text, "<dpi720>", "<gap>2</gap>", "")},
        {"a value element missing", replaced(text, "<vacuum>3</vacuum>", "")},
        {"a value element unclosed", replaced(text, "</adjustmode>", "</adjust>")},
        {"a capital value tag", replaced(text, "<gamma>", "<Gamma>")},
        {"empty", ""},
    };
    for (const Case& c : cases) EXPECT_FALSE(validate_definitions(c.text)) << c.what;
}

TEST(DefinitionsText, TextsBeyondTheReadersLimitsAreRefused) {
    const std::string text = distinct_text();
    struct Case {
        const char* what;
        std::string open;
        std::string close;
        std::size_t limit;
    };
    const Case cases[] = {
        {"resolution section", "<dpi720>", "</dpi720>", kSectionContentCapacity},
        {"paper element", "<paper11>", "</paper11>", kPaperContentCapacity},
        {"value element", "<feedoffset>", "</feedoffset>", kValueContentCapacity},
    };
    for (const Case& c : cases) {
        // Content exactly at each limit is accepted, and one more character is refused.
        EXPECT_TRUE(validate_definitions(with_content_size(text, c.open, c.close, c.limit))) << c.what;
        EXPECT_FALSE(validate_definitions(with_content_size(text, c.open, c.close, c.limit + 1))) << c.what;
    }
    const std::string longest = text + std::string(kDefinitionsTextCapacity - text.size(), ' ');
    EXPECT_TRUE(validate_definitions(longest));
    EXPECT_FALSE(validate_definitions(longest + " "));
    // Fixes the value of the reader's whole-text limit.
    EXPECT_EQ(kDefinitionsTextCapacity, 34815u);
}

}  // namespace
