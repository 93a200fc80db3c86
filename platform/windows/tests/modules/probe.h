#pragma once

// Shared by the tests and the test modules: the modules record here what
// happens to them, and the tests tell them how to answer.

#include <string>
#include <vector>

#include "windows.h"

#define PROBE_API __attribute__((visibility("default")))

PROBE_API std::vector<std::wstring>& probe_events();
PROBE_API void probe_record(std::wstring event);
// What the application object's start-up answers once its resources are loaded.
PROBE_API void probe_set_init_answer(BOOL answer);
PROBE_API BOOL probe_init_answer();
