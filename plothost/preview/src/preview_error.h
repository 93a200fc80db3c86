// A failure of the preview command; the text says what was wrong, and the
// file it concerns when that is not the printer data (a page file).
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace plothost::preview {

class PreviewError : public std::runtime_error {
public:
    explicit PreviewError(const std::string& what, std::filesystem::path file = {})
        : std::runtime_error(what), m_file(std::move(file)) {}

    // Empty for a failure of the printer data.
    const std::filesystem::path& file() const { return m_file; }

private:
    std::filesystem::path m_file;
};

}  // namespace plothost::preview
