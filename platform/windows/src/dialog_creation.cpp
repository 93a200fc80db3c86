// Dialogs from dialog templates: CreateDialogParamW, MapDialogRect.

#include <optional>
#include <string>
#include <vector>

#include "dialog_creation.h"
#include "dialog_units.h"
#include "module_registry.h"
#include "module_resources.h"
#include "window_lifetime.h"
#include "window_focus.h"
#include "window_messages.h"
#include "window_presenter.h"

namespace {

// A picture's bitmap, when the module has it.
struct Image {
    // The bitmap's resource id, which a picture control takes as its image.
    UINT id;
    // The bitmap's size in pixels, added to the control's scaled top-left corner to size a
    // picture.
    LONG width;
    LONG height;
};

// One control of the template, with owned copies of its class name and text so that add_control
// reads nothing from the module.
struct Item {
    DIALOG_ITEM item;  // its texts are copied below
    std::wstring class_name;
    std::wstring text;
    std::optional<Image> image;
};

// A template copied out of the module, so that the dialog owes the module
// nothing once it is made.
struct Template {
    std::wstring caption;
    WORD font_size;
    DWORD style;
    RECT units;
    std::vector<Item> items;
};

// A null text becomes empty, so an item without a caption or a text still copies.
std::wstring text_of(const wchar_t* text) { return text == nullptr ? L"" : text; }

// Position and size to a rectangle: x 10, y 5, width 40, height 14 gives {10, 5, 50, 19}.
RECT units_of(short x, short y, short width, short height) { return {x, y, x + width, y + height}; }

// Copies a numbered template and the sizes of its items' bitmaps. It gives nothing when the module
// has no resource table (no last error is set) or has no such dialog
// (ERROR_RESOURCE_NAME_NOT_FOUND).
std::optional<Template> load_template(HINSTANCE module, LPCWSTR name) {
    // The lock is held until every text and bitmap size has been copied out of the table.
    std::lock_guard lock(win32::loader_lock());
    const RESOURCE_TABLE* const table = win32::resource_table(module);
    if (table == nullptr) return std::nullopt;
    // Templates are numbered; a named one is never found.
    const DIALOG_RESOURCE* const dialog =
        IS_INTRESOURCE(name) ? win32::find_dialog(*table, LOWORD(reinterpret_cast<ULONG_PTR>(name))) : nullptr;
    if (dialog == nullptr) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return std::nullopt;
    }
    Template copy{text_of(dialog->caption), dialog->font_size, dialog->style,
                  units_of(dialog->x, dialog->y, dialog->width, dialog->height), {}};
    for (std::size_t index = 0; index < dialog->item_count; ++index) {
        const DIALOG_ITEM& item = dialog->items[index];
        std::optional<Image> image;
        // An item whose bitmap is not found gets no image and keeps its template size.
        if (item.image != 0)
            if (const BITMAP_RESOURCE* bitmap = win32::find_bitmap(*table, item.image))
                image = Image{bitmap->id, bitmap->width, bitmap->height};
        copy.items.push_back({item, text_of(item.class_name), text_of(item.text), image});
    }
    return copy;
}

// Makes a control of the dialog; false when its class is not known.
bool add_control(HWND dialog, WORD font_size, const Item& item) {
    const DIALOG_ITEM& source = item.item;
    // Each control is scaled by the dialog's font size, so all controls share the dialog's base
    // units.
    RECT rect = win32::dialog_units_to_pixels(font_size, units_of(source.x, source.y, source.width, source.height));
    win32::Window* const control =
        win32::create_window(dialog, item.class_name, item.text, source.style | WS_CHILD, rect, source.id);
    if (control == nullptr) return false;
    // Only a picture whose bitmap was found is resized; the scaled top-left corner stays and the
    // template's width and height are dropped.
    if (auto* picture = std::get_if<win32ui::Picture>(&control->state.control); picture && item.image) {
        // A picture takes the size of its bitmap.
        picture->image = item.image->id;
        control->state.rect.right = rect.left + item.image->width;
        control->state.rect.bottom = rect.top + item.image->height;
    }
    // It is presented after resizing, so the backend first sees the bitmap's size.
    win32ui::detail::present(*control, win32ui::detail::Change::created);
    return true;
}

}  // namespace

namespace win32 {

HWND make_dialog(HINSTANCE module, LPCWSTR templateName, HWND parent, DLGPROC proc, LPARAM initParam, bool modal) {
    // The template is loaded before the window lock is taken, and the loader lock is released on
    // return, so this function never holds both locks at once.
    const std::optional<Template> source = load_template(module, templateName);
    if (!source) return nullptr;
    std::lock_guard lock(window_lock());
    // A parent handle that names no window gives null with no last error set.
    if (parent != nullptr && find_window(parent) == nullptr) return nullptr;

    // The dialog is made hidden and is shown only after WM_INITDIALOG.
    Window* const dialog = create_window(parent, WC_DIALOG, source->caption, source->style & ~WS_VISIBLE,
                                         dialog_units_to_pixels(source->font_size, source->units), 0);
    // MapDialogRect reads this size later and fails when it is zero.
    dialog->state.font_size = source->font_size;
    dialog->state.modal = modal;
    const HWND handle = dialog->state.handle;
    win32ui::detail::present(*dialog, win32ui::detail::Change::created);
    for (const Item& item : source->items) {
        // The first control that cannot be made ends the whole dialog.
        if (!add_control(handle, source->font_size, item)) {
            // The procedure never saw this dialog: it is not told of its end.
            destroy_window(handle);
            SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
            return nullptr;
        }
    }
    // The procedure is attached only once every control exists.
    find_window(handle)->proc = proc;
    const std::vector<HWND> controls = children_of(handle);
    // wParam is the first child, or null when the template has no items.
    const LRESULT focus_wanted = send_message(
        handle, WM_INITDIALOG, reinterpret_cast<WPARAM>(controls.empty() ? nullptr : controls[0]), initParam);
    // The procedure may have destroyed its dialog already.
    Window* const made = find_window(handle);
    if (made == nullptr) return nullptr;
    // A procedure answering non-zero leaves the focus to the system.
    if (focus_wanted != 0 && made->focus == nullptr)
        if (const HWND first = first_tab_stop(handle)) set_focus(first);
    // A modal dialog is always shown; a modeless one is shown only when its template has
    // WS_VISIBLE.
    if (modal || (source->style & WS_VISIBLE) != 0) {
        made->state.visible = true;
        made->state.style |= WS_VISIBLE;
        win32ui::detail::present(*made, win32ui::detail::Change::shown);
        set_active_window(handle);
    }
    return handle;
}

}  // namespace win32

// A modeless dialog, shown only when its template has WS_VISIBLE.
HWND CreateDialogParamW(HINSTANCE module, LPCWSTR templateName, HWND parent, DLGPROC proc, LPARAM initParam) {
    return win32::make_dialog(module, templateName, parent, proc, initParam, false);
}

// Converts the rectangle in place. It fails with ERROR_INVALID_PARAMETER for an unknown window, a
// null rectangle, a window that is not a dialog, or a dialog whose font size is zero.
BOOL MapDialogRect(HWND dialog, RECT* rect) {
    std::lock_guard lock(win32::window_lock());
    const win32::Window* const window = win32::find_window(dialog);
    if (window == nullptr || rect == nullptr || window->state.class_name != WC_DIALOG || window->state.font_size == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *rect = win32::dialog_units_to_pixels(window->state.font_size, *rect);
    return TRUE;
}
