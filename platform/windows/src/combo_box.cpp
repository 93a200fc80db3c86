/*
 * Keeps the state of a drop-down list combo box and answers its CB_ and text messages: its items
 * with their data, the selected index and whether the list is dropped. Changes to the items or the
 * selection are pushed to the presenter, and selection changes also invalidate the window.
 * pick_entry plays a user's choice as drop, select and close, sending CBN_ notifications to the
 * parent. After each notification it finds the window again, since the parent's procedure may
 * change the tree. paint_combo_box hands the drawing of an owner-drawn box to its parent with
 * WM_DRAWITEM.
 */
#include "combo_box.h"

#include <algorithm>
#include <cwctype>

#include "control_notify.h"
#include "device_context.h"
#include "dialog_font.h"
#include "window_focus.h"
#include "window_messages.h"
#include "window_painting.h"
#include "window_presenter.h"

namespace win32 {

namespace {

// Pixels between the box's edge and its text field on each side.
constexpr int border = 3;
// Width kept free at the right for the drop arrow, outside the field.
constexpr int arrow_width = 17;

bool valid_index(const win32ui::ComboBox& box, long long index) {
    return index >= 0 && index < static_cast<long long>(box.items.size());
}

bool starts_with(std::wstring_view text, std::wstring_view prefix, bool whole) {
    // An empty prefix never matches, so searching for an empty string fails. With `whole` the
    // lengths must also agree, which makes this an exact match that ignores case.
    if (prefix.empty() || text.size() < prefix.size() || (whole && text.size() != prefix.size())) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](wchar_t a, wchar_t b) { return std::towupper(a) == std::towupper(b); });
}

// The first entry after `start` (from the first for -1), wrapping round.
LRESULT find(const win32ui::ComboBox& box, WPARAM start, LPARAM text, bool whole) {
    if (text == 0 || box.items.empty()) return CB_ERR;
    const std::wstring_view wanted = reinterpret_cast<LPCWSTR>(text);
    const std::size_t count = box.items.size();
    // The start is first cut to int, so a WPARAM of -1 (all bits set) becomes -1 and fails
    // valid_index, and the search then begins at entry 0.
    const long long after = static_cast<int>(static_cast<std::intptr_t>(start));
    const std::size_t first = valid_index(box, after) ? static_cast<std::size_t>(after) + 1 : 0;
    for (std::size_t step = 0; step < count; ++step) {
        // The search wraps round: with 4 items and start 2, entries 3, 0, 1 and 2 are tried in
        // that order, the start last.
        const std::size_t index = (first + step) % count;
        if (starts_with(box.items[index].text, wanted, whole)) return static_cast<LRESULT>(index);
    }
    return CB_ERR;
}

void select(Window& window, win32ui::ComboBox& box, int index) {
    if (box.selection == index) return;
    box.selection = index;
    invalidate(window);
    win32ui::detail::present(window, win32ui::detail::Change::state);
}

LRESULT insert(Window& window, win32ui::ComboBox& box, long long at, LPARAM text) {
    // A null text inserts an empty entry.
    const std::wstring item = text == 0 ? L"" : reinterpret_cast<LPCWSTR>(text);
    // An index outside the list, such as the -1 passed for CB_ADDSTRING, appends the entry.
    const auto index = valid_index(box, at) ? static_cast<std::size_t>(at) : box.items.size();
    box.items.insert(box.items.begin() + static_cast<std::ptrdiff_t>(index), {item, 0});
    // The selection keeps pointing at the same entry: with selection 2 and an insert at 1 it
    // becomes 3, while no selection (-1) stays -1.
    if (box.selection >= static_cast<int>(index)) ++box.selection;
    win32ui::detail::present(window, win32ui::detail::Change::state);
    return static_cast<LRESULT>(index);
}

LRESULT copy_text(const std::wstring& text, LPARAM buffer) {
    // The terminator is copied too, so the caller's buffer must hold size + 1 characters. The
    // returned length leaves the terminator out.
    if (buffer != 0) std::copy_n(text.c_str(), text.size() + 1, reinterpret_cast<LPWSTR>(buffer));
    return static_cast<LRESULT>(text.size());
}

