// The standard open and save file dialogs on the UI backends.

#include <filesystem>
#include <string>

#include "commdlg.h"
#include "ui_script.h"
#include "ui_state.h"
#include "wide_text.h"
#include "windowed_backend.h"

namespace {

namespace fs = std::filesystem;

// A per-thread extended error read by CommDlgExtendedError; show clears it at the start of each
// call.
thread_local DWORD last_error = 0;

std::wstring text_of(LPCWSTR text) { return text == nullptr ? L"" : text; }

// "a\0b\0c\0d\0\0" as "a|b|c|d".
std::wstring joined_filter(LPCWSTR filter) {
    std::wstring joined;
    // A null filter gives an empty string; the loop ends at the empty part that closes the list.
    for (LPCWSTR part = filter; part != nullptr && *part != L'\0'; part += std::wcslen(part) + 1) {
        if (!joined.empty()) joined += L'|';
        joined += part;
    }
    return joined;
}

fs::path path_of(const std::wstring& text) { return fs::path(win32::to_utf8(text)); }

// Whether the dialog takes a path: its options may refuse it with a box.
bool acceptable(const OPENFILENAMEW& dialog, bool save, const std::wstring& path, const std::wstring& title) {
    std::error_code error;
    const fs::path chosen = path_of(path);
    // A bare file name is checked against the current folder.
    const fs::path folder = chosen.parent_path().empty() ? fs::path(".") : chosen.parent_path();
    if ((dialog.Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) != 0 && !fs::is_directory(folder, error)) {
        MessageBoxW(dialog.hwndOwner, (path + L"\nPath does not exist.\nCheck the path and try again.").c_str(),
                    title.c_str(), MB_OK | MB_ICONWARNING);
        return false;
    }
    if (!save && (dialog.Flags & OFN_FILEMUSTEXIST) != 0 && !fs::is_regular_file(chosen, error)) {
        MessageBoxW(dialog.hwndOwner, (path + L"\nFile not found.\nCheck the file name and try again.").c_str(),
                    title.c_str(), MB_OK | MB_ICONWARNING);
        return false;
    }
    // When saving, an existing file is taken only if the user answers Yes.
    if (save && (dialog.Flags & OFN_OVERWRITEPROMPT) != 0 && fs::exists(chosen, error)) {
        const std::wstring name = win32::from_utf8(chosen.filename().string());
        return MessageBoxW(dialog.hwndOwner, (name + L" already exists.\nDo you want to replace it?").c_str(),
                           title.c_str(), MB_YESNO | MB_ICONWARNING) == IDYES;
    }
    return true;
}

std::wstring with_default_extension(std::wstring path, const std::wstring& extension) {
    // The extension is added only when the path has none: "report" with "txt" gives "report.txt",
    // while "report.csv" stays as it is.
    if (!extension.empty() && !path_of(path).has_extension()) path += L"." + extension;
    return path;
}

// The answer of the script (headless and scripted windows) or of the window.
std::optional<std::wstring> answer(win32ui::RecordedFileDialog& shown, const OPENFILENAMEW& dialog) {
    const std::wstring title = shown.title.empty() ? (shown.save ? L"Save As" : L"Open") : shown.title;
    // Scripted answers are taken one by one until one passes acceptable, and an empty one cancels.
    // When the script has none left, the windowed backend is asked, unless there is no backend or
    // the run is scripted, and its answer is used unchecked.
    for (;;) {
        const std::optional<std::wstring> scripted = win32ui::detail::take_file_answer();
        if (!scripted) {
            const WindowedBackendApi* const api = win32::windowed_backend();
            if (api == nullptr || win32::scripted()) return std::nullopt;
            api->file_dialog(&shown);
            return shown.answer;
        }
        if (scripted->empty()) return std::nullopt;
        const std::wstring path = with_default_extension(*scripted, shown.default_extension);
        if (acceptable(dialog, shown.save, path, title)) return path;
    }
}

BOOL show(LPOPENFILENAMEW dialog, bool save) {
    last_error = 0;
    if (dialog == nullptr || dialog->lpstrFile == nullptr || dialog->nMaxFile == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    win32ui::RecordedFileDialog shown{dialog->hwndOwner,
                                      save,
                                      text_of(dialog->lpstrTitle),
                                      text_of(dialog->lpstrInitialDir),
                                      dialog->lpstrFile,
                                      joined_filter(dialog->lpstrFilter),
                                      text_of(dialog->lpstrDefExt),
                                      dialog->Flags,
                                      std::nullopt};
    shown.answer = answer(shown, *dialog);
    // Recorded whether the dialog was answered or cancelled.
    win32ui::detail::record_file_dialog(shown);
    if (!shown.answer) return FALSE;
    const std::wstring& path = *shown.answer;
    // The buffer must hold the path and its terminator.
    if (path.size() + 1 > dialog->nMaxFile) {
        last_error = FNERR_BUFFERTOOSMALL;
        return FALSE;
    }
    std::copy_n(path.c_str(), path.size() + 1, dialog->lpstrFile);
    // Offsets look only for '/': "/tmp/a.txt" gives nFileOffset 5 and nFileExtension 7, and a dot
    // before the file name counts as no extension.
    const std::size_t slash = path.find_last_of(L'/');
    const std::size_t name = slash == std::wstring::npos ? 0 : slash + 1;
    const std::size_t dot = path.find_last_of(L'.');
    dialog->nFileOffset = static_cast<WORD>(name);
    dialog->nFileExtension = static_cast<WORD>(dot == std::wstring::npos || dot < name ? 0 : dot + 1);
    return TRUE;
}

}  // namespace

BOOL GetOpenFileNameW(LPOPENFILENAMEW dialog) { return show(dialog, false); }

BOOL GetSaveFileNameW(LPOPENFILENAMEW dialog) { return show(dialog, true); }

// Only FNERR_BUFFERTOOSMALL is ever set here; every other outcome leaves 0.
DWORD CommDlgExtendedError() { return last_error; }
