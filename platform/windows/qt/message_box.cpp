// Message boxes as QMessageBox: the tree's box types (OK, OK/Cancel,
// Yes/No) and icons.

#include "standard_dialogs.h"

#include <QMessageBox>

#include "open_dialogs.h"

namespace win32qt {

namespace {

// The mask keeps the icon bits of the type; any value other than these four icons shows no icon.
QMessageBox::Icon icon_of(UINT type) {
    switch (type & 0xF0u) {
        case MB_ICONERROR: return QMessageBox::Critical;
        case MB_ICONQUESTION: return QMessageBox::Question;
        case MB_ICONWARNING: return QMessageBox::Warning;
        case MB_ICONINFORMATION: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
    }
}

}  // namespace

int message_box(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    // While a script plays, the box is never shown: a Yes/No box answers Yes, and every other type
    // answers OK.
    if (script_playing()) return (type & 0x0Fu) == MB_YESNO ? IDYES : IDOK;
    QMessageBox box(icon_of(type), QString::fromWCharArray(caption), QString::fromWCharArray(text),
                    QMessageBox::NoButton, open_dialog(owner));
    switch (type & 0x0Fu) {
        case MB_OKCANCEL:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Ok);
            break;
        case MB_YESNO:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
            break;
        // Any other button type, such as MB_OK, gets a single OK button.
        default: box.setStandardButtons(QMessageBox::Ok);
    }
    switch (box.exec()) {
        case QMessageBox::Yes: return IDYES;
        case QMessageBox::No: return IDNO;
        case QMessageBox::Cancel: return IDCANCEL;
        // A result not matched above maps by box type: No for Yes/No, Cancel for OK/Cancel, and OK
        // otherwise.
        default: return (type & 0x0Fu) == MB_YESNO ? IDNO : (type & 0x0Fu) == MB_OKCANCEL ? IDCANCEL : IDOK;
    }
}

}  // namespace win32qt
