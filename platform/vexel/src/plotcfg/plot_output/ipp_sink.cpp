/*
 * Sends PWG Raster printer data to an IPP printer through libcups. open parses the address,
 * connects, and asks for the printer's attributes, refusing any printer that does not list
 * image/pwg-raster. The first write creates a job and opens a Send-Document request of unknown
 * length; later writes stream into that request. page_begins only warns, once per distinct
 * message, when a page's resolution or colour space is not listed. finish reads the printer's
 * answer and polls the job until it ends. Any failure while a job is open cancels the job over a
 * second connection.
 */
#include "ipp_sink.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <thread>

#include <cups/cups.h>
#include <cups/raster.h>

namespace plot_output {

namespace {

constexpr char pwg_raster[] = "image/pwg-raster";
// Used both for the job's connection and for the connection that cancels a job.
constexpr int connect_timeout_ms = 30000;
// Waiting for a job to end asks the printer at growing intervals.
constexpr auto first_poll = std::chrono::milliseconds(50);
// Poll intervals double from first_poll and stop growing at longest_poll: 50, 100, 200, 400 and
// 800 ms, then 1000 ms for every later poll.
constexpr auto longest_poll = std::chrono::milliseconds(1000);

// The PWG Raster type keyword's colour space part of the colour spaces a
// page may have; a device colour space n (1 to 15) is "device<n>".
struct Space_Name {
    cups_cspace_t space;
    const char* name;
};
constexpr Space_Name space_names[] = {
    {CUPS_CSPACE_SW, "sgray"},   {CUPS_CSPACE_SRGB, "srgb"}, {CUPS_CSPACE_ADOBERGB, "adobe-rgb"},
    {CUPS_CSPACE_RGB, "rgb"},    {CUPS_CSPACE_K, "black"},   {CUPS_CSPACE_CMYK, "cmyk"},
};

// Builds keywords such as "srgb_8" for an sRGB page with 8 bits per colour, "device3_8" for the
// third device colour space, or "colour-space-<n>_<bits>" for a space not in the table. These
// keywords are compared with pwg-raster-document-type-supported.
std::string type_keyword(const pwg::Raster_Page& page) {
    std::string space;
    for (const Space_Name& entry : space_names)
        if (page.color_space == static_cast<std::uint32_t>(entry.space)) space = entry.name;
    if (page.color_space >= CUPS_CSPACE_DEVICE1 && page.color_space <= CUPS_CSPACE_DEVICEF)
        space = "device" + std::to_string(page.color_space - CUPS_CSPACE_DEVICE1 + 1);
    if (space.empty()) space = "colour-space-" + std::to_string(page.color_space);
    return space + "_" + std::to_string(page.bits_per_color);
}

// Joins the items with ", " and answers "none" for an empty list, so messages never show an empty
// listing.
std::string joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
    return text.empty() ? "none" : text;
}

// A missing attribute gives an empty list. IPP_TAG_ZERO accepts the attribute whatever its value
// tag, and values that have no string are skipped.
std::vector<std::string> strings_of(ipp_t* response, const char* name) {
    std::vector<std::string> values;
    ipp_attribute_t* attribute = ippFindAttribute(response, name, IPP_TAG_ZERO);
    for (int i = 0; attribute && i < ippGetCount(attribute); ++i)
        if (const char* value = ippGetString(attribute, i, nullptr)) values.emplace_back(value);
    return values;
}

// Status codes up to and including IPP_STATUS_OK_CONFLICTING count as success; any higher code
// counts as failure.
bool failed(ipp_status_t status) { return status > IPP_STATUS_OK_CONFLICTING; }

// Why a request to the printer failed: the printer's own answer when it gave
// one, otherwise what happened to the connection (a printer that went away
// leaves the last IPP status at "successful-ok").
std::string failure_reason(http_t* http) {
    if (failed(cupsLastError())) return cupsLastErrorString();
    const int error = httpError(http);
    // httpError gives an errno value; zero means no socket error was recorded.
    return error ? std::strerror(error) : "the printer closed the connection";
}

// Every request here carries the printer URI and the name of the current user.
ipp_t* new_request(ipp_op_t operation, const std::string& uri) {
    ipp_t* request = ippNewRequest(operation);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    return request;
}

// Lets a response be freed by unique_ptr on every return path, including early failures.
struct Response_Deleter {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using Response = std::unique_ptr<ipp_t, Response_Deleter>;

}  // namespace

// Either callback may be empty, and both are checked before use.
Ipp_Sink::Ipp_Sink(Warn warn, Is_Cancelled cancelled) : m_warn(std::move(warn)), m_cancelled(std::move(cancelled)) {}

// A sink destroyed while a job is still open cancels that job.
Ipp_Sink::~Ipp_Sink() { abandon_job(); }

void Ipp_Sink::disconnect() {
    if (m_http) httpClose(m_http);
    m_http = nullptr;
    // The job's request lives on this connection, so once the connection closes no job is in
    // progress.
    m_job_started = false;
}

// The job is cancelled before its document is broken off, so the printer
// never takes an incomplete document for a whole one.
void Ipp_Sink::abandon_job() {
    if (m_job_id != 0) cancel_job(m_job_id);
    m_job_id = 0;
    disconnect();
}

bool Ipp_Sink::open(const std::string& uri, const std::string& job_name) {
    m_uri = uri;
    m_job_name = job_name;
    char scheme[32], user[256], host[256], resource[1024];
    int port = 0;
    // Splits the address into the parts that cancel_job later reuses for its own connection. Any
    // status below HTTP_URI_STATUS_OK means the address could not be parsed.
    if (httpSeparateURI(HTTP_URI_CODING_ALL, uri.c_str(), scheme, sizeof scheme, user, sizeof user, host, sizeof host,
                        &port, resource, sizeof resource) < HTTP_URI_STATUS_OK)
        return fail("the printer address " + uri + " is not a valid ipp:// or ipps:// address");
    m_resource = resource;
    m_host = host;
    m_port = port;
    // ipps always encrypts; any other scheme encrypts only when the printer asks for it.
    m_encryption = std::string_view(scheme) == "ipps" ? HTTP_ENCRYPTION_ALWAYS : HTTP_ENCRYPTION_IF_REQUESTED;
    m_http = httpConnect2(host, port, nullptr, AF_UNSPEC, m_encryption, 1, connect_timeout_ms, nullptr);
    if (!m_http)
        return fail("the printer " + uri + " cannot be reached: " + cupsLastErrorString());
    return ask_attributes();
}

bool Ipp_Sink::ask_attributes() {
    static const char* const wanted[] = {"document-format-supported", "pwg-raster-document-resolution-supported",
                                         "pwg-raster-document-type-supported"};
    ipp_t* request = new_request(IPP_OP_GET_PRINTER_ATTRIBUTES, m_uri);
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", std::size(wanted), nullptr,
                  wanted);
    const Response response(cupsDoRequest(m_http, request, m_resource.c_str()));
    if (!response || failed(cupsLastError()))
        return fail("the printer " + m_uri + " does not answer with its attributes: " + failure_reason(m_http));

