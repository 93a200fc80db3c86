#include "error_report.h"

#include "console.h"

namespace {

// The message text of the id; errors of the host libraries come with no
// message module, and their detail is what they have to say.
std::string headline(const VT_Exception& error) {
    const VT_String text = error.message_text();
    return VT_narrow((text.is_empty() ? error.detail() : text).view());
}

}  // namespace

void report_host_exception(const VT_Exception& error, std::ostream& out) {
    out << plothost::program_name() << ": error " << error.id() << ": " << headline(error) << "\n";
    for (const VT_String& context : error.contexts()) out << "  context:  " << VT_narrow(context.view()) << "\n";
    out << "  detail:   " << VT_narrow(error.detail().view()) << "\n";
    out << "  revision: " << VT_narrow(error.revision().view()) << "\n";
}

std::string host_exception_line(const VT_Exception& error) {
    const std::string text = headline(error);
    const std::string detail = VT_narrow(error.detail().view());
    return "error " + std::to_string(error.id()) + ": " + text + (detail == text ? "" : " (" + detail + ")");
}
