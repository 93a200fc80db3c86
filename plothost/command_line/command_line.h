// The words of a plothost command: "--name VALUE" options, flags and
// positional arguments, read the way common Unix tools read them: "--help"
// (or "-h") asks for help, "--" ends the options, "-" is an argument (a
// standard stream).
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

class CommandLine {
public:
    CommandLine(const std::vector<std::string>& args, std::set<std::string> options, std::set<std::string> flags,
                std::size_t max_positional);

    // Empty when the words are well formed; otherwise what is wrong: an
    // unknown option, an option without its value, an option given twice,
    // or an argument more than the command takes.
    const std::string& problem() const { return m_problem; }
    bool help() const { return m_help; }
    std::string value(const std::string& option, const std::string& fallback) const;
    // The option's value; nullopt when the option is not given.
    std::optional<std::string> value(const std::string& option) const;
    bool flag(const std::string& name) const { return m_flags.count(name) != 0; }
    const std::vector<std::string>& positional() const { return m_positional; }

private:
    std::string m_problem;
    bool m_help = false;
    std::map<std::string, std::string> m_values;
    std::set<std::string> m_flags;
    std::vector<std::string> m_positional;
};
