#include "plotcfg/plotter_io.h"

#include <algorithm>
#include <atomic>

VEXEL_NAMESPACE_BEGIN

namespace {
std::atomic<long long> output_limit{-1};

std::size_t accepted_bytes(std::size_t count) {
    const long long limit = output_limit.load();
    if (limit < 0) return count;
    const auto accepted = std::min<long long>(limit, static_cast<long long>(count));
    output_limit = limit - accepted;
    return static_cast<std::size_t>(accepted);
}
}  // namespace


VT_Plotter_IO::VT_Plotter_IO(const VT_Smart_Pointer<VT_Error_Handler>& handler) : m_handler(handler) {}

VT_Plotter_IO::~VT_Plotter_IO() { close(); }

void VT_Plotter_IO::set_plotter_definition(const VT_Smart_Pointer<VT_Plotter_Definition>& definition) {
    m_definition = definition;
}

VT_String VT_Plotter_IO::output_path() const {
    if (m_definition) {
        if (auto shoebox = m_definition->get_shoebox()) {
            const VT_String& path = shoebox->get_plot_info()->get_output_file_path();
            if (!path.is_empty()) return path;
        }
    }
    return m_destination;
}

bool VT_Plotter_IO::open(const VT_Document_Info&) {
    close();
    const VT_String path = output_path();
    if (path.is_empty()) return false;
    m_file = std::fopen(VT_narrow(path.view()).c_str(), m_started ? "ab" : "wb");
    m_started = m_started || m_file != nullptr;
    return m_file != nullptr;
}

bool VT_Plotter_IO::is_ready() const { return m_file != nullptr && !std::ferror(m_file); }

std::size_t VT_Plotter_IO::write(const void* bytes, std::size_t count) {
    if (!m_file) return 0;
    return std::fwrite(bytes, 1, accepted_bytes(count), m_file);
}

void VT_Plotter_IO::close() {
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
}

namespace vexel_test {
void limit_plot_output(long long bytes) { output_limit = bytes; }
}  // namespace vexel_test

VEXEL_NAMESPACE_END