    const std::vector<std::string> formats = strings_of(response.get(), "document-format-supported");
    // The plot is refused here, before any job exists, when the printer does not list the format.
    if (std::find(formats.begin(), formats.end(), pwg_raster) == formats.end())
        return fail("the printer " + m_uri + " does not take PWG Raster (image/pwg-raster), the format of the plot; "
                    "it takes " + joined(formats));

    m_types = strings_of(response.get(), "pwg-raster-document-type-supported");
    ipp_attribute_t* resolutions =
        ippFindAttribute(response.get(), "pwg-raster-document-resolution-supported", IPP_TAG_RESOLUTION);
    for (int i = 0; resolutions && i < ippGetCount(resolutions); ++i) {
        ipp_res_t units = IPP_RES_PER_INCH;
        int y = 0;
        const int x = ippGetResolution(resolutions, i, &y, &units);
        // Resolutions given per centimetre are converted to dots per inch so they compare with the
        // page's dpi. For example, 118 dpcm becomes 299.72 and rounds to 300 dpi.
        const double to_inch = units == IPP_RES_PER_INCH ? 1.0 : 2.54;
        m_resolutions.emplace_back(static_cast<int>(std::lround(x * to_inch)), static_cast<int>(std::lround(y * to_inch)));
    }
    return true;
}

