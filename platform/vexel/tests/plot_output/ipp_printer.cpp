/*
 * Runs a real IPP printer for the tests. A private D-Bus daemon is started from a config written
 * into the object's temporary folder, then ippeveprinter on a free loopback port, given that
 * daemon as its system bus. Each is waited on until its socket appears or it accepts a connection.
 * Each process writes to its own log in the folder, which is quoted in m_failure when the process
 * ends early or never gets ready. Job states are read with IPP Get-Jobs requests through libcups
 * and polled until a condition holds or the start timeout passes; the destructor stops the
 * printer, then the bus.
 */
#include "ipp_printer.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cups/cups.h>

#include "raster_samples.h"

// The process's own environment, filtered in spawn for each child.
extern char** environ;

namespace {

constexpr auto poll_interval = std::chrono::milliseconds(20);
// 1000 polls of 20 ms give 20 seconds; polls_to_stop gives 250 × 20 ms = 5 seconds before SIGKILL.
constexpr int polls_to_start = 1000;  // 20 seconds on a busy machine
constexpr int polls_to_stop = 250;

// A port on loopback that nothing listens on right now.
int free_port() {
    // Binding to port 0 lets the system pick an unused port, read back by getsockname; when the
    // socket cannot be made, bind fails and the result is 0.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    ::close(s);
    return port;
}

}  // namespace

Ipp_Test_Printer::Ipp_Test_Printer(const std::string& formats, const std::string& command) {
    const std::string bus_socket = (m_folder / "bus").string();
    m_folder.write("bus.conf",
                   "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                   " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                   "<busconfig><type>session</type><listen>unix:path=" + bus_socket +
                       "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                       "<allow send_destination=\"*\"/><allow receive_sender=\"*\"/><allow own=\"*\"/>"
                       "</policy></busconfig>\n");
    m_bus = spawn({"dbus-daemon", "--nofork", "--config-file=" + (m_folder / "bus.conf").string()}, "bus.log");
    // Without the bus socket the printer is not started: m_failure says why and m_printer stays
    // -1.
    if (!wait_until("dbus-daemon", m_bus, [&] { return std::filesystem::exists(bus_socket); })) return;

    m_port = free_port();
    std::filesystem::create_directory(m_folder / "spool");
    // The printer's system bus comes from DBUS_SYSTEM_BUS_ADDRESS, set by spawn; every job's file
    // lands in the spool folder that received_files lists.
    m_printer = spawn({"/usr/sbin/ippeveprinter", "-p", std::to_string(m_port), "-n", "localhost", "-k", "-d",
                       (m_folder / "spool").string(), "-f", formats, "-r", "off", "-c", command, "Test Printer"},
                      "printer.log", "unix:path=" + bus_socket);
    // Ready once a connection to the port succeeds, each try with a one-second timeout; a failure
    // is left in m_failure, which callers check through failure().
    wait_until("ippeveprinter", m_printer, [&] {
        http_t* http = httpConnect2("localhost", m_port, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_IF_REQUESTED, 1, 1000,
                                    nullptr);
        if (http) httpClose(http);
        return http != nullptr;
    });
}

Ipp_Test_Printer::~Ipp_Test_Printer() {
    // The printer is stopped before the bus; an id already -1 is skipped by stop.
    stop(m_printer);
    stop(m_bus);
}

std::string Ipp_Test_Printer::uri() const { return "ipp://localhost:" + std::to_string(m_port) + "/ipp/print"; }

std::vector<std::filesystem::path> Ipp_Test_Printer::received_files() const {
    std::vector<std::filesystem::path> files;
    // Only ".pwg" files, so the job command's ".prn" outputs are left out.
    for (const auto& entry : std::filesystem::directory_iterator(m_folder / "spool"))
        if (entry.path().extension() == ".pwg") files.push_back(entry.path());
    return files;
}

std::vector<int> Ipp_Test_Printer::job_states() const {
    std::vector<int> states;
    // A new connection per call, with a five-second timeout; an empty list also means the printer
    // did not answer.
    http_t* http =
        httpConnect2("localhost", m_port, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_IF_REQUESTED, 1, 5000, nullptr);
    if (!http) return states;
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOBS);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri().c_str());
    // "all" includes finished jobs, so completed, aborted and cancelled states are reported too.
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "job-state");
    ipp_t* response = cupsDoRequest(http, request, "/ipp/print");
    for (ipp_attribute_t* a = ippFindAttribute(response, "job-state", IPP_TAG_ENUM); a;
         a = ippFindNextAttribute(response, "job-state", IPP_TAG_ENUM))
        states.push_back(ippGetInteger(a, 0));
    ippDelete(response);
    httpClose(http);
    return states;
}

