// Plot output: where a device's printer data goes. This output writes to a
// file: the output file of the plot when the plotter definition's shoebox
// names one, otherwise the destination the host configured.
#pragma once

#include <cstddef>
#include <cstdio>

#include "plotcfg/document_info.h"
#include "plotcfg/error.h"
#include "plotcfg/plotter_definition.h"
#include "plotcfg/smart_pointer.h"

VEXEL_NAMESPACE_BEGIN

class VEXEL_API VT_Plotter_IO : public VT_Object {
public:
    explicit VT_Plotter_IO(const VT_Smart_Pointer<VT_Error_Handler>& handler);
    ~VT_Plotter_IO() override;

    virtual void set_plotter_definition(const VT_Smart_Pointer<VT_Plotter_Definition>& definition);
    // Opens the output for a page of the document. The first page of a plot
    // creates the file anew; later pages are appended.
    virtual bool open(const VT_Document_Info& document);
    virtual bool is_ready() const;
    // Writes the bytes; answers how many were written.
    virtual std::size_t write(const void* bytes, std::size_t count);
    virtual void close();

    // Host side: the destination used when the plot names no output file.
    void set_destination(const VT_String& path) { m_destination = path; }
    // The file the output writes to.
    VT_String output_path() const;

private:
    VT_Smart_Pointer<VT_Error_Handler> m_handler;
    VT_Smart_Pointer<VT_Plotter_Definition> m_definition;
    VT_String m_destination;
    std::FILE* m_file = nullptr;
    bool m_started = false;
};

namespace vexel_test {
// Limits the bytes that plot outputs accept from now on (all outputs
// together); a write beyond the limit is short. A negative limit lifts it.
VEXEL_API void limit_plot_output(long long bytes);
}  // namespace vexel_test

VEXEL_NAMESPACE_END
