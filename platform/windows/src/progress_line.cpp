/*
 * Builds a one-line text for a dialog from its visible progress bars and plain static texts. Both
 * are sorted by their top edge, and each bar is paired with a label text. The entries are then
 * joined with " | " after the dialog's caption. For each bar it also records how many quarters of
 * its range have passed. A dialog without a visible bar gives an empty line.
 */
#include "progress_line.h"

#include <algorithm>

namespace win32ui::detail {

namespace {

const WindowState& state_of(HWND handle) { return win32::find_window(handle)->state; }

bool is_text(const WindowState& control) {
    // Only a visible "STATIC" with non-empty text and no control state counts as text.
    return control.visible && control.class_name == L"STATIC" &&
           std::holds_alternative<std::monostate>(control.control) && !control.text.empty();
}

int percent(const ProgressBar& bar) {
    // An empty or reversed range reads as 0%.
    if (bar.high <= bar.low) return 0;
    const long long done = std::clamp<long long>(bar.position, bar.low, bar.high) - bar.low;
    // Example: low 10, high 30 and position 25 give done 15, and 15 * 100 / 20 is 75. The long
    // long type keeps the product and the width from overflowing.
    return static_cast<int>(done * 100 / (static_cast<long long>(bar.high) - bar.low));
}

// An entry of the line: a bar with its label, or a text on its own.
struct Entry {
    LONG top;
    const WindowState* label;
    const ProgressBar* bar;
};

}  // namespace

ProgressLine progress_line(const win32::Window& dialog) {
    std::vector<const WindowState*> texts;
    std::vector<const WindowState*> bars;
    for (HWND child : win32::children_of(dialog.state.handle)) {
        const WindowState& control = state_of(child);
        if (is_text(control)) texts.push_back(&control);
        if (control.visible && std::holds_alternative<ProgressBar>(control.control)) bars.push_back(&control);
    }
    if (bars.empty()) return {};
    const auto by_top = [](const WindowState* a, const WindowState* b) { return a->rect.top < b->rect.top; };
    // Stable sorts keep child order among equal tops, and that order decides which of two texts at
    // one height a bar takes.
    std::ranges::stable_sort(texts, by_top);
    std::ranges::stable_sort(bars, by_top);

    // Each bar is labelled by the nearest text above it that no bar higher
    // up took; the texts left over are shown on their own.
    std::vector<Entry> entries;
    std::vector<bool> used(texts.size(), false);
    ProgressLine line;
    for (const WindowState* bar : bars) {
        const WindowState* label = nullptr;
        // Scans from the lowest text upward and takes the first unused one whose bottom is at or
        // above the bar's top.
        for (std::size_t index = texts.size(); index-- > 0;) {
            if (!used[index] && texts[index]->rect.bottom <= bar->rect.top) {
                used[index] = true;
                label = texts[index];
                break;
            }
        }
        const ProgressBar& state = std::get<ProgressBar>(bar->control);
        entries.push_back({bar->rect.top, label, &state});
        // The value is 4 only at 100%; 99% still gives 3.
        line.quarters.push_back(percent(state) / 25);
    }
    for (std::size_t index = 0; index < texts.size(); ++index)
        if (!used[index]) entries.push_back({texts[index]->rect.top, texts[index], nullptr});
    // A labelled bar is placed by the bar's top, not by its label's.
    std::ranges::stable_sort(entries, {}, &Entry::top);

    line.text = dialog.state.text.empty() ? L"" : dialog.state.text + L": ";
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const Entry& entry = entries[index];
        if (index > 0) line.text += L" | ";
        if (entry.label != nullptr) line.text += entry.label->text;
        if (entry.label != nullptr && entry.bar != nullptr) line.text += L' ';
        if (entry.bar != nullptr) line.text += std::to_wstring(percent(*entry.bar)) + L'%';
    }
    return line;
}

}  // namespace win32ui::detail
