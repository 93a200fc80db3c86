/*
 * Gathers the module's dialog templates and bitmaps into two tables, published as two
 * pointer-and-count pairs declared in dialog_resources.h. The two property-dialog templates come
 * from their own files. The three spool-status templates are built here from one shared item
 * layout that differs only in its second picture. The bitmap pixels are drawn from patch lists at
 * compile time, and both tables point into arrays defined at namespace scope, so those arrays last
 * as long as the module.
 */
#include "resources/dialog_resources.h"

#include <iterator>

#include "dialog_texts.h"
#include "resources/dialog_ids.h"
#include "resources/dialog_templates.h"
#include "resources/pictures.h"
#include "winuser.h"

namespace {

constexpr DWORD kText = WS_CHILD | WS_VISIBLE | SS_LEFT;
// SS_BITMAP makes the static control show the bitmap whose id follows the style in the item,
// rather than a text.
constexpr DWORD kPicture = WS_CHILD | WS_VISIBLE | SS_BITMAP;

// The spool-status window: 220 x 68 units of 8 points (330 x 111 pixels).
// The window procedure adds its progress bars at 25 and 75 pixels from the
// top, 15 from the left, 300 x 20 pixels; each text stands above a bar, the
// pictures top right.
constexpr std::array<DIALOG_ITEM, 4> spool_status_items(UINT picture) {
    return {{
        {kSpoolStatusCopiesText, L"STATIC", kDialogTexts.number_of_copies, 10, 5, 150, 8, kText},
        {kSpoolStatusPageText, L"STATIC", kDialogTexts.current_page, 10, 36, 150, 8, kText},
        {-1, L"STATIC", L"", 172, 2, 14, 13, kPicture, kPrinterBitmap},
        {-1, L"STATIC", L"", 188, 2, 14, 13, kPicture, picture},
    }};
}

// There is one item array per template. Each must outlive the dialogs table, which keeps a pointer
// to its data.
constexpr auto kPortItems = spool_status_items(kPortBitmap);
constexpr auto kFileItems = spool_status_items(kFileBitmap);
constexpr auto kNoDrawingItems = spool_status_items(kNoDrawingBitmap);

// Only the id and the items differ between the three spool-status templates. Unlike the modal
// property dialogs, the style includes WS_VISIBLE, so the window shows as soon as it is created.
constexpr DIALOG_RESOURCE spool_status_dialog(UINT id, const std::array<DIALOG_ITEM, 4>& items) {
    return {id,
            kDialogTexts.spool_status_caption,
            L"MS Sans Serif",
            8,
            WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_MODALFRAME | DS_SETFONT,
            0,
            0,
            220,
            68,
            items.data(),
            items.size()};
}

const DIALOG_RESOURCE dialogs[] = {
    kCustomPropertiesTemplate,
    kPaperConfigTemplate,
    spool_status_dialog(kSpoolStatusToPortDialog, kPortItems),
    spool_status_dialog(kSpoolStatusToFileDialog, kFileItems),
    spool_status_dialog(kSpoolStatusNoDrawingDialog, kNoDrawingItems),
};

// Drawn at compile time, so the pixels are constant data and no drawing happens when the module
// loads.
constexpr PicturePixels kPrinterPicture = draw_picture(kPrinterPatches);
constexpr PicturePixels kPortPicture = draw_picture(kPortPatches);
constexpr PicturePixels kFilePicture = draw_picture(kFilePatches);
constexpr PicturePixels kEmptySheetPicture = draw_picture(kEmptySheetPatches);

// Every picture is kPictureSide square. The ids are the ones the spool-status items name, so each
// template finds its pictures by id.
const BITMAP_RESOURCE bitmaps[] = {
    {kPrinterBitmap, kPictureSide, kPictureSide, kPrinterPicture.data()},
    {kPortBitmap, kPictureSide, kPictureSide, kPortPicture.data()},
    {kFileBitmap, kPictureSide, kPictureSide, kFilePicture.data()},
    {kNoDrawingBitmap, kPictureSide, kPictureSide, kEmptySheetPicture.data()},
};

}  // namespace

// Callers see only a pointer and a count, not the array sizes.
const DIALOG_RESOURCE* const kDialogResources = dialogs;
const std::size_t kDialogResourceCount = std::size(dialogs);
const BITMAP_RESOURCE* const kBitmapResources = bitmaps;
const std::size_t kBitmapResourceCount = std::size(bitmaps);