bool Ipp_Sink::accept_document(bool raster) {
    // Only PWG Raster can be sent; other data is refused with a reason before any job is created.
    return raster || fail("printer data that is not PWG Raster cannot be sent to the printer " + m_uri);
}

void Ipp_Sink::page_begins(const pwg::Raster_Page& page) {
    const std::pair<int, int> resolution(static_cast<int>(page.resolution_x), static_cast<int>(page.resolution_y));
    // A mismatch only warns, and the plot is sent unchanged. Listed pairs show as "300" when both
    // axes agree and as "600x300" when they differ.
    if (std::find(m_resolutions.begin(), m_resolutions.end(), resolution) == m_resolutions.end()) {
        std::vector<std::string> listed;
        for (const auto& [x, y] : m_resolutions)
            listed.push_back(x == y ? std::to_string(x) : std::to_string(x) + "x" + std::to_string(y));
        const std::string plotted = resolution.first == resolution.second
                                        ? std::to_string(resolution.first)
                                        : std::to_string(resolution.first) + "x" + std::to_string(resolution.second);
        warn_once("the printer " + m_uri + " does not list the plot's resolution of " + plotted +
                  " dpi (it lists " + joined(listed) + "); the plot is sent as it is");
    }
    const std::string type = type_keyword(page);
    if (std::find(m_types.begin(), m_types.end(), type) == m_types.end())
        warn_once("the printer " + m_uri + " does not list the plot's colour space " + type + " (it lists " +
                  joined(m_types) + "); the plot is sent as it is");
}

void Ipp_Sink::warn_once(const std::string& message) {
    // Every message is remembered even when there is no warn callback, so a plot of many pages
    // warns once per distinct message.
    if (m_warned.insert(message).second && m_warn) m_warn(message);
}

// A job is created first and its document sent after, so that the job has
// a number while its data flows and a failed plot can cancel it.
bool Ipp_Sink::start_job() {
    ipp_t* create = new_request(IPP_OP_CREATE_JOB, m_uri);
    ippAddString(create, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, m_job_name.c_str());
    const Response created(cupsDoRequest(m_http, create, m_resource.c_str()));
    // job-id is looked for only in a response that arrived. A missing response, a failed status or
    // a missing id each fail the job.
    ipp_attribute_t* id = created ? ippFindAttribute(created.get(), "job-id", IPP_TAG_INTEGER) : nullptr;
    if (!created || failed(cupsLastError()) || !id)
        return fail("the printer " + m_uri + " does not create the job: " + failure_reason(m_http));
    m_job_id = ippGetInteger(id, 0);

    ipp_t* request = new_request(IPP_OP_SEND_DOCUMENT, m_uri);
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", m_job_id);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, pwg_raster);
    // The document is sent as the job's last document, with a length not known in advance, so its
    // body goes out in chunks until finish.
    ippAddBoolean(request, IPP_TAG_OPERATION, "last-document", 1);
    const http_status_t status = cupsSendRequest(m_http, request, m_resource.c_str(), CUPS_LENGTH_VARIABLE);
    // Unlike cupsDoRequest, cupsSendRequest leaves the request to the caller, so the request is
    // freed here.
    ippDelete(request);
    // HTTP_STATUS_CONTINUE means the printer is ready for the document's data. Any other status
    // cancels the job that was just created.
    if (status != HTTP_STATUS_CONTINUE) {
        const std::string message = failure_reason(m_http);
        abandon_job();
        return fail("the printer " + m_uri + " does not take the job's document: " + message);
    }
    m_job_started = true;
    return true;
}

bool Ipp_Sink::write(std::span<const unsigned char> bytes) {
    if (!m_http) return fail("the printer " + m_uri + " is not connected");
    // The job starts with the first bytes, so a plot refused earlier or one that ends empty never
    // creates a job.
    if (!m_job_started && !start_job()) return false;
    if (cupsWriteRequestData(m_http, reinterpret_cast<const char*>(bytes.data()), bytes.size()) ==
        HTTP_STATUS_CONTINUE)
        return true;
    // The printer answered before the end of the data, or went away: take its reason.
    const Response response(cupsGetResponse(m_http, m_resource.c_str()));
    const std::string message = failure_reason(m_http);
    abandon_job();
    return fail("the printer " + m_uri + " stopped taking the job: " + message);
}

