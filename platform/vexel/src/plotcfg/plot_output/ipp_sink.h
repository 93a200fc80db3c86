// Printer data to a network printer named by an ipp:// or ipps:// address,
// through libcups's IPP client.
//
// Opening connects and asks the printer for its attributes; a printer that
// does not take image/pwg-raster is refused. The document goes to the
// printer as one job: Create-Job, then one Send-Document request whose data
// is streamed as the plot produces it; the job starts with the first bytes, so a plot that
// produces nothing sends no job. Finishing waits for the job to end on the
// printer: a job that ends cancelled or aborted is a failed plot, with the
// printer's message. A failed plot cancels its job (Cancel-Job) before it
// breaks the document off, and so does a plot cancelled while the printer
// works on its job.
//
// Pages whose resolution or colour space the printer does not list are sent
// all the same, with a warning.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "output_sink.h"

#include <cups/http.h>

namespace plot_output {

class Ipp_Sink : public Output_Sink {
public:
    using Warn = std::function<void(const std::string&)>;
    using Is_Cancelled = std::function<bool()>;

    // `warn` receives the warnings; `cancelled` is asked while waiting for
    // the printer to end the job.
    Ipp_Sink(Warn warn, Is_Cancelled cancelled);
    ~Ipp_Sink() override;

    // Connects to the printer at `uri` and checks that it takes PWG Raster.
    bool open(const std::string& uri, const std::string& job_name);

    bool accept_document(bool raster) override;
    void page_begins(const pwg::Raster_Page& page) override;
    bool write(std::span<const unsigned char> bytes) override;
    bool flush() override;
    bool finish(bool success) override;

private:
    bool ask_attributes();
    bool start_job();
    bool wait_for_job(int job_id);
    void cancel_job(int job_id);
    void warn_once(const std::string& message);
    void disconnect();
    void abandon_job();

    Warn m_warn;
    Is_Cancelled m_cancelled;
    http_t* m_http = nullptr;
    std::string m_uri, m_host, m_resource, m_job_name;
    int m_port = 0;
    http_encryption_t m_encryption{};
    int m_job_id = 0;  // the job created and not yet ended; 0 for none
    std::vector<std::pair<int, int>> m_resolutions;  // dots per inch the printer lists
    std::vector<std::string> m_types;                // PWG Raster types it lists ("srgb_8", ...)
    std::set<std::string> m_warned;
    bool m_job_started = false;
};

}  // namespace plot_output
