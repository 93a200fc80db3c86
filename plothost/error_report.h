// Host exceptions as the user sees them: one block with the message id and
// text, the context list, the detail and the revision tag.
#pragma once

#include <ostream>

#include "vexel/exception.h"

void report_host_exception(const VT_Exception& error, std::ostream& out);

// Runs a command body; a host exception thrown as an object or as a pointer
// is reported on `err` and gives exit status 1.
template <class Body>
int run_reporting(std::ostream& err, Body body) {
    try {
        return body();
    } catch (const VT_Exception& error) {
        report_host_exception(error, err);
    } catch (VT_Exception* error) {
        report_host_exception(*error, err);
        delete error;
    }
    return 1;
}
