/*
 * Holds the module-wide settings state, and merges the Paper Config values into it on OK.
 */
#include "properties/settings_state.h"

namespace {
PaperRecordStore g_paper_record_store;
}

PaperSettingRecord CurrentPaperRecord{};
bool SettingsCommitted = false;

PaperRecordStore& paper_record_store() { return g_paper_record_store; }

void take_paper_config_values(const PaperSettingRecord& edited) {
    // Gamma and bidirectional are restored from the previous record, so the dialog's copies of
    // them never take effect.
    const PaperSettingRecord kept = CurrentPaperRecord;
    CurrentPaperRecord = edited;
    CurrentPaperRecord.gamma = kept.gamma;
    CurrentPaperRecord.bidirectional = kept.bidirectional;
    SettingsCommitted = false;
}
