// Files that cannot be loaded: each failure is a host exception naming the
// file and the line, and the model stays as it was.
#include <gtest/gtest.h>

#include "pm_test_support.h"

namespace {

using pm_test::host_path;
using pm_test::load_failure;
using pm_test::saved_text;
using pm_test::Temp_Folder;

// One malformed file. The label names the test instance, content is the file's bytes, and line and
// reason are the expected parts of the error detail.
struct Broken_File {
    const char* label;
    std::string_view content;
    int line;
    const wchar_t* reason;
};

// Makes gtest print only the label instead of the struct's raw bytes.
void PrintTo(const Broken_File& file, std::ostream* out) { *out << file.label; }

const Broken_File broken_files[] = {
    {"UnknownKeyword", "node A\n  strng x = \"v\"\nend\n", 2, L"unknown keyword \"strng\""},
    {"UpperCaseKeyword", "Integer x = 1\n", 1, L"unknown keyword \"Integer\""},
    {"PropertyWithoutName", "# header\n\ntext = \"v\"\n", 3, L"property without a name"},
    {"KeywordAlone", "integer\n", 1, L"property without a name"},
    {"NodeWithoutName", "node A\nnode # comment\nend\nend\n", 2, L"node without a name"},
    {"EmptyQuotedName", "text \"\" = \"v\"\n", 1, L"property with an empty name"},
    {"BackslashInName", "integer a\\b = 1\n", 1, L"name with a backslash: \"a\\b\""},
    {"EscapedBackslashInQuotedName", "node \"a\\\\b\"\nend\n", 1, L"name with a backslash: \"a\\b\""},
    {"QuoteInsideBareName", "integer a\"b = 1\n", 1,
     L"name \"a\"b\" holds a character that needs quotes around the name"},
    {"MissingEquals", "integer copies 2\n", 1, L"\"=\" expected after \"copies\""},
    {"MissingValue", "integer copies =   # none\n", 1, L"property \"copies\" without a value"},
    {"TextWithoutQuotes", "text t = hello\n", 1, L"text \"t\" needs its value in quotes"},
    {"UnterminatedText", "text t = \"abc\ninteger i = 1\n", 1, L"unterminated text"},
    {"UnterminatedAfterEscape", "text t = \"abc\\\n", 1, L"unterminated text"},
    {"UnterminatedQuotedName", "node \"abc\n", 1, L"unterminated text"},
    {"UnknownEscape", "text t = \"a\\qb\"\n", 1, L"unknown escape \"\\q\" in a text"},
    {"CodePointTooLarge", "text t = \"\\u{110000}\"\n", 1,
     L"bad escape \"\\u\" in a text (write \\u{1 to 6 hex digits} up to \\u{10FFFF})"},
    {"CodePointWithoutDigits", "text t = \"\\u{}\"\n", 1,
     L"bad escape \"\\u\" in a text (write \\u{1 to 6 hex digits} up to \\u{10FFFF})"},
    {"CodePointWithoutBraces", "text t = \"\\u41\"\n", 1,
     L"bad escape \"\\u\" in a text (write \\u{1 to 6 hex digits} up to \\u{10FFFF})"},
    {"CodePointNotHex", "text t = \"\\u{4G}\"\n", 1,
     L"bad escape \"\\u\" in a text (write \\u{1 to 6 hex digits} up to \\u{10FFFF})"},
    {"ControlCharacterInText", "text t = \"a\x01z\"\n", 1, L"control character in a text (write it as an escape)"},
    {"IntegerWithLetters", "integer i = 12x\n", 1, L"bad integer \"12x\""},
    {"IntegerWithFraction", "integer i = 1.5\n", 1, L"bad integer \"1.5\""},
    {"IntegerWithPlus", "integer i = +5\n", 1, L"bad integer \"+5\""},
    {"IntegerTooLarge", "integer i = 2147483648\n", 1, L"integer \"2147483648\" out of range"},
    {"IntegerTooSmall", "integer i = -2147483649\n", 1, L"integer \"-2147483649\" out of range"},
    {"RealWithTwoPoints", "real r = 1.2.3\n", 1, L"bad real \"1.2.3\""},
    {"RealWithComma", "real r = 1,5\n", 1, L"bad real \"1,5\""},
    {"RealTooLarge", "real r = 1e999\n", 1, L"real \"1e999\" out of range"},
    {"RealWithoutFractionDigits", "real r = 1.\n", 1, L"bad real \"1.\""},
    {"RealWithoutIntegerDigits", "real r = .5\n", 1, L"bad real \".5\""},
    {"RealWithPlus", "real r = +1.5\n", 1, L"bad real \"+1.5\""},
    {"RealWithEmptyExponent", "real r = 1e\n", 1, L"bad real \"1e\""},
    {"RealInfinitySpelledOut", "real r = infinity\n", 1, L"bad real \"infinity\""},
    {"RealNotANumberInCapitals", "real r = NAN\n", 1, L"bad real \"NAN\""},
    {"RealNotANumberWithPayload", "real r = nan(7)\n", 1, L"bad real \"nan(7)\""},
    {"SurrogateEscape", "text t = \"\\u{D800}\"\n", 1,
     L"bad escape \"\\u{D800}\" in a text (D800 to DFFF are surrogates, not characters)"},
    {"LowSurrogateEscape", "text t = \"a\\u{dfff}\"\n", 1,
     L"bad escape \"\\u{dfff}\" in a text (D800 to DFFF are surrogates, not characters)"},
    {"BooleanYes", "boolean b = yes\n", 1, L"bad boolean \"yes\" (write true or false)"},
    {"BooleanCapitalised", "boolean b = True\n", 1, L"bad boolean \"True\" (write true or false)"},
    {"TwoValues", "integer i = 5 6\n", 1, L"unexpected \"6\" after the value"},
    {"TextFollowedByWord", "text t = \"a\" b\n", 1, L"unexpected \"b\" after the value"},
    {"NodeWithTwoNames", "node a b\nend\n", 1, L"unexpected \"b\" after the node's name"},
    {"EndWithName", "node a\nend a\n", 2, L"unexpected \"a\" after end"},
    {"DuplicateProperty", "node A\n  integer x = 1\n  text x = \"y\"\nend\n", 3,
     L"duplicate name \"x\" (first given on line 2)"},
    {"NodeNamedLikeAProperty", "integer A = 1\nnode A\nend\n", 2, L"duplicate name \"A\" (first given on line 1)"},
    {"DuplicateQuotedName", "integer \"a b\" = 1\ninteger \"a b\" = 2\n", 2,
     L"duplicate name \"a b\" (first given on line 1)"},
    {"EndWithoutNode", "integer a = 1\nend\n", 2, L"end without a node to close"},
    {"OneEndTooMany", "node A\nend\nend\n", 3, L"end without a node to close"},
    {"UnclosedNode", "node A\n  node B\n  end\n", 1, L"node \"A\" has no end"},
    {"InnermostUnclosedNode", "node A\n  node B\n", 2, L"node \"B\" has no end"},
    {"InvalidByte", "text a = \"ok\"\ntext b = \"\xff\"\n", 2, L"bytes that are not UTF-8"},
    {"OverlongSlash", "text a = \"\xC0\xAF\"\n", 1, L"bytes that are not UTF-8"},
    {"EncodedSurrogate", "text a = \"\xED\xA0\x80\"\n", 1, L"bytes that are not UTF-8"},
    {"BeyondUnicode", "text a = \"\xF4\x90\x80\x80\"\n", 1, L"bytes that are not UTF-8"},
    {"CutSequenceAtEnd", "integer a = 1\n\xC3", 2, L"bytes that are not UTF-8"},
    {"WindowsLineEnds", "node A\r\n  bad\r\nend\r\n", 2, L"unknown keyword \"bad\""},
    {"AfterByteOrderMark", "\xEF\xBB\xBFnode\n", 1, L"node without a name"},
};

// A model with contents, and its saved text to show that it did not change.
class LoadRefusals : public ::testing::Test {
protected:
    // Gives the model known contents and records its saved text. Every refusal test compares
    // saved_text afterwards to show the failed load left the model untouched.
    void SetUp() override {
        ASSERT_TRUE(model->set_text(L"\\keep\\descriptor", L"family|model"));
        ASSERT_TRUE(model->set_integer(L"\\keep\\count", 3));
        before = saved_text(*model, folder);
    }

