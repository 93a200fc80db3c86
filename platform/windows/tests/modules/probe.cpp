/*
 * Shared probe state: an event list created on first use and a start-up answer starting as TRUE.
 */
#include "probe.h"

namespace {
BOOL init_answer = TRUE;
}

std::vector<std::wstring>& probe_events() {
    static std::vector<std::wstring> events;
    return events;
}

void probe_record(std::wstring event) { probe_events().push_back(std::move(event)); }

void probe_set_init_answer(BOOL answer) { init_answer = answer; }

BOOL probe_init_answer() { return init_answer; }