// Drops or closes the list, telling the dialog.
void set_dropped(HWND handle, bool dropped) {
    Window* const window = find_window(handle);
    auto& box = std::get<win32ui::ComboBox>(window->state.control);
    if (box.dropped == dropped) return;
    box.dropped = dropped;
    win32ui::detail::present(*window, win32ui::detail::Change::state);
    // Closing sends CBN_SELENDOK before CBN_CLOSEUP, while dropping sends only CBN_DROPDOWN. In
    // both cases the state is set and presented before the parent hears of it.
    if (!dropped) notify_command(handle, CBN_SELENDOK);
    notify_command(handle, dropped ? CBN_DROPDOWN : CBN_CLOSEUP);
}

}  // namespace

win32ui::ComboBox new_combo_box(int font_size, RECT& rect) {
    win32ui::ComboBox box;
    const std::optional<FontMetrics> metrics = dialog_font_metrics(font_size);
    // 13 pixels is the height used when the font has no metrics, and each item is 2 pixels taller
    // than the font.
    box.item_height = (metrics ? metrics->height : 13) + 2;
    // The closed height replaces the template's, which included the dropped list: an item height
    // of 15 gives 15 + 2 * 3 = 21.
    rect.bottom = rect.top + box.item_height + 2 * border;
    // The field's right edge never falls left of `border`, however narrow the box is.
    box.field = {border, border, std::max(border, rect.right - rect.left - border - arrow_width),
                 border + box.item_height};
    return box;
}

std::optional<LRESULT> combo_box_message(Window& window, win32ui::ComboBox& box, UINT message, WPARAM wParam,
                                         LPARAM lParam) {
    // The index is read as signed, so a wParam of -1 stays -1 and fails valid_index.
    const auto index = static_cast<long long>(static_cast<std::intptr_t>(wParam));
    switch (message) {
        case CB_ADDSTRING: return insert(window, box, -1, lParam);
        case CB_INSERTSTRING: return insert(window, box, index, lParam);
        case CB_DELETESTRING:
            if (!valid_index(box, index)) return CB_ERR;
            box.items.erase(box.items.begin() + static_cast<std::ptrdiff_t>(index));
            // Deleting the selected entry clears the selection, and deleting an entry before it
            // moves the selection down one so it keeps the same entry.
            if (box.selection == index) select(window, box, -1);
            else if (box.selection > index) --box.selection;
            win32ui::detail::present(window, win32ui::detail::Change::state);
            // Returns the number of entries left.
            return static_cast<LRESULT>(box.items.size());
        case CB_RESETCONTENT:
            box.items.clear();
            select(window, box, -1);
            win32ui::detail::present(window, win32ui::detail::Change::state);
            return 0;
        case CB_GETCOUNT: return static_cast<LRESULT>(box.items.size());
        case CB_GETCURSEL: return box.selection;
        case CB_SETCURSEL:
            // An out-of-range index, -1 included, clears the selection and returns CB_ERR.
            select(window, box, valid_index(box, index) ? static_cast<int>(index) : -1);
            return valid_index(box, index) ? index : CB_ERR;
        case CB_GETLBTEXT: return valid_index(box, index) ? copy_text(box.items[index].text, lParam) : CB_ERR;
        case CB_GETLBTEXTLEN:
            return valid_index(box, index) ? static_cast<LRESULT>(box.items[index].text.size()) : CB_ERR;
        case CB_FINDSTRING: return find(box, wParam, lParam, false);
        case CB_FINDSTRINGEXACT: return find(box, wParam, lParam, true);
        case CB_SELECTSTRING: {
            const LRESULT found = find(box, wParam, lParam, false);
            // select sends no notification, so CB_SELECTSTRING, like CB_SETCURSEL, raises no
            // CBN_SELCHANGE.
            if (found != CB_ERR) select(window, box, static_cast<int>(found));
            return found;
        }
        case CB_GETITEMDATA: return valid_index(box, index) ? static_cast<LRESULT>(box.items[index].data) : CB_ERR;
        case CB_SETITEMDATA:
            if (!valid_index(box, index)) return CB_ERR;
            box.items[index].data = static_cast<ULONG_PTR>(lParam);
            invalidate(window);
            return TRUE;
        case CB_GETITEMHEIGHT: return box.item_height;
        case CB_SHOWDROPDOWN: set_dropped(window.state.handle, wParam != 0); return TRUE;
        case CB_GETDROPPEDSTATE: return box.dropped ? TRUE : FALSE;
        // The text of a drop-down list is that of its selected entry.
        case WM_SETTEXT: return CB_ERR;
        case WM_GETTEXT: {
            const std::wstring text = valid_index(box, box.selection) ? box.items[box.selection].text : L"";
            auto* const buffer = reinterpret_cast<LPWSTR>(lParam);
            if (buffer == nullptr || wParam == 0) return 0;
            // At most wParam - 1 characters are copied, which leaves room for the terminator:
            // wParam 4 and the text "Hello" give "Hel" and return 3.
            const std::size_t length = std::min(text.size(), static_cast<std::size_t>(wParam - 1));
            std::copy_n(text.begin(), length, buffer);
            buffer[length] = L'\0';
            return static_cast<LRESULT>(length);
        }
        case WM_GETTEXTLENGTH:
            return valid_index(box, box.selection) ? static_cast<LRESULT>(box.items[box.selection].text.size()) : 0;
        default: return std::nullopt;
    }
}

