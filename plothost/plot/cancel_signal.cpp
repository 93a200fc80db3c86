/*
 * Installs SIGINT and SIGTERM handlers while a CancelOnSignal lives, reaching the plot's abort
 * monitor through a global. Destruction restores the default actions before clearing the monitor,
 * and received() reports whether either signal came.
 */
#include "cancel_signal.h"

#include <atomic>
#include <csignal>

namespace {

// Only lock-free atomics are touched in the handler.
std::atomic<VT_Abort_Monitor*> g_monitor{nullptr};
std::atomic<bool> g_received{false};

extern "C" void cancel_plot(int) {
    // Set before cancelling, so the flag is true even when no monitor is registered.
    g_received = true;
    if (VT_Abort_Monitor* monitor = g_monitor.load()) monitor->cancel();
}

}  // namespace

CancelOnSignal::CancelOnSignal(VT_Abort_Monitor& monitor) {
    g_received = false;
    g_monitor = &monitor;
    std::signal(SIGINT, cancel_plot);
    std::signal(SIGTERM, cancel_plot);
}

CancelOnSignal::~CancelOnSignal() {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    g_monitor = nullptr;
}

bool CancelOnSignal::received() { return g_received; }
