/*
 * Implements the page targets. Each sink reports whether all its bytes were written, and a failure
 * on standard output surfaces at the flush in close.
 */
#include "page_targets.h"

#include <cerrno>
#include <cstdio>

#include "preview_error.h"

namespace plothost::preview {

PngWriter::Sink StagedPageFiles::open(size_t page) {
    std::FILE* file = m_files.open(m_names[page]);
    return [file](const uint8_t* bytes, size_t count) { return std::fwrite(bytes, 1, count, file) == count; };
}

PngWriter::Sink StandardOutputPage::open(size_t) {
    return [this](const uint8_t* bytes, size_t count) {
        if (m_out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(count))) return true;
        // Setting EIO gives PngWriter::write_bytes, which reports strerror(errno), a reason, since
        // a stream write need not set errno.
        errno = EIO;
        return false;
    };
}

void StandardOutputPage::close(size_t) {
    if (!m_out.flush()) throw PreviewError("cannot write the PNG file", m_name);
}

}  // namespace plothost::preview
