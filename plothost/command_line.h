// The options of a plothost command: "--name VALUE" options, flags, and
// positional arguments.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

class CommandLine {
public:
    CommandLine(const std::vector<std::string>& args, std::set<std::string> options, std::set<std::string> flags);

    // False when an option is unknown or lacks its value.
    bool ok() const { return m_ok; }
    std::string value(const std::string& option, const std::string& fallback) const;
    bool flag(const std::string& name) const { return m_flags.count(name) != 0; }
    const std::vector<std::string>& positional() const { return m_positional; }

private:
    bool m_ok = true;
    std::map<std::string, std::string> m_values;
    std::set<std::string> m_flags;
    std::vector<std::string> m_positional;
};
