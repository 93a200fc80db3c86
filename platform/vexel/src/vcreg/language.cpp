/*
 * Holds the current language name, starting as "en", under a mutex; GetLanguage answers it with a
 * slash appended, as a folder name.
 */
#include "vcreg/language.h"

#include <mutex>

namespace {
std::mutex language_mutex;
VT_String& language() {
    static VT_String current(L"en");
    return current;
}
}  // namespace

VT_String GetLanguage() {
    std::lock_guard lock(language_mutex);
    VT_String folder(language());
    folder.concatenate(L"/");
    return folder;
}

void SetLanguage(const VT_String& name) {
    std::lock_guard lock(language_mutex);
    language() = name;
}
