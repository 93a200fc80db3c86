// Files that must not outlive an interrupted run: while registered, they
// are removed when SIGINT, SIGTERM or SIGHUP stops the process, which then
// ends by the signal as it would have without them.
#pragma once

#include <signal.h>

#include <filesystem>

namespace plothost::preview {

class InterruptCleanup {
public:
    // Installs the signal handlers; the destructor puts the earlier ones back.
    InterruptCleanup();
    ~InterruptCleanup();
    InterruptCleanup(const InterruptCleanup&) = delete;
    InterruptCleanup& operator=(const InterruptCleanup&) = delete;

    // Call with the signals held (SignalsHeld), so that a file is never
    // created without being registered.
    void add(const std::filesystem::path& file);
    void remove(const std::filesystem::path& file);
};

// Holds SIGINT, SIGTERM and SIGHUP back for its lifetime: a signal that
// arrives meanwhile is acted on when the object goes.
class SignalsHeld {
public:
    SignalsHeld();
    ~SignalsHeld();
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t m_previous;
};

}  // namespace plothost::preview
