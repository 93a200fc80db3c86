// Property sizes in bytes and raw copies of stored values.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <cwchar>
#include <vector>

#include "pm_test_support.h"

namespace {

// SetUp stores one property of each type under node m. It adds an empty text and both boolean
// values, for the size and copy tests.
class PropertyBytes : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(model->set_text(L"\\m\\text", L"Ci\u00e1n"));
        ASSERT_TRUE(model->set_text(L"\\m\\empty", L""));
        ASSERT_TRUE(model->set_integer(L"\\m\\integer", -12));
        ASSERT_TRUE(model->set_boolean(L"\\m\\yes", true));
        ASSERT_TRUE(model->set_boolean(L"\\m\\no", false));
        ASSERT_TRUE(model->set_real(L"\\m\\real", 1.5));
    }

    std::unique_ptr<PM_Property_Model> model = pm_test::new_model();
};

TEST_F(PropertyBytes, SizeDependsOnTheType) {
    // A text's size is its character count times sizeof(wchar_t), with no terminator: "Cián" has 4
    // characters. A boolean takes 1 byte, an integer 4 and a real 8. A node, a missing name and a
    // path through a property all give -1.
    const std::pair<const wchar_t*, long> cases[] = {
        {L"\\m\\text", 4 * static_cast<long>(sizeof(wchar_t))},
        {L"\\m\\empty", 0},
        {L"\\m\\integer", 4},
        {L"\\m\\yes", 1},
        {L"\\m\\real", 8},
        {L"\\m", -1},
        {L"\\m\\missing", -1},
        {L"\\m\\text\\below", -1},
    };
    for (const auto& [path, size] : cases) {
        SCOPED_TRACE(VT_narrow(path));
        EXPECT_EQ(model->get_property_size(path), size);
    }
}

TEST_F(PropertyBytes, ValuesAreCopiedInTheirStoredForm) {
    std::array<wchar_t, 4> text{};
    // The four-character array has no room for a terminator, so the copy must hold exactly the
    // characters.
    ASSERT_TRUE(model->get_property(L"\\m\\text", text.data(), sizeof text));
    EXPECT_EQ(std::wstring(text.data(), text.size()), L"Ci\u00e1n");

    std::int32_t integer = 0;
    ASSERT_TRUE(model->get_property(L"\\m\\integer", &integer, sizeof integer));
    EXPECT_EQ(integer, -12);

    // Both start at 7, so the checks show that the copy wrote 1 and 0 rather than leaving the
    // bytes untouched.
    unsigned char yes = 7;
    unsigned char no = 7;
    ASSERT_TRUE(model->get_property(L"\\m\\yes", &yes, 1));
    ASSERT_TRUE(model->get_property(L"\\m\\no", &no, 1));
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 0);

    double real = 0;
    ASSERT_TRUE(model->get_property(L"\\m\\real", &real, sizeof real));
    EXPECT_EQ(real, 1.5);
}

TEST_F(PropertyBytes, AShortBufferGetsOnlyWhatFits) {
    std::array<unsigned char, 16> buffer;
    buffer.fill(0xAA);
    // Where wchar_t is four bytes, 6 bytes hold 'C' and the first half of 'i'. The copy stops
    // mid-character and writes nothing past the size it is given.
    ASSERT_TRUE(model->get_property(L"\\m\\text", buffer.data(), 6));
    const wchar_t expected[] = L"Ci";
    EXPECT_EQ(std::memcmp(buffer.data(), expected, 6), 0);
    for (std::size_t i = 6; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], 0xAA) << "byte " << i;

    buffer.fill(0xAA);
    // A size of zero or below still answers true but copies nothing, so every byte keeps its 0xAA
    // fill.
    ASSERT_TRUE(model->get_property(L"\\m\\real", buffer.data(), 0));
    ASSERT_TRUE(model->get_property(L"\\m\\real", buffer.data(), -4));
    for (unsigned char byte : buffer) EXPECT_EQ(byte, 0xAA);
}

TEST_F(PropertyBytes, AMissingPropertyOrANullBufferGivesNothing) {
    std::int32_t value = 5;
    EXPECT_FALSE(model->get_property(L"\\m\\missing", &value, sizeof value));
    // A node is not a property, so reading it fails like a missing name, and value keeps its 5.
    EXPECT_FALSE(model->get_property(L"\\m", &value, sizeof value));
    EXPECT_FALSE(model->get_property(L"\\m\\integer", nullptr, 4));
    EXPECT_EQ(value, 5);
    // With nothing to copy, a null buffer is accepted for an empty text.
    EXPECT_TRUE(model->get_property(L"\\m\\empty", nullptr, 0));
}

// The driver sizes its buffer as half the byte count plus one wide
// characters, zero-filled, and reads the full byte count into it.
TEST_F(PropertyBytes, TheDriversBufferSizingHoldsTheTextAndItsTerminator) {
    // With 4-byte wchar_t, "x" gives a size of 4 and a buffer of 3 wide characters. Reading 4
    // bytes fills one character and leaves zeros after it. With 2-byte wchar_t, size/2+1 is
    // exactly the characters plus one terminator. The empty text gives a size of 0 and a single
    // zero.
    for (const wchar_t* text : {L"", L"x", L"VARNO Large Format|VARNO QM305164"}) {
        SCOPED_TRACE(VT_narrow(text));
        ASSERT_TRUE(model->set_text(L"\\m\\descriptor", text));
        const long size = model->get_property_size(L"\\m\\descriptor");
        std::vector<wchar_t> buffer(static_cast<std::size_t>(size / 2 + 1), L'\0');
        ASSERT_TRUE(model->get_property(L"\\m\\descriptor", buffer.data(), size));
        EXPECT_STREQ(buffer.data(), text);
    }
}

}  // namespace
