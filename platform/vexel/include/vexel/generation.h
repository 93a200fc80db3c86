// The host libraries are built once per interface generation (10 and 11) from
// one source. Each generation's symbols live in their own inline namespace, so
// a module built for one generation can never bind to the other's libraries,
// while code keeps writing the plain names (VT_String, SPMP, ...).
#pragma once

#if VEXEL_GENERATION == 10
#define VEXEL_NAMESPACE_BEGIN inline namespace vexel10 {
#elif VEXEL_GENERATION == 11
#define VEXEL_NAMESPACE_BEGIN inline namespace vexel11 {
#else
#error "VEXEL_GENERATION must be defined as 10 or 11"
#endif
#define VEXEL_NAMESPACE_END }

// Host classes and functions are visible across modules, so that their type
// information is one object for the host and every plug-in.
#define VEXEL_API __attribute__((visibility("default")))
