// How plothost speaks on the command line, in the habits of common Unix
// tools: every message starts with the program's name, a failure that
// concerns a file names it ("plothost: FILE: reason"), and wrong usage says
// what is wrong before showing the usage.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace plothost {

// The program the user runs: "plothost" (interface 11) or "plothost10"
// (interface 10). "plothost" until set.
const std::string& program_name();
void set_program_name(std::string name);

// "-" names standard input or output on the command line.
inline constexpr std::string_view kStandardStream = "-";

// "PROGRAM: reason"
void report_error(std::ostream& err, std::string_view reason);
// "PROGRAM: FILE: reason"
void report_file_error(std::ostream& err, std::string_view file, std::string_view reason);
// "PROGRAM: reason" and the usage on the next line; answers exit status 2.
int report_usage_error(std::ostream& err, std::string_view reason, std::string_view usage);

}  // namespace plothost
