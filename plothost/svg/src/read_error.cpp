/*
 * Builds ReadError's message as "file:line: reason", leaving ":line" out when the line is 0, and
 * keeps the file, line and reason separately as well.
 */
#include "svg_drawing.h"

namespace svg {

namespace {

std::string message(const std::filesystem::path& file, std::size_t line, const std::string& reason) {
    std::string text = file.string();
    if (line != 0) {
        text += ':';
        text += std::to_string(line);
    }
    return text + ": " + reason;
}

}  // namespace

ReadError::ReadError(const std::filesystem::path& file, std::size_t line, const std::string& reason)
    : std::runtime_error(message(file, line, reason)), m_file(file), m_line(line), m_reason(reason) {}

}  // namespace svg