    Temp_Folder folder;
    std::unique_ptr<PM_Property_Model> model = pm_test::new_model();
    std::string before;
};

// Combines the refusal fixture with a parameter, so each broken file starts from the same fresh
// model.
class LoadErrors : public LoadRefusals, public ::testing::WithParamInterface<Broken_File> {};

TEST_P(LoadErrors, NamesTheFileAndTheLineAndChangesNothing) {
    const Broken_File& broken = GetParam();
    const auto file = folder.write("QM305164.DRC", broken.content);
    // load_failure returns the thrown error, or null when the load succeeds.
    const auto error = load_failure(*model, file);
    ASSERT_NE(error, nullptr);
    EXPECT_NE(dynamic_cast<VT_Error*>(error.get()), nullptr);
    // Every load failure shown here uses id 103.
    EXPECT_EQ(error->id(), 103);
    EXPECT_EQ(error->message_module(), nullptr);
    ASSERT_EQ(error->contexts().size(), 1u);
    EXPECT_EQ(error->contexts()[0], VT_String(L"PM_Property_Model::Load"));
    EXPECT_EQ(error->detail().str(),
              host_path(file).str() + L", line " + std::to_wstring(broken.line) + L": " + broken.reason);
    EXPECT_FALSE(error->revision().is_empty());
    EXPECT_EQ(saved_text(*model, folder), before);
}

// Names each instance by its label, for example
// BrokenFiles/LoadErrors.NamesTheFileAndTheLineAndChangesNothing/UnknownKeyword. Labels must
// therefore be unique and valid in test names.
INSTANTIATE_TEST_SUITE_P(BrokenFiles, LoadErrors, ::testing::ValuesIn(broken_files),
                         [](const ::testing::TestParamInfo<Broken_File>& info) { return info.param.label; });

TEST_F(LoadRefusals, AFileThatCannotBeReadIsNamed) {
    // Read failures carry no line number; the system error text follows in parentheses.
    const std::pair<std::filesystem::path, const wchar_t*> unreadable[] = {
        {folder / "missing.DRC", L": cannot be read (No such file or directory)"},
        {folder.path(), L": cannot be read (Is a directory)"},
    };
    for (const auto& [file, reason] : unreadable) {
        SCOPED_TRACE(file.string());
        const auto error = load_failure(*model, file);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->id(), 103);
        EXPECT_EQ(error->detail().str(), host_path(file).str() + reason);
        EXPECT_EQ(saved_text(*model, folder), before);
    }
}

