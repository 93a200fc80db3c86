// Printer data to the file system: a named output file, or a port that is a
// device or any writable path.
//
// A named file is replaced only by a whole document: the data goes to a new
// file beside it, which takes the file's name when the document succeeds and
// is removed otherwise, so a failed or cancelled plot leaves an existing file
// as it was. A port receives the data directly, page by page, as a device
// does.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>

#include "output_sink.h"

namespace plot_output {

class File_Sink : public Output_Sink {
public:
    enum class Mode { replace_named_file, port };

    // Opens the destination; false (and error()) when it cannot be written.
    bool open(const std::filesystem::path& path, Mode mode);

    bool write(std::span<const unsigned char> bytes) override;
    bool flush() override;
    bool finish(bool success) override;
    ~File_Sink() override;

private:
    bool open_beside(const std::filesystem::path& target);
    void discard();

    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Closer> m_file;
    std::filesystem::path m_target;  // the path the user named
    std::filesystem::path m_written;  // the path written: the target or the file beside it
};

}  // namespace plot_output
