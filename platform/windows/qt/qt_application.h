#pragma once

// The process's one Qt application object, made on first use and kept for
// the life of the process (the modules that show windows come and go; Qt
// does not survive a second application object).

namespace win32qt {

void ensure_application();

}  // namespace win32qt