TEST_F(LoadRefusals, NodesNestMoreThanAThousandLevelsDeepAreRefused) {
    // Builds depth lines of "node n" followed by depth lines of "end", so depth 1000 makes a file
    // of 2000 lines.
    const auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += "node n\n";
        for (int i = 0; i < depth; ++i) text += "end\n";
        return text;
    };
    const auto deepest = folder.write("deepest.DRC", nested(1000));
    // Exactly 1000 levels loads. This replaces the model's contents, which is why the contents and
    // baseline are rebuilt below before the failing case.
    EXPECT_EQ(load_failure(*model, deepest), nullptr);

    ASSERT_TRUE(model->set_integer(L"\\keep\\count", 3));
    const std::string kept = saved_text(*model, folder);
    const auto too_deep = folder.write("too_deep.DRC", nested(1001));
    const auto error = load_failure(*model, too_deep);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->detail().str(), host_path(too_deep).str() + L", line 1001: nodes nested deeper than 1000 levels");
    EXPECT_EQ(saved_text(*model, folder), kept);
}

TEST_F(LoadRefusals, OnlyTheKnownFileTypesAreRead) {
    const auto file = folder.write("good.DRC", "integer x = 1\n");
    // Each of these file types is refused before parsing, and the model keeps its contents.
    for (int type : {0, 4, 7, -5}) {
        SCOPED_TRACE(type);
        const auto error = load_failure(*model, file, type);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->detail().str(), host_path(file).str() + L": unknown file type " + std::to_wstring(type));
        EXPECT_EQ(saved_text(*model, folder), before);
    }
}

TEST_F(LoadRefusals, ARootThatCannotNameANodeIsRefused) {
    const auto file = folder.write("good.DRC", "integer x = 1\n");
    // Refused roots: a property, a path below a property, the empty string, a path without a
    // leading backslash, and a path with an empty segment.
    for (const wchar_t* root : {L"\\keep\\count", L"\\keep\\count\\below", L"", L"keep", L"\\keep\\\\x"}) {
        SCOPED_TRACE(VT_narrow(root));
        const auto error = load_failure(*model, file, PM_FILE_MODEL_DESCRIPTION, root);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->detail().str(),
                  host_path(file).str() + L": \"" + root + L"\" names no node to read the file into");
        EXPECT_EQ(saved_text(*model, folder), before);
    }
}

TEST_F(LoadRefusals, ALongFilePathIsShortenedSoTheLineAndReasonStay) {
    auto deep = folder.path();
    // Three 100-character folder names make the path plus the reason longer than
    // VT_Exception::max_detail, which the assertion below checks.
    for (char letter : {'a', 'b', 'c'}) deep /= std::string(100, letter);
    std::filesystem::create_directories(deep);
    const auto file = deep / "QM305164.DRC";
    std::ofstream(file) << "integer ok = 1\nbogus\n";

    const auto error = load_failure(*model, file);
    ASSERT_NE(error, nullptr);
    const std::wstring& detail = error->detail().str();
    const std::wstring what = L", line 2: unknown keyword \"bogus\"";
    const std::wstring path = host_path(file).str();
    ASSERT_GT(path.size() + what.size(), VT_Exception::max_detail);
    EXPECT_EQ(detail.size(), VT_Exception::max_detail);
    // The detail is cut to exactly max_detail characters by dropping the start of the path and
    // marking the cut with U+2026.
    EXPECT_EQ(detail.front(), L'\u2026');
    ASSERT_TRUE(detail.ends_with(what));
    // What sits between the ellipsis and the reason is the tail of the full path, so the file's
    // own name survives the cut.
    EXPECT_TRUE(path.ends_with(detail.substr(1, detail.size() - 1 - what.size())));
}

}  // namespace
