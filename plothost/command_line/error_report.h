// Host exceptions as the user sees them: one block with the message id and
// text, the context list, the detail and the revision tag.
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "vexel/exception.h"

void report_host_exception(const VT_Exception& error, std::ostream& out);

// The same in one line: "error ID: TEXT (DETAIL)", for a list.
std::string host_exception_line(const VT_Exception& error);

// Runs `body`; a host exception thrown as an object or as a pointer (then
// deleted) is handed to `on_error`, whose answer is returned.
template <class Body, class OnError>
auto catching_host_exceptions(Body body, OnError on_error) -> decltype(body()) {
    try {
        return body();
    } catch (const VT_Exception& error) {
        return on_error(error);
    } catch (VT_Exception* error) {
        const std::unique_ptr<VT_Exception> owned(error);
        return on_error(*owned);
    }
}

// Runs a command body; a host exception is reported on `err` and gives exit
// status 1.
template <class Body>
int run_reporting(std::ostream& err, Body body) {
    return catching_host_exceptions(body, [&](const VT_Exception& error) {
        report_host_exception(error, err);
        return 1;
    });
}
