// The host libraries are compiled once and linked once per interface
// generation (10 and 11). Each generation's libraries give every symbol they
// export the version of their generation (VEXEL_10 or VEXEL_11), so a module
// linked against one generation can never bind to the other's libraries, while
// the few places where the generations differ ask host_generation().
#pragma once

// Host classes and functions are visible across modules, so that their type
// information is one object for the host and every plug-in.
#define VEXEL_API __attribute__((visibility("default")))

// The interface generation (10 or 11) of the host libraries this code runs on.
VEXEL_API int host_generation();
