// Reading hand-written files: everything the format allows, the documented
// examples, and a model description read the way the driver reads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "pm/compound_string.h"
#include "pm_test_support.h"

namespace {

using pm_test::host_path;
using pm_test::read_bytes;
using pm_test::Temp_Folder;

// Each test writes its own file into a fresh temporary folder and loads it into a fresh model.
class FormatReading : public ::testing::Test {
protected:
    // Every load uses the name hand.DRC, the model description file type, and the root "\\".
    void load(std::string_view content) {
        model->Load(host_path(folder.write("hand.DRC", content)), PM_FILE_MODEL_DESCRIPTION, L"\\");
    }
    // The value starts as "<missing>", so a lookup that leaves it untouched shows up plainly in a
    // failed expectation.
    VT_String text(const wchar_t* path) const {
        VT_String value(L"<missing>");
        model->get_text(path, value);
        return value;
    }

    Temp_Folder folder;
    std::unique_ptr<PM_Property_Model> model = pm_test::new_model();
};

TEST_F(FormatReading, AcceptsEverythingTheFormatAllows) {
    load("\xEF\xBB\xBF# byte order mark, then a comment\r\n"
         "\r\n"
         "node Printer   # trailing comment\r\n"
         "\ttext  title=\"A # inside \\\"quotes\\\"\\tand\\\\escapes \\u{e9}\\u{1D11E}\"\r\n"
         "text \"paper size\" = \"ISO A0\"\n"
         "    integer   copies   =   -3\n"
         "boolean on = true#comment right after the value\n"
         "real half = -0.25\n"
         "real whole = 2\n"
         "real big = 6.02e23\n"
         "real endless = -inf\n"
         "real tiny = 1.5E-3\n"
         "real huge = 1e+300\n"
         "real unknown = -nan\n"
         "  node Ci\xC3\xA1n\n"
         "  text Ci\xC3\xA1n = \"Ci\xC3\xA1n\"\n"
         "  end\n"
         "  node empty\n"
         "  end\n"
         "end\n"
         "text copies = \"the same name in another node\"");
    EXPECT_EQ(text(L"\\Printer\\title"), VT_String(L"A # inside \"quotes\"\tand\\escapes \u00e9\U0001D11E"));
    EXPECT_EQ(text(L"\\Printer\\paper size"), VT_String(L"ISO A0"));
    EXPECT_EQ(text(L"\\Printer\\Ci\u00e1n\\Ci\u00e1n"), VT_String(L"Ci\u00e1n"));
    // "\\copies" at the root is distinct from "\\Printer\\copies", so one name may appear in
    // different nodes.
    EXPECT_EQ(text(L"\\copies"), VT_String(L"the same name in another node"));
    std::int32_t copies = 0;
    bool on = false;
    ASSERT_TRUE(model->get_integer(L"\\Printer\\copies", copies));
    ASSERT_TRUE(model->get_boolean(L"\\Printer\\on", on));
    EXPECT_EQ(copies, -3);
    EXPECT_TRUE(on);
    const std::pair<const wchar_t*, double> reals[] = {{L"\\Printer\\half", -0.25},
                                                       {L"\\Printer\\whole", 2.0},
                                                       {L"\\Printer\\big", 6.02e23},
                                                       {L"\\Printer\\endless", -INFINITY},
                                                       {L"\\Printer\\tiny", 1.5e-3},
                                                       {L"\\Printer\\huge", 1e300}};
    for (const auto& [path, expected] : reals) {
        double value = 0;
        EXPECT_TRUE(model->get_real(path, value)) << VT_narrow(path);
        EXPECT_EQ(value, expected) << VT_narrow(path);
    }
    // NaN is checked with isnan because NaN never compares equal, even to itself.
    double unknown = 0;
    ASSERT_TRUE(model->get_real(L"\\Printer\\unknown", unknown));
    EXPECT_TRUE(std::isnan(unknown));
    // The empty node exists, so the iterator is not null, but it has no children and starts at the
    // end.
    std::unique_ptr<PM_Node_Iterator> empty(model->create_iterator(L"\\Printer\\empty", PM_ITERATE_CHILDREN));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->at_end());
}

