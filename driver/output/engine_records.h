// The print engine's records of a job (job, paper, ink and page records and
// the module list), made from the print settings, the page geometry and the
// engine selection of the page.
#pragma once

#include <cstdint>

#include "output/print_values.h"
#include "qx_peng56.h"

// The device's values at the time of the job.
struct EngineRecordInputs {
    const PrintSettings& settings;
    const PageGeometry& page;
    const EngineSelection& selection;
    int32_t dpi;
};

// The row of the print mode table for the paper of the printer variant at `dpi`.
int32_t print_mode_index(const PrintSettings& settings, int32_t dpi);
// The job record but for its paper geometry: the print mode row's fields,
// the constants and the engine's path (module-wide while the job runs). A
// print mode row outside the table leaves its fields as they were.
void fill_job_record(const EngineRecordInputs& in, EngineJobParams& job);
// The paper geometry of the job record from the media size row, the source
// and, for a user-defined size, the printable area's width and height in
// millimetres; `mediaFlag` 1 when the roll is cut after the plot.
void fill_paper_geometry_record(const EngineRecordInputs& in, float widthMm, float heightMm, int mediaFlag,
                                EngineJobParams& job);
// The paper record from the paper settings of the page's resolution.
void fill_paper_record(const PageGeometry& page, EnginePaperParams& paper);
// The ink record: the black ink of the cartridge.
void fill_ink_record(const PrintSettings& settings, EngineInkParams& ink);
// The page record: colour correction or print mode colour, quality, gamma.
void fill_page_record(const EngineRecordInputs& in, EnginePageParams& page);
// The sub-modules of the printer variant and the output callback; the
// paths are module-wide while the job runs.
void fill_module_list_record(const PrintSettings& settings, EngineModuleList& modules);
