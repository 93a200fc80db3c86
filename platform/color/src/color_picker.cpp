// The colour dialog of "color.dll": the UI backend's dialog of indexed
// colours, shown with the colours of the caller's palette or the host's own.
#include "color_picker.h"

#include <vector>

#include "afxwin.h"
#include "host_color_index.h"
#include "win32_ui.h"
#include "wingdi.h"

namespace {

// The colours of the first `count` indexes: those of the palette selected
// into the context when it holds that many entries, otherwise the host's.
std::vector<COLORREF> offered_colours(CDC* dc, std::size_t count) {
    const auto palette = static_cast<HPALETTE>(dc == nullptr ? nullptr : GetCurrentObject(dc->GetSafeHdc(), OBJ_PAL));
    std::vector<PALETTEENTRY> entries(count);
    if (palette != nullptr && GetPaletteEntries(palette, 0, static_cast<UINT>(count), entries.data()) == count) {
        std::vector<COLORREF> colours;
        colours.reserve(count);
        for (const PALETTEENTRY& entry : entries) colours.push_back(RGB(entry.peRed, entry.peGreen, entry.peBlue));
        return colours;
    }
    const std::size_t own = std::min(count, HostColorIndex.size());
    return {HostColorIndex.begin(), HostColorIndex.begin() + static_cast<std::ptrdiff_t>(own)};
}

}  // namespace

void InitColorDLL() {}

int DoColorDialog(CDC* dc, int current, int count, int, int) {
    if (count <= 0) return current;
    const std::vector<COLORREF> colours = offered_colours(dc, static_cast<std::size_t>(count));
    return win32ui::choose_colour_index(GetActiveWindow(), colours, current).value_or(current);
}
