// An IPP printer on loopback for the tests: ippeveprinter (cups-ipp-utils)
// on a free port, with a private D-Bus daemon of its own, since it will not
// start without a system bus. Both processes are started by the object and
// stopped by their process ids when it goes, also when a test fails.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/types.h>

#include "temp_folder.h"

class Ipp_Test_Printer {
public:
    // `formats`: the document formats it takes (-f); `command`: the program
    // run on every job's file (-c), whose exit status ends the job as
    // completed (0) or aborted.
    Ipp_Test_Printer(const std::string& formats, const std::string& command);
    ~Ipp_Test_Printer();
    Ipp_Test_Printer(const Ipp_Test_Printer&) = delete;
    Ipp_Test_Printer& operator=(const Ipp_Test_Printer&) = delete;

    // Empty when the printer answers; otherwise why it does not.
    const std::string& failure() const { return m_failure; }
    std::string uri() const;
    // The PWG Raster documents of the jobs it received, kept in its spool
    // folder (beside them lie the outputs of the job command, ".prn").
    std::vector<std::filesystem::path> received_files() const;
    // The states of all its jobs (IPP job-state values) now; empty also when
    // the printer does not answer.
    std::vector<int> job_states() const;
    // The states of all its jobs, once none of them is still pending or
    // processing.
    std::vector<int> settled_job_states() const;
    // Waits until the states of its jobs are `states`; false when they do not
    // become that within the time a busy machine needs.
    bool wait_for_job_states(const std::vector<int>& states) const;
    // Stops the printer at once, as a printer that is switched off or loses
    // its network in the middle of a job.
    void go_away() { stop(m_printer); }

private:
    // Starts a program with its output in the log file `log` of the folder.
    pid_t spawn(const std::vector<std::string>& arguments, const std::string& log, const std::string& system_bus = {});
    static void stop(pid_t& pid);
    bool wait_until(const char* what, pid_t process, const std::function<bool()>& ready);
    // The states of its jobs, asked again until `done` takes them or the time
    // a busy machine needs has passed; the last answer.
    std::vector<int> poll_job_states(const std::function<bool(const std::vector<int>&)>& done) const;

    TempFolder m_folder{"ipp_printer"};
    int m_port = 0;
    pid_t m_bus = -1, m_printer = -1;
    std::string m_failure;
};
