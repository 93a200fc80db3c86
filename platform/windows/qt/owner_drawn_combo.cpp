/*
 * Mirrors an owner-drawn combo box of the window tree as a QComboBox that paints pixels copied
 * from the tree's surface instead of texts. show_field keeps the closed field's pixels and their
 * offset, and paintEvent draws them over a combo frame with no text. When the list opens,
 * showPopup sends WM_DRAWITEM to the dialog once per entry, first plain and then selected, and
 * copies the field's pixels after each draw. EntryDelegate reads those images back by row through
 * entry() to paint and size the list's rows.
 */
#include "owner_drawn_combo.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <algorithm>

namespace win32qt {

namespace {

// The pixels of `area` of a surface.
QImage pixels_of(const win32ui::Surface& surface, const RECT& area) {
    // The area is clipped to the surface, so an area partly outside gives a smaller image and one
    // wholly outside an empty one; left -5 and right 20 on a 10-wide surface copy columns 0 to 9.
    const int left = std::max(0, static_cast<int>(area.left));
    const int top = std::max(0, static_cast<int>(area.top));
    const int right = std::min(surface.width, static_cast<int>(area.right));
    const int bottom = std::min(surface.height, static_cast<int>(area.bottom));
    QImage image(std::max(0, right - left), std::max(0, bottom - top), QImage::Format_RGB32);
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            image.setPixel(x - left, y - top,
                           0xFF000000u | surface.pixels[static_cast<std::size_t>(y) * surface.width + x]);
    return image;
}

// Draws each entry of the open list with the pixels the dialog drew for it.
class EntryDelegate : public QStyledItemDelegate {
public:
    explicit EntryDelegate(const OwnerDrawnCombo& combo) : QStyledItemDelegate(nullptr), m_combo(combo) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QImage drawn = m_combo.entry(index.row(), (option.state & QStyle::State_Selected) != 0);
        // No image for this row (the list was not opened through showPopup, or the row is out of
        // range) falls back to Qt's own text painting.
        if (drawn.isNull()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        painter->fillRect(option.rect, Qt::white);
        // The image is centred vertically in the row.
        painter->drawImage(option.rect.topLeft() + QPoint(0, (option.rect.height() - drawn.height()) / 2), drawn);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QSize text = QStyledItemDelegate::sizeHint(option, index);
        const QImage drawn = m_combo.entry(index.row(), false);
        // A drawn row is as tall as its image and as wide as the wider of the text and the image.
        return drawn.isNull() ? text : QSize(std::max(text.width(), drawn.width()), drawn.height());
    }

private:
    const OwnerDrawnCombo& m_combo;
};

}  // namespace

OwnerDrawnCombo::OwnerDrawnCombo(HWND handle, QWidget* parent) : QComboBox(parent), m_handle(handle) {
    auto* const delegate = new EntryDelegate(*this);
    // Parenting the delegate to the combo makes Qt delete it along with the combo.
    delegate->setParent(this);
    setItemDelegate(delegate);
}

void OwnerDrawnCombo::show_field(const win32ui::Surface& surface, const RECT& field) {
    QImage image = pixels_of(surface, field);
    const QPoint at(std::max(0, static_cast<int>(field.left)), std::max(0, static_cast<int>(field.top)));
    // An unchanged field skips the repaint that every refresh would otherwise cause.
    if (image == m_field && m_at == at) return;
    m_field = std::move(image);
    m_at = at;
    update();
}

QImage OwnerDrawnCombo::entry(int index, bool selected) const {
    const std::vector<QImage>& entries = m_entries[selected ? 1 : 0];
    return index >= 0 && static_cast<std::size_t>(index) < entries.size() ? entries[index] : QImage();
}

// The dialog draws each entry into the control's field, as Windows has it
// draw into the list; the field is painted again with the selection after.
void OwnerDrawnCombo::showPopup() {
    const std::optional<win32ui::WindowState> state = win32ui::window(m_handle);
    const auto* const box = state ? std::get_if<win32ui::ComboBox>(&state->control) : nullptr;
    // Images from the last opening are dropped, so a changed item count leaves no stale rows.
    for (std::vector<QImage>& entries : m_entries) entries.clear();
    if (box != nullptr) {
        for (const bool selected : {false, true})
            for (std::size_t i = 0; i < box->items.size(); ++i) {
                DRAWITEMSTRUCT item{};
                item.CtlType = ODT_COMBOBOX;
                item.CtlID = static_cast<UINT>(state->id);
                item.itemID = static_cast<UINT>(i);
                item.itemAction = ODA_DRAWENTIRE;
                item.itemState = selected ? ODS_SELECTED : 0;
                item.hwndItem = m_handle;
                item.rcItem = box->field;
                item.itemData = box->items[i].data;
                item.hDC = GetDC(m_handle);
                SendMessageW(state->parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
                ReleaseDC(m_handle, item.hDC);
                const std::optional<win32ui::WindowState> drawn = win32ui::window(m_handle);
                // If the control is gone after a draw, the list is not opened.
                if (!drawn) return;
                // Every entry is drawn into the same field rectangle, so its pixels must be copied
                // before the next draw covers them.
                m_entries[selected ? 1 : 0].push_back(pixels_of(drawn->surface, box->field));
            }
        // The last draw left a selected entry in the field, so the dialog repaints the field with
        // its real state.
        InvalidateRect(m_handle, nullptr, TRUE);
        UpdateWindow(m_handle);
    }
    QComboBox::showPopup();
}

void OwnerDrawnCombo::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // With no current text, the style draws an empty field, and the copied pixels cover it.
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (!m_field.isNull()) painter.drawImage(m_at, m_field);
}

}  // namespace win32qt
