/*
 * Splits command words into option values, flags and positional arguments, and clears m_ok on an
 * unknown dash word or on an option that has no value.
 */
#include "command_line.h"

CommandLine::CommandLine(const std::vector<std::string>& args, std::set<std::string> options,
                         std::set<std::string> flags) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (options.count(arg)) {
            // An option that is the last word has no value, so parsing stops there.
            if (i + 1 == args.size()) {
                m_ok = false;
                break;
            }
            // A repeated option keeps its last value.
            m_values[arg] = args[++i];
        } else if (flags.count(arg)) {
            m_flags.insert(arg);
        } else if (arg.size() > 1 && arg[0] == '-') {
            m_ok = false;
        } else {
            m_positional.push_back(arg);
        }
    }
}

std::string CommandLine::value(const std::string& option, const std::string& fallback) const {
    const auto it = m_values.find(option);
    return it == m_values.end() ? fallback : it->second;
}