std::vector<int> Ipp_Test_Printer::poll_job_states(const std::function<bool(const std::vector<int>&)>& done) const {
    std::vector<int> states;
    // At most polls_to_start requests, 20 ms apart; the last answer is returned even if done never
    // accepted it.
    for (int poll = 0; poll < polls_to_start; ++poll) {
        states = job_states();
        if (done(states)) break;
        std::this_thread::sleep_for(poll_interval);
    }
    return states;
}

std::vector<int> Ipp_Test_Printer::settled_job_states() const {
    return poll_job_states([](const std::vector<int>& states) {
        // Settled when no job is below IPP_JSTATE_STOPPED, i.e. none pending, held or processing;
        // an empty list also counts, so a printer that does not answer settles at once.
        return std::none_of(states.begin(), states.end(), [](int state) { return state < IPP_JSTATE_STOPPED; });
    });
}

bool Ipp_Test_Printer::wait_for_job_states(const std::vector<int>& states) const {
    // Compared again because poll_job_states also returns when the time runs out.
    return poll_job_states([&](const std::vector<int>& now) { return now == states; }) == states;
}

pid_t Ipp_Test_Printer::spawn(const std::vector<std::string>& arguments, const std::string& log,
                              const std::string& system_bus) {
    std::vector<char*> argv;
    // argv points into arguments, which outlives the spawn call.
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // The environment, with the system bus given (or none).
    const std::string bus_variable = "DBUS_SYSTEM_BUS_ADDRESS=";
    std::string bus_setting = bus_variable + system_bus;
    std::vector<char*> envp;
    // Every inherited DBUS_SYSTEM_BUS_ADDRESS is dropped and one for system_bus added only when
    // given, so no child sees the host's system bus.
    for (char** entry = environ; *entry; ++entry)
        if (std::string_view(*entry).substr(0, bus_variable.size()) != bus_variable) envp.push_back(*entry);
    if (!system_bus.empty()) envp.push_back(bus_setting.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // stdin reads /dev/null and stdout truncates the log; the dup2 comes after the open so that
    // stderr also goes to the log.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    const std::string log_path = (m_folder / log).string();
    posix_spawn_file_actions_addopen(&actions, 1, log_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    // posix_spawnp searches PATH for a bare name such as dbus-daemon; on failure pid is -1, which
    // wait_until reports as "could not be started".
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

bool Ipp_Test_Printer::wait_until(const char* what, pid_t process, const std::function<bool()>& ready) {
    // A process of -1 skips the loop and falls through to "could not be started".
    for (int poll = 0; process > 0 && poll < polls_to_start; ++poll) {
        if (ready()) return true;
        int status = 0;
        // With WNOHANG, waitpid returns the id only once the child has ended, reaping it; the id
        // is then set to -1 so that stop never signals it.
        if (::waitpid(process, &status, WNOHANG) == process) {
            m_failure = std::string(what) + " ended before it was ready; its log:\n" +
                        read_file((m_folder / (process == m_bus ? "bus.log" : "printer.log")).string());
            (process == m_bus ? m_bus : m_printer) = -1;
            return false;
        }
        std::this_thread::sleep_for(poll_interval);
    }
    // Timed out while still running: its log is quoted; the process is left for the destructor to
    // stop.
    m_failure = std::string(what) + (process > 0 ? " did not get ready; its log:\n" +
                                                       read_file((m_folder / (process == m_bus ? "bus.log" : "printer.log")).string())
                                                 : " could not be started");
    return false;
}

// Ends a process this object started, by its id, and collects it.
void Ipp_Test_Printer::stop(pid_t& pid) {
    // SIGTERM first, up to 5 seconds of polling, then SIGKILL and a blocking wait; pid ends as -1
    // either way, so a second call, as after go_away, does nothing.
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    int status = 0;
    for (int poll = 0; poll < polls_to_stop; ++poll) {
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            pid = -1;
            return;
        }
        std::this_thread::sleep_for(poll_interval);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    pid = -1;
}
