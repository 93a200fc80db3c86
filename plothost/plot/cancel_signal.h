// Ctrl-C (and SIGTERM) during a plot: the plot's abort monitor is told, and
// the device ends the page as a cancelled one. Outside a plot the signals
// keep their default action.
#pragma once

#include "plotcfg/shoebox.h"

class CancelOnSignal {
public:
    explicit CancelOnSignal(VT_Abort_Monitor& monitor);
    ~CancelOnSignal();
    CancelOnSignal(const CancelOnSignal&) = delete;
    CancelOnSignal& operator=(const CancelOnSignal&) = delete;

    // Whether a signal arrived while the plot ran.
    static bool received();
};
