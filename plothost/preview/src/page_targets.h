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
    explicit StagedPageFiles(std::vector<std::filesystem::path> names) : names_(std::move(names)) {}
    PngWriter::Sink open(size_t page) override;
    void close(size_t) override { files_.close_last(); }
    const std::filesystem::path& name(size_t page) const override { return names_[page]; }
    void commit() { files_.commit(); }

private:
    std::vector<std::filesystem::path> names_;
    StagedFiles files_;
};

// The single page of the data on standard output, named "-".
class StandardOutputPage : public PageTargets {
public:
    explicit StandardOutputPage(std::ostream& out) : out_(out) {}
    PngWriter::Sink open(size_t) override;
    void close(size_t) override;
    const std::filesystem::path& name(size_t) const override { return name_; }

private:
    std::ostream& out_;
    const std::filesystem::path name_{std::string(plothost::kStandardStream)};
};

}  // namespace plothost::preview
