// Paper numbers, store slots and the text form of one paper's settings.
#include <gtest/gtest.h>

#include <cstring>

#include "properties/paper_record.h"
#include "properties/paper_record_store.h"

namespace {

// Nine values in the order the text form writes them: gamma 2, bothway 0, inkdensity -50,
// delaytime 50, feedoffset -70, vacuum 4, adjustmode 3, paperthick 15, gap 4.
constexpr PaperSettingRecord kSample{2, 0, -50, 50, -70, 4, 3, 15, 4};

// Compares the raw bytes of the two records, so two records match only when every one of the nine
// values is equal.
bool same(const PaperSettingRecord& a, const PaperSettingRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(PaperNumbers, MatteBlackPapersAreOneToEightAndPhotoBlackPapersNineToTwenty) {
    struct Case {
        int resolution;
        CartridgeList list;
        std::int32_t index;
        std::optional<int> number;
        std::optional<std::size_t> slot;
    };
    // Worked cases: photo-black index 11 is paper 9 + 11 = 20, which is slot 19 at 360 dpi and 20
    // + 19 = 39 at 720 dpi. Matte-black index 8, photo-black index 12 and index -1 have neither a
    // number nor a slot. 600 dpi still gives a paper number but no slot.
    const Case cases[] = {
        {360, CartridgeList::MatteBlack, 0, 1, 0},    {360, CartridgeList::MatteBlack, 7, 8, 7},
        {360, CartridgeList::PhotoBlack, 0, 9, 8},    {360, CartridgeList::PhotoBlack, 11, 20, 19},
        {720, CartridgeList::MatteBlack, 0, 1, 20},   {720, CartridgeList::PhotoBlack, 11, 20, 39},
        {720, CartridgeList::MatteBlack, 8, {}, {}},  {360, CartridgeList::PhotoBlack, 12, {}, {}},
        {360, CartridgeList::MatteBlack, -1, {}, {}}, {600, CartridgeList::MatteBlack, 0, 1, {}},
    };
    for (const Case& c : cases) {
        // Labels any failure with its case, since one loop runs every case.
        SCOPED_TRACE(testing::Message() << c.resolution << " dpi, list " << static_cast<int>(c.list) << ", index "
                                        << c.index);
        EXPECT_EQ(paper_number(c.list, c.index), c.number);
        EXPECT_EQ(record_slot(c.resolution, c.list, c.index), c.slot);
    }
}

// At 360 dpi the row is the paper number minus one, so paper 20 is row 19. The 720 dpi block
// starts at row 32, so paper 17 is 32 + 16 = 48. 600 dpi reads from the first block, as 360 dpi
// does.
TEST(PaperNumbers, FactoryRowsAreThePaperNumberMinusOneInTheBlockOfTheResolution) {
    EXPECT_EQ(defaults_row(360, 1), 0u);
    EXPECT_EQ(defaults_row(360, 20), 19u);
    EXPECT_EQ(defaults_row(720, 1), 32u);
    EXPECT_EQ(defaults_row(720, 17), 48u);
    EXPECT_EQ(defaults_row(600, 17), 16u);
}

TEST(PaperRecordText, NineElementsWithoutSeparatorsGammaFirst) {
    EXPECT_EQ(format_paper_record(kSample),
              "<gamma>2</gamma><bothway>0</bothway><inkdensity>-50</inkdensity><delaytime>50</delaytime>"
              "<feedoffset>-70</feedoffset><vacuum>4</vacuum><adjustmode>3</adjustmode>"
              "<paperthick>15</paperthick><gap>4</gap>");
    PaperSettingRecord read{};
    // A round trip: reading the written text back into a zeroed record must restore every value of
    // the sample.
    EXPECT_TRUE(parse_paper_record(format_paper_record(kSample), read));
    EXPECT_TRUE(same(read, kSample));
}

// A content is read like a leading decimal number. Whitespace is skipped and one sign is taken.
// Reading stops at the first non-digit. Empty or non-numeric text gives 0. Values beyond the
// 32-bit range are held at its limits. Parsing still succeeds in every one of these cases.
TEST(PaperRecordText, ContentsReadAsTheirLeadingDecimalNumber) {
    struct Case {
        const char* content;
        std::int32_t value;
    };
    const Case cases[] = {
        {"12", 12},        {"", 0},           {"abc", 0},           {"  \t\n 7xy", 7},
        {"-35", -35},      {"+8", 8},         {"- 5", 0},           {"007", 7},
        {"4 5", 4},        {"99", 99},        {"2147483647", 2147483647},
        {"99999999999", 2147483647},          {"-99999999999", -2147483647 - 1},
    };
    for (const Case& c : cases) {
        // Starting from the sample, where inkdensity is -50, shows that each content overwrites
        // the value, even when it reads as 0.
        PaperSettingRecord read = kSample;
        const std::string text = "<gamma>1</gamma><bothway>1</bothway><inkdensity>" + std::string(c.content) +
                                 "</inkdensity><delaytime>0</delaytime><feedoffset>0</feedoffset>"
                                 "<vacuum>0</vacuum><adjustmode>0</adjustmode><paperthick>1</paperthick><gap>0</gap>";
        EXPECT_TRUE(parse_paper_record(text, read)) << c.content;
        EXPECT_EQ(read.color_density, c.value) << '"' << c.content << '"';
    }
}

TEST(PaperRecordText, ReadingStopsAtTheFirstMissingElementKeepingWhatWasRead) {
    // Line breaks, indentation and order do not matter; "<adjustmode>" is missing.
    const std::string text =
        "\n      <bothway>0</bothway> <gamma>2</gamma>\n<inkdensity>9</inkdensity><delaytime>3</delaytime>"
        "<feedoffset>-4</feedoffset><vacuum>1</vacuum><paperthick>7</paperthick><gap>2</gap>\n    ";
    // Elements are taken in a fixed order up to the missing adjustmode. Gamma through vacuum are
    // read, but paperthick and gap keep 5 and 4, although the text holds 7 and 2.
    PaperSettingRecord read{1, 1, 0, 0, 0, 0, 3, 5, 4};
    EXPECT_FALSE(parse_paper_record(text, read));
    EXPECT_TRUE(same(read, PaperSettingRecord{2, 0, 9, 3, -4, 1, 3, 5, 4}));

    PaperSettingRecord untouched = kSample;
    // Element names are matched case by case, so "<Gamma>" leaves gamma, the first element,
    // missing and changes nothing.
    EXPECT_FALSE(parse_paper_record("<Gamma>1</Gamma>", untouched));
    EXPECT_TRUE(same(untouched, kSample));
}

// Slot 39 is the last of the 40 slots, and a new store reads it as empty. Texts are kept byte for
// byte, whitespace included. A text of exactly kSlotCapacity characters fits, while one character
// more is refused and leaves the slot's earlier text in place.
TEST(PaperRecordStore, SlotsKeepTextsAsGivenUpToTheirCapacity) {
    PaperRecordStore store;
    EXPECT_EQ(store.slot(39), "");
    EXPECT_TRUE(store.keep(3, "\n      <gamma>1</gamma>\n    "));
    EXPECT_EQ(store.slot(3), "\n      <gamma>1</gamma>\n    ");
    EXPECT_TRUE(store.keep(4, std::string(PaperRecordStore::kSlotCapacity, 'x')));
    EXPECT_FALSE(store.keep(3, std::string(PaperRecordStore::kSlotCapacity + 1, 'x')));
    EXPECT_EQ(store.slot(3), "\n      <gamma>1</gamma>\n    ");
}

}  // namespace