TEST_F(FormatReading, AFileOfCommentsAndBlankLinesIsAnEmptyModel) {
    // Setting "\\old" first shows that loading replaces the model's earlier contents: afterwards
    // the root has no children.
    ASSERT_TRUE(model->set_integer(L"\\old", 1));
    load("# nothing here\n\n   \t\n# at all");
    std::unique_ptr<PM_Node_Iterator> root(model->create_iterator(L"\\", PM_ITERATE_CHILDREN));
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->at_end());
}

// The code blocks of the format description marked "pm".
std::vector<std::string> documented_examples() {
    const std::filesystem::path format = PM_FORMAT_DESCRIPTION;
    const std::string text = read_bytes(format);
    const std::string_view open = "```pm\n";
    std::vector<std::string> examples;
    // Each block's text runs from just after "```pm\n" up to the next "```".
    for (std::size_t start = text.find(open); start != std::string::npos; start = text.find(open, start)) {
        start += open.size();
        const std::size_t end = text.find("```", start);
        // A block without a closing fence is dropped and ends the search.
        if (end == std::string::npos) break;
        examples.push_back(text.substr(start, end - start));
    }
    return examples;
}

TEST_F(FormatReading, TheDocumentedExamplesLoad) {
    const auto examples = documented_examples();
    // Requiring at least three examples keeps the test from passing when extraction finds nothing.
    ASSERT_GE(examples.size(), 3u);
    for (const std::string& example : examples) {
        SCOPED_TRACE(example);
        try {
            load(example);
        } catch (VT_Exception* thrown) {
            ADD_FAILURE() << VT_narrow(thrown->detail().view());
            delete thrown;
        }
    }
}

// The driver's steps: load with file type 5 into the root, take the first
// child of "\DPIA_directory" as the model node, read "descriptor" and "info"
// into buffers of half their byte count plus one wide characters, and split
// them into family and model parts.
TEST_F(FormatReading, TheDocumentedModelDescriptionReadsTheWayTheDriverReadsIt) {
    const auto examples = documented_examples();
    const auto description = std::find_if(examples.begin(), examples.end(), [](const std::string& e) {
        return e.find("node DPIA_directory") != std::string::npos;
    });
    ASSERT_NE(description, examples.end());
    load(*description);

    std::unique_ptr<PM_Node_Iterator> it(model->create_iterator(L"\\DPIA_directory", 1));
    ASSERT_NE(it, nullptr);
    ASSERT_TRUE(it->first());
    ASSERT_NE(it->node_type(), 3);
    const VT_String node = it->name();
    EXPECT_EQ(node, VT_String(L"VARNO_QM305164"));

    std::vector<std::pair<std::wstring, std::wstring>> parts;
    for (const wchar_t* format : {L"\\DPIA_directory\\%s\\descriptor", L"\\DPIA_directory\\%s\\info"}) {
        VT_String path;
        path.Format(format, node.c_str());
        // The size is in bytes. The buffer holds size / 2 + 1 wide characters; for example, 40
        // bytes gives 21.
        const long size = model->get_property_size(path);
        ASSERT_GT(size, 0) << VT_narrow(path.view());
        std::vector<wchar_t> buffer(static_cast<std::size_t>(size / 2 + 1), L'\0');
        ASSERT_TRUE(model->get_property(path, buffer.data(), size));
        VT_String first;
        VT_String second;
        // Each property must hold a '|'; a value without one fails here.
        ASSERT_TRUE(extract_compound_str_ex(buffer.data(), first, second));
        parts.emplace_back(first.str(), second.str());
    }
    EXPECT_EQ(parts, (std::vector<std::pair<std::wstring, std::wstring>>{
                         {L"VARNO Large Format", L"VARNO QM305164"},
                         {L"VARNO large-format colour ink-jet printers", L"QM305164, 24 in, matte black"}}));
}

}  // namespace
