// The custom-properties state kept once per loaded module. It outlives the
// dialogs, which run one at a time on the host's user-interface thread, so
// nothing here is locked.
#pragma once

#include "description/tables.h"
#include "properties/paper_record_store.h"

// The advanced settings of every paper type at both resolutions, filled from
// the definitions file each time the Custom Properties dialog opens.
PaperRecordStore& paper_record_store();

// The settings of the paper selected in the Custom Properties dialog at the
// current resolution. The Paper Config dialog reads and replaces all of them
// but gamma and bidirectional printing.
extern PaperSettingRecord CurrentPaperRecord;

// Whether the settings were committed by OK of the Custom Properties dialog
// and not changed since; Export is refused while it is false.
extern bool SettingsCommitted;

// OK of the Paper Config dialog: its seven values replace those of the
// current record (gamma and bidirectional printing stay), and the settings
// count as changed.
void take_paper_config_values(const PaperSettingRecord& edited);