bool Ipp_Sink::flush() {
    // Without a started job there is nothing buffered to push.
    if (m_http && m_job_started && httpFlushWrite(m_http) < 0)
        return fail("the printer " + m_uri + " stopped taking the job: " + failure_reason(m_http));
    return true;
}

bool Ipp_Sink::finish(bool success) {
    // A failed plot cancels any job. A plot that claims success but never wrote a byte is reported
    // as an error of its own.
    if (!success || !m_job_started) {
        abandon_job();
        return success ? fail("no job was sent to the printer " + m_uri) : false;
    }
    // Ends the document's data and reads the printer's answer to Send-Document.
    const Response response(cupsGetResponse(m_http, m_resource.c_str()));
    if (!response || failed(cupsLastError())) {
        const std::string message = failure_reason(m_http);
        abandon_job();
        return fail("the printer " + m_uri + " refused the job: " + message);
    }
    // The request is complete, so only the job number still ties this sink to the job.
    m_job_started = false;
    const bool ended = wait_for_job(m_job_id);
    // Clearing the number keeps the destructor's abandon_job from cancelling the job.
    m_job_id = 0;  // ended, or cancelled by the wait
    disconnect();
    return ended;
}

bool Ipp_Sink::wait_for_job(int job_id) {
    static const char* const wanted[] = {"job-state", "job-state-message", "job-state-reasons"};
    const std::string job = "job " + std::to_string(job_id) + " on the printer " + m_uri;
    auto interval = first_poll;
    for (;;) {
        // Cancellation is checked before every poll, so a cancelled plot cancels its job within
        // one interval.
        if (m_cancelled && m_cancelled()) {
            cancel_job(job_id);
            return fail("the plot was cancelled; " + job + " was cancelled");
        }
        ipp_t* request = new_request(IPP_OP_GET_JOB_ATTRIBUTES, m_uri);
        ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job_id);
        ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", std::size(wanted),
                      nullptr, wanted);
        const Response response(cupsDoRequest(m_http, request, m_resource.c_str()));
        if (!response || failed(cupsLastError()))
            return fail("the state of " + job + " cannot be asked: " + failure_reason(m_http));
        ipp_attribute_t* state_attribute = ippFindAttribute(response.get(), "job-state", IPP_TAG_ENUM);
        // A response without job-state counts as pending, so polling goes on.
        const int state = state_attribute ? ippGetInteger(state_attribute, 0) : IPP_JSTATE_PENDING;
        if (state == IPP_JSTATE_COMPLETED) return true;
        if (state == IPP_JSTATE_CANCELED || state == IPP_JSTATE_ABORTED) {
            const std::vector<std::string> message = strings_of(response.get(), "job-state-message");
            return fail(job + (state == IPP_JSTATE_CANCELED ? " was cancelled" : " was aborted") + ": " +
                        (message.empty() || message.front().empty() ? "no message" : message.front()) +
                        " (reasons: " + joined(strings_of(response.get(), "job-state-reasons")) + ")");
        }
        // Pending, processing, held and stopped jobs all keep the loop going. It ends only at
        // completed, cancelled or aborted, at a user cancellation, or at a failed query.
        std::this_thread::sleep_for(interval);
        interval = std::min(interval * 2, longest_poll);
    }
}

// Cancels the job over a connection of its own: the job's connection may be
// in the middle of sending the document.
void Ipp_Sink::cancel_job(int job_id) {
    // A connection that cannot be made, or a refused cancel, is not reported: cancelling is a best
    // effort.
    http_t* http = httpConnect2(m_host.c_str(), m_port, nullptr, AF_UNSPEC, m_encryption, 1, connect_timeout_ms, nullptr);
    if (!http) return;
    ipp_t* request = new_request(IPP_OP_CANCEL_JOB, m_uri);
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job_id);
    const Response response(cupsDoRequest(http, request, m_resource.c_str()));
    httpClose(http);
}

}  // namespace plot_output
