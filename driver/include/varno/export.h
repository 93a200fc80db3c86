// Marks what the module exports to the host.
#pragma once

#define VARNO_EXPORT __attribute__((visibility("default")))
