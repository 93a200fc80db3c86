// Media selection mapping: from the host's media names to the rows of the
// media size table, and the device's slots for the engine's job, paper, ink
// and page records and module list, which the print path makes
// (output/engine_records.h) from the device's values.
#include <span>
#include <string_view>

#include "description/custom_items.h"
#include "description/tables.h"
#include "output/engine_records.h"
#include "raster/raster_driver.h"

namespace {

// The host's names of the media sources, in MediaSource order.
constexpr std::wstring_view kMediaSourceNames[kMediaSourceCount] = {L"P0", L"P1", L"P2", L"P3"};

// Media size names of user-defined sizes begin with this.
constexpr std::wstring_view kUserSizePrefix = L"User-";

}  // namespace

void RASTER_Driver::read_media_source() {
    m_engine_selection.MediaSourceCode = MediaSourceRoll;
    const auto media = media_configuration();
    if (!media) return;
    for (int32_t source = 0; source < kMediaSourceCount; ++source)
        if (media->get_media_source().view() == kMediaSourceNames[source]) m_engine_selection.MediaSourceCode = source;
}

// Every candidate whose whole text begins the name selects its row; a later
// one overrides an earlier one, and a name that matches none keeps the row.
void RASTER_Driver::read_media_size() {
    const auto media = media_configuration();
    if (!media) return;
    std::wstring_view name = media->get_media_size().view();
    if (name.starts_with(kUserSizePrefix)) name = UserDefinedMediaName;
    const std::span<const NameRecord> candidates =
        MediaSizeCandidates(m_settings.Device_ID, m_engine_selection.MediaSourceCode);
    for (std::size_t row = 0; row < candidates.size(); ++row)
        if (name.starts_with(candidates[row].name)) m_engine_selection.MediaSizeIndex = static_cast<int32_t>(row);
}

EngineRecordInputs RASTER_Driver::engine_record_inputs() const {
    return {m_settings, m_page, m_engine_selection, m_dpi};
}

void RASTER_Driver::fill_job_params(EngineJobParams& job) {
    const auto media = media_configuration();
    const VT_Printable_Area area = media ? media->get_printable_area() : VT_Printable_Area{};
    const float widthMm = area.x2 - area.x1 + 1;
    const float heightMm = area.y2 - area.y1 + 1;
    const int mediaFlag = media && !media->get_auto_cut() ? 0 : 1;
    m_engine_selection.PrintModeIndex = print_mode_index(m_settings, m_dpi);
    fill_job_record(engine_record_inputs(), job);
    fill_paper_geometry(widthMm, heightMm, mediaFlag, job);
}

void RASTER_Driver::fill_paper_geometry(float widthMm, float heightMm, int mediaFlag, EngineJobParams& job) {
    fill_paper_geometry_record(engine_record_inputs(), widthMm, heightMm, mediaFlag, job);
}

void RASTER_Driver::fill_paper_params(EnginePaperParams& paper) { fill_paper_record(m_page, paper); }

EngineInkParams& RASTER_Driver::fill_ink_params(EngineInkParams& ink) {
    fill_ink_record(m_settings, ink);
    return ink;
}

void RASTER_Driver::fill_module_list(EngineModuleList& modules) { fill_module_list_record(m_settings, modules); }

EnginePageParams& RASTER_Driver::fill_page_params(EnginePageParams& page) {
    fill_page_record(engine_record_inputs(), page);
    return page;
}
