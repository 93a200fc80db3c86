// Ids of the dialog templates, their controls and the bitmaps of the
// module and its language resource library.
#pragma once

#include "windows.h"

// The spool-status window: one template per kind of page, told apart by
// its second picture.
inline constexpr UINT kSpoolStatusToPortDialog = 112;   // printer data goes to a port
inline constexpr UINT kSpoolStatusToFileDialog = 116;   // printer data goes to a named file
inline constexpr UINT kSpoolStatusNoDrawingDialog = 117;  // no drawing action ran on the page
inline constexpr int kSpoolStatusCopiesText = 1041;     // "Number of Copies"
inline constexpr int kSpoolStatusPageText = 1042;       // "Current Page"

inline constexpr UINT kPrinterBitmap = 138;    // in every spool-status template
inline constexpr UINT kPortBitmap = 139;       // template 112
inline constexpr UINT kFileBitmap = 140;       // template 116
inline constexpr UINT kNoDrawingBitmap = 141;  // template 117

// The Custom Properties dialog. OK and Cancel are IDOK and IDCANCEL.
inline constexpr UINT kCustomPropertiesDialog = 101;
inline constexpr int kApplyColorConversionCheck = 1001;  // RASTER_ChangeColor
inline constexpr int kPaperTypeList = 1002;
inline constexpr int kHelpButton = 1003;
inline constexpr int kConvertAllToBlackCheck = 1005;     // RASTER_Draw2Black
inline constexpr int kQualityList = 1011;                // ColorCorrectMode
inline constexpr int kGammaList = 1012;
inline constexpr int kPaperTypeLabel = 1026;
inline constexpr int kGammaLabel = 1027;
inline constexpr int kBidirectionalCheck = 1028;
inline constexpr int kQualityLabel = 1031;
inline constexpr int kPaperConfigButton = 1032;
inline constexpr int kImportButton = 1033;
inline constexpr int kExportButton = 1034;
inline constexpr int kModeSettingsGroup = 1035;
inline constexpr int kCartridgeOptionGroup = 1036;
inline constexpr int kPhotoBlackRadio = 1037;           // CartrigeOpt 1
inline constexpr int kMatteBlackRadio = 1038;           // CartrigeOpt 0

// The three substitution rows: the "Apply" check box, the screen colour
// replaced and the colour printed instead.
struct SubstitutionRowIds {
    int apply;
    int screen_color;
    int print_color;
};
inline constexpr SubstitutionRowIds kSubstitutionRows[3] = {
    {1021, 1004, 1008},
    {1022, 1006, 1009},
    {1023, 1007, 1010},
};

// The Paper Config dialog. OK and Cancel are IDOK and IDCANCEL.
inline constexpr UINT kPaperConfigDialog = 133;
inline constexpr int kResetToDefaultsButton = 1031;
inline constexpr int kCutMethodList = 1032;
inline constexpr int kPaperThicknessEdit = 1033;
inline constexpr int kColorDensityTrackBar = 1034;
inline constexpr int kPaperFeedEdit = 1035;
inline constexpr int kColorDensityEdit = 1036;
inline constexpr int kDryingTimeEdit = 1037;
inline constexpr int kDryingTimeTrackBar = 1038;
inline constexpr int kPaperFeedTrackBar = 1039;
inline constexpr int kPaperSuctionTrackBar = 1040;
inline constexpr int kPlatenGapList = 1041;
