#include "properties/definitions_file.h"

#include <vector>

#include "afxwin.h"
#include "frame/path_parts.h"
#include "properties/definitions_text.h"
#include "properties/error_box.h"
#include "properties/file_access.h"
#include "properties/settings_state.h"
#include "resources/module_texts.h"

std::wstring DriverFolder;
std::wstring DefinitionsFilePath;

namespace {

// Room for the module's full path, terminator included.
constexpr DWORD kModulePathLength = 4096;

PaperSettingRecord factory_record(int resolution, int number) {
    return PaperSettingDefaults.at(defaults_row(resolution, number));
}

// A slot's values over the factory values of its paper: a slot that was
// never filled still gives a valid record.
PaperSettingRecord stored_record(int resolution, int number) {
    PaperSettingRecord record = factory_record(resolution, number);
    parse_paper_record(paper_record_store().slot(*paper_slot(resolution, number)), record);
    return record;
}

}  // namespace

std::wstring own_module_path() {
    std::vector<wchar_t> path(kModulePathLength, L'\0');
    GetModuleFileNameW(AfxGetInstanceHandle(), path.data(), kModulePathLength);
    return path.data();
}

void locate_definitions(const std::wstring& module_path) {
    DriverFolder = split_path(VT_String(module_path)).folder.str();
    DefinitionsFilePath = join_path({DriverFolder.c_str(), kDefinitionsFileName}).str();
}

void read_definitions(HWND owner) {
    // One byte beyond the reader's limit tells a text that is too long.
    std::optional<std::string> text = read_file_start(DefinitionsFilePath, kDefinitionsTextCapacity + 1);
    if (text && !validate_definitions(*text)) {
        show_custom_properties_error(owner, kModuleTexts.definition_file_incorrect);
        text.reset();
    }
    if (!text) text = write_default_definitions();
    fill_store(*text, paper_record_store());
}

void load_definitions(HWND owner) {
    locate_definitions(own_module_path());
    read_definitions(owner);
}

bool write_definitions_file() { return write_file(DefinitionsFilePath, compose_definitions(stored_record)); }

std::string write_default_definitions() {
    std::string text = compose_definitions(factory_record);
    write_file(DefinitionsFilePath, text);
    return text;
}
