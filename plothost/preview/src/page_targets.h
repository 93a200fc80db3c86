// Where the pages of a preview go: PNG files put in place together once
// every page is written, or the single page on standard output.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "console.h"
#include "png_writer.h"
#include "staged_files.h"

namespace plothost::preview {

// A sink for each page's PNG bytes, opened when the page starts and closed
// when it is written.
class PageTargets {
public:
    virtual ~PageTargets() = default;
    virtual PngWriter::Sink open(size_t page) = 0;
    // Throws PreviewError when the page could not be written.
    virtual void close(size_t page) = 0;
    virtual const std::filesystem::path& name(size_t page) const = 0;
};

// Page files written beside their final names and put in place together.
class StagedPageFiles : public PageTargets {
public:
    explicit StagedPageFiles(std::vector<std::filesystem::path> names) : m_names(std::move(names)) {}
    PngWriter::Sink open(size_t page) override;
    void close(size_t) override { m_files.close_last(); }
    const std::filesystem::path& name(size_t page) const override { return m_names[page]; }
    void commit() { m_files.commit(); }

private:
    std::vector<std::filesystem::path> m_names;
    StagedFiles m_files;
};

// The single page of the data on standard output, named "-".
class StandardOutputPage : public PageTargets {
public:
    explicit StandardOutputPage(std::ostream& out) : m_out(out) {}
    PngWriter::Sink open(size_t) override;
    void close(size_t) override;
    const std::filesystem::path& name(size_t) const override { return m_name; }

private:
    std::ostream& m_out;
    const std::filesystem::path m_name{std::string(plothost::kStandardStream)};
};

}  // namespace plothost::preview
