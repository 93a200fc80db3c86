#include "interrupt_cleanup.h"

#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace plothost::preview {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Read by the handler; changed only while the signals are held.
std::vector<std::string> registered;
struct sigaction earlier[std::size(kSignals)];

sigset_t signal_set() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : kSignals) sigaddset(&set, signal);
    return set;
}

// Removes the files, then lets the earlier action take the signal: it is
// raised again and delivered once the handler returns.
void on_signal(int signal) {
    for (const std::string& file : registered) ::unlink(file.c_str());
    for (size_t i = 0; i < std::size(kSignals); ++i)
        if (kSignals[i] == signal) sigaction(signal, &earlier[i], nullptr);
    raise(signal);
}

}  // namespace

SignalsHeld::SignalsHeld() {
    const sigset_t set = signal_set();
    pthread_sigmask(SIG_BLOCK, &set, &m_previous);
}

SignalsHeld::~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &m_previous, nullptr); }

InterruptCleanup::InterruptCleanup() {
    const SignalsHeld held;
    struct sigaction action {};
    action.sa_handler = on_signal;
    action.sa_mask = signal_set();
    for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &action, &earlier[i]);
}

InterruptCleanup::~InterruptCleanup() {
    const SignalsHeld held;
    for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &earlier[i], nullptr);
    registered.clear();
}

void InterruptCleanup::add(const std::filesystem::path& file) { registered.push_back(file.string()); }

void InterruptCleanup::remove(const std::filesystem::path& file) {
    const auto found = std::find(registered.begin(), registered.end(), file.string());
    if (found != registered.end()) registered.erase(found);
}

}  // namespace plothost::preview
