// File dialogs as Qt's own (non-native) QFileDialog.

#include <QFileDialog>
#include <QStringList>

#include "commdlg.h"
#include "open_dialogs.h"
#include "standard_dialogs.h"

namespace win32qt {

namespace {

// "Text (*.txt)|*.txt|All|*.*" as Qt's name filters; a description that
// does not end in its patterns gets them appended, as Qt reads them there.
QStringList name_filters(const std::wstring& filter) {
    const QStringList parts = QString::fromStdWString(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << (parts[i].endsWith(QLatin1Char(')')) ? parts[i] : parts[i] + " (" + patterns + ")");
    }
    return filters;
}

}  // namespace

void file_dialog(win32ui::RecordedFileDialog& dialog) {
    if (script_playing()) {
        dialog.answer.reset();
        return;
    }
    const QString title = !dialog.title.empty() ? QString::fromStdWString(dialog.title)
                          : dialog.save        ? QStringLiteral("Save As")
                                               : QStringLiteral("Open");
    QFileDialog chooser(open_dialog(dialog.owner), title, QString::fromStdWString(dialog.initial_folder));
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.setAcceptMode(dialog.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    chooser.setFileMode(!dialog.save && (dialog.flags & OFN_FILEMUSTEXIST) != 0 ? QFileDialog::ExistingFile
                                                                                 : QFileDialog::AnyFile);
    if (!dialog.save || (dialog.flags & OFN_OVERWRITEPROMPT) == 0)
        chooser.setOption(QFileDialog::DontConfirmOverwrite);
    if (const QStringList filters = name_filters(dialog.filter); !filters.isEmpty()) chooser.setNameFilters(filters);
    chooser.setDefaultSuffix(QString::fromStdWString(dialog.default_extension));
    // A pattern as the initial name ("*.px_") is no file to choose.
    if (dialog.file_name.find_first_of(L"*?") == std::wstring::npos)
        chooser.selectFile(QString::fromStdWString(dialog.file_name));
    if (chooser.exec() == QDialog::Accepted && !chooser.selectedFiles().isEmpty())
        dialog.answer = chooser.selectedFiles().front().toStdWString();
    else
        dialog.answer.reset();
}

}  // namespace win32qt
