/*
 * Splits command words into option values, flags and positional arguments, and stops at the first
 * problem or at a help request.
 */
#include "command_line.h"

CommandLine::CommandLine(const std::vector<std::string>& args, std::set<std::string> options,
                         std::set<std::string> flags, std::size_t max_positional) {
    bool only_arguments = false;
    for (std::size_t i = 0; i < args.size() && m_problem.empty() && !m_help; ++i) {
        const std::string& arg = args[i];
        // After "--" nothing is an option, and a lone "-" is never one.
        const bool option = !only_arguments && arg.size() > 1 && arg[0] == '-';
        if (option && (arg == "--help" || arg == "-h")) {
            m_help = true;
        } else if (option && arg == "--") {
            only_arguments = true;
        } else if (option && options.count(arg)) {
            // emplace keeps the first value and fails on a repeat, so "--config a --config b" is a
            // problem.
            if (i + 1 == args.size())
                m_problem = arg + " needs a value";
            else if (!m_values.emplace(arg, args[++i]).second)
                m_problem = arg + " given twice";
        } else if (option && flags.count(arg)) {
            m_flags.insert(arg);
        } else if (option) {
            m_problem = "unknown option " + arg;
        } else if (m_positional.size() == max_positional) {
            m_problem = "unexpected argument " + arg;
        } else {
            m_positional.push_back(arg);
        }
    }
}

std::string CommandLine::value(const std::string& option, const std::string& fallback) const {
    // Falls back only when the option is absent; an option given with an empty value keeps that
    // empty value.
    return value(option).value_or(fallback);
}

std::optional<std::string> CommandLine::value(const std::string& option) const {
    const auto it = m_values.find(option);
    return it == m_values.end() ? std::nullopt : std::optional<std::string>(it->second);
}
