/*
 * Keeps the program name that starts every message, and writes error and usage lines to the given
 * stream.
 */
#include "console.h"

namespace plothost {

namespace {
// A function-local static, so the default exists before any other static initialiser asks for it.
std::string& stored_name() {
    static std::string name = "plothost";
    return name;
}
}  // namespace

const std::string& program_name() { return stored_name(); }

void set_program_name(std::string name) { stored_name() = std::move(name); }

void report_error(std::ostream& err, std::string_view reason) { err << program_name() << ": " << reason << "\n"; }

void report_file_error(std::ostream& err, std::string_view file, std::string_view reason) {
    err << program_name() << ": " << file << ": " << reason << "\n";
}

int report_usage_error(std::ostream& err, std::string_view reason, std::string_view usage) {
    report_error(err, reason);
    err << usage << "\n";
    return 2;
}

}  // namespace plothost
