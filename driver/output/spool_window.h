// The spool-status window of a print job: a modeless dialog of the message
// module with a bar for the current page and, for several copies, one for
// the copies. Its window procedure carries no context, so the window and its
// bars are module-wide (output/print_path_state.h).
#pragma once

#include <cstdint>

// Dialog templates of the language resource library.
enum SpoolDialog : int {
    SPOOL_DIALOG_TO_PORT = 112,  // printer data goes to a port
    SPOOL_DIALOG_TO_FILE = 116,  // printer data goes to a named file
    SPOOL_DIALOG_NO_DATA = 117,  // no drawing action ran on the page
};

// Controls of the templates.
enum SpoolControl : int {
    SPOOL_TEXT_COPIES = 1041,
    SPOOL_TEXT_PAGE = 1042,
};

// Opens the window over the active window. `page_range` is the page bar's
// range; with 2 copies or more there is a copies bar of range 100 and the
// caption names the copies, otherwise the texts say "Current Page".
void open_spool_window(int dialog, int32_t copies, int32_t page_range);
// The page bar: a new range (position 0) and one step.
void set_spool_page_range(int32_t range);
void step_spool_page_bar();
void step_spool_copies_bar();
// Ends the window; nothing when none is open.
void end_spool_window();

// Steps the page bar, and the copies bar once every threshold of steps
// (the page's rows times the copies, by 100), for plots of several copies.
class SpoolProgress {
public:
    SpoolProgress(int32_t rows, int32_t copies)
        : m_threshold(static_cast<float>(rows) * static_cast<float>(copies) / 100.0f), m_copies(copies) {}

    void restart() { m_counter = 0.0f; }
    void step();

private:
    float m_threshold;
    float m_counter = 0.0f;
    int32_t m_copies;
};
