// The shoebox: the host's box of plot-wide information. Its plot information
// gives the abort monitor and the output file path of the running plot.
#pragma once

#include <atomic>
#include <vector>

#include "plotcfg/smart_pointer.h"

#include "vexel/object.h"
#include "vexel/string.h"

// Query codes of the abort monitor.
enum : int {
    VT_ABORT_QUERY_CANCELLED = 0,     // has the user cancelled the plot?
    VT_ABORT_QUERY_OUTPUT_FAILED = 2  // the plot output failed (a notice)
};

class VEXEL_API VT_Abort_Monitor : public VT_Object {
public:
    // Armed by the test hook VEXEL_TEST_CANCEL_AT_QUERY (vexel/test_hooks.h).
    VT_Abort_Monitor();
    ~VT_Abort_Monitor() override;
    // Code 0 answers whether the plot was cancelled; code 2 records that the
    // plot output failed and answers true. Other codes answer false.
    virtual bool query(int code);

    // Host side: cancel the plot, and learn whether the output failed.
    // cancel() may be called from a signal handler (Ctrl-C during a plot):
    // it is one store to a lock-free atomic flag.
    void cancel() { m_cancelled.store(true); }
    bool output_failed() const { return m_output_failed; }
    // Test hook: the plot counts as cancelled from the Nth query of code 0
    // on (1 = the next one), as if the user cancelled just before it; 0
    // disarms.
    void cancel_at_query(int nth) { m_queries_to_cancel = nth; }

private:
    int m_queries_to_cancel = 0;
    static_assert(std::atomic<bool>::is_always_lock_free, "cancel() must be safe in a signal handler");
    std::atomic<bool> m_cancelled{false};
    std::atomic<bool> m_output_failed{false};
};

class VEXEL_API VT_Plot_Info {
public:
    VT_Abort_Monitor* get_abort_monitor() { return &m_abort_monitor; }
    // Path of the output file of the plot as the host was given it; empty
    // when the plot goes to a port.
    const VT_String& get_output_file_path() const { return m_output_file_path; }
    void set_output_file_path(const VT_String& path) { m_output_file_path = path; }

private:
    VT_Abort_Monitor m_abort_monitor;
    VT_String m_output_file_path;
};

// The host's own box of the Mervane application: the folder it keeps its files in.
class VEXEL_API VT_Mervane_Shoebox : public VT_Object {
public:
    ~VT_Mervane_Shoebox() override;
    const VT_String& get_directory() const { return m_directory; }
    void set_directory(const VT_String& directory) { m_directory = directory; }

private:
    VT_String m_directory;
};

class VEXEL_API VT_Shoebox : public VT_Object {
public:
    ~VT_Shoebox() override;
    VT_Plot_Info* get_plot_info() { return &m_plot_info; }
    // Keeps a reference to an application's box.
    void add_shoebox(const VT_Smart_Pointer<VT_Mervane_Shoebox>& box) { m_boxes.push_back(box); }
    const std::vector<VT_Smart_Pointer<VT_Mervane_Shoebox>>& shoeboxes() const { return m_boxes; }

private:
    VT_Plot_Info m_plot_info;
    std::vector<VT_Smart_Pointer<VT_Mervane_Shoebox>> m_boxes;
};
