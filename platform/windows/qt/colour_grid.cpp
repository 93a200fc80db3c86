// The colour dialog of indexed colours: a grid of swatches, 16 a row, the
// current one pressed; OK takes the pressed swatch, a double click takes
// the swatch clicked.

#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

#include "open_dialogs.h"
#include "standard_dialogs.h"

namespace win32qt {

namespace {

// Row is index / 16 and column is index % 16, so swatch 20 sits at row 1, column 4.
constexpr int kColumns = 16;
constexpr int kSwatchPixels = 16;

// A COLORREF is 0x00BBGGRR.
QColor colour_of(COLORREF colour) {
    // For 0x00FF8000: red is 0x00, green is 0x80, blue is 0xFF.
    return {static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
            static_cast<int>((colour >> 16) & 0xFF)};
}

class Swatch : public QToolButton {
public:
    Swatch(QColor colour, QWidget* parent) : QToolButton(parent) {
        setCheckable(true);
        setFixedSize(kSwatchPixels, kSwatchPixels);
        // Without background filling, the palette's button colour would not show as the swatch.
        setAutoFillBackground(true);
        QPalette colours = palette();
        colours.setColor(QPalette::Button, colour);
        setPalette(colours);
    }
    // Set by choose_colour; if left empty, a double click does nothing.
    std::function<void()> double_clicked;

protected:
    void mouseDoubleClickEvent(QMouseEvent*) override {
        if (double_clicked) double_clicked();
    }
};

}  // namespace

int choose_colour(HWND owner, const COLORREF* colours, std::size_t count, int current) {
    // While a script plays, no dialog is shown and the result is the same -1 as Cancel.
    if (script_playing()) return -1;
    QDialog dialog(open_dialog(owner));
    dialog.setWindowTitle(QStringLiteral("Color"));
    auto* const layout = new QVBoxLayout(&dialog);
    auto* const grid = new QGridLayout;
    grid->setSpacing(1);
    layout->addLayout(grid);
    // QButtonGroup is exclusive by default, so pressing a swatch releases the previous one.
    // checkedId is -1 if none is pressed, for example when current was out of range.
    QButtonGroup swatches;
    for (std::size_t index = 0; index < count; ++index) {
        auto* const swatch = new Swatch(colour_of(colours[index]), &dialog);
        swatch->setObjectName(QString::number(index));
        swatch->setChecked(static_cast<int>(index) == current);
        // Checks the swatch before accepting, so checkedId then reports the one double-clicked.
        swatch->double_clicked = [&dialog, swatch] {
            swatch->setChecked(true);
            dialog.accept();
        };
        swatches.addButton(swatch, static_cast<int>(index));
        grid->addWidget(swatch, static_cast<int>(index) / kColumns, static_cast<int>(index) % kColumns);
    }
    auto* const buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // Cancel or closing the window gives -1.
    if (dialog.exec() != QDialog::Accepted) return -1;
    return swatches.checkedId();
}

}  // namespace win32qt
