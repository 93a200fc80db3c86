/*
 * Writes a host exception as one block: id and message text first, "(no message text)" when it has
 * none, then one line per context, then detail and revision.
 */
#include "error_report.h"

void report_host_exception(const VT_Exception& error, std::ostream& out) {
    const VT_String text = error.message_text();
    out << "plothost: error " << error.id() << ": " << (text.is_empty() ? "(no message text)" : VT_narrow(text.view()))
        << "\n";
    for (const VT_String& context : error.contexts()) out << "  context:  " << VT_narrow(context.view()) << "\n";
    out << "  detail:   " << VT_narrow(error.detail().view()) << "\n";
    out << "  revision: " << VT_narrow(error.revision().view()) << "\n";
}