bool pick_entry(HWND handle, int index) {
    Window* window = find_window(handle);
    // A disabled or hidden box takes no pick from the user.
    if (window == nullptr || !window->state.enabled || !window->state.visible) return false;
    auto* box = std::get_if<win32ui::ComboBox>(&window->state.control);
    if (box == nullptr || !valid_index(*box, index)) return false;
    set_focus(handle);
    set_dropped(handle, true);
    // Dropping the list told the parent, whose procedure may have destroyed the box. In that case
    // nothing more is done, yet the pick still counts as made.
    if ((window = find_window(handle)) == nullptr) return true;
    // The pointer is fetched again because the tree may have changed under the old one.
    box = &std::get<win32ui::ComboBox>(window->state.control);
    // Picking the entry that is already selected sends no CBN_SELCHANGE, but the list still drops
    // and closes.
    if (box->selection != index) {
        select(*window, *box, index);
        notify_command(handle, CBN_SELCHANGE);
    }
    // The CBN_SELCHANGE handler may also have destroyed the box.
    if (find_window(handle) != nullptr) set_dropped(handle, false);
    return true;
}

void paint_combo_box(HWND handle) {
    Window* const window = find_window(handle);
    const auto& box = std::get<win32ui::ComboBox>(window->state.control);
    // Only owner-drawn boxes are painted here; any other box returns without drawing.
    if ((window->state.style & CBS_OWNERDRAWFIXED) == 0) return;
    const bool has_item = valid_index(box, box.selection);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_COMBOBOX;
    item.CtlID = static_cast<UINT>(window->state.id);
    // An itemID of -1 tells the parent that no item is selected.
    item.itemID = has_item ? static_cast<UINT>(box.selection) : static_cast<UINT>(-1);
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = ODS_COMBOBOXEDIT | (window->state.enabled ? 0u : static_cast<UINT>(ODS_DISABLED)) |
                     (window->state.focused ? static_cast<UINT>(ODS_FOCUS | ODS_SELECTED) : 0u);
    item.hwndItem = handle;
    item.rcItem = box.field;
    item.itemData = has_item ? box.items[box.selection].data : 0;
    const DeviceContext context(handle);
    item.hDC = context.handle();
    send_message(window->state.parent, WM_DRAWITEM, static_cast<WPARAM>(item.CtlID), reinterpret_cast<LPARAM>(&item));
    // The window is looked up again after WM_DRAWITEM, because the parent's procedure may have
    // destroyed it.
    if (Window* const drawn = find_window(handle)) win32ui::detail::present(*drawn, win32ui::detail::Change::pixels);
}

}  // namespace win32
