// A failure of the preview command; the text says what was wrong.
#pragma once

#include <stdexcept>

namespace plothost::preview {

class PreviewError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace plothost::preview
