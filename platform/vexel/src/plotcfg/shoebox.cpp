/*
 * The cancel query answers a flag that the environment count sets on the Nth such query. The
 * output-failed query sets its flag and answers true.
 */
#include "plotcfg/shoebox.h"

#include <cstdlib>

VT_Abort_Monitor::VT_Abort_Monitor() {
    // A value that is not a number gives 0, so cancellation is never armed.
    if (const char* nth = std::getenv("VEXEL_TEST_CANCEL_AT_QUERY")) m_queries_to_cancel = std::atoi(nth);
}

VT_Abort_Monitor::~VT_Abort_Monitor() = default;

bool VT_Abort_Monitor::query(int code) {
    switch (code) {
    case VT_ABORT_QUERY_CANCELLED:
        // With a count of 3, the third query sets the flag, and every query after that also
        // answers true.
        if (m_queries_to_cancel > 0 && --m_queries_to_cancel == 0) m_cancelled = true;
        return m_cancelled;
    case VT_ABORT_QUERY_OUTPUT_FAILED:
        m_output_failed = true;
        return true;
    default:
        return false;
    }
}

VT_Shoebox::~VT_Shoebox() = default;
VT_Mervane_Shoebox::~VT_Mervane_Shoebox() = default;
