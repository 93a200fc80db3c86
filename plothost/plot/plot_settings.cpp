/*
 * Turns the --media, --source, --resolution, --color and --copies values into a PlotSettings and
 * applies them to a plotter definition's configuration. read_plot_settings checks only what any
 * model would refuse. apply_plot_settings copies the current media configuration and entry index,
 * lets choose_media and choose_entry change those copies against the model's capabilities, and
 * writes the parts back only when every choice succeeded. A refusal is returned as text listing
 * what the model offers, while missing capabilities throw.
 */
#include "plot_settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Ties each --color word to its mode; read_plot_settings parses with this table and name_of prints
// from it.
struct ColourName {
    const char* name;
    ColourMode mode;
};

constexpr ColourName kColourNames[] = {
    {"rgb", ColourMode::rgb}, {"indexed", ColourMode::indexed}, {"grey", ColourMode::grey}, {"mono", ColourMode::mono}};

// Every ColourMode value has a row in kColourNames, so the find always lands on a row.
std::string name_of(ColourMode mode) { return std::ranges::find(kColourNames, mode, &ColourName::mode)->name; }

// Grey levels in either system (a negative depth), else the system's mode.
ColourMode colour_of(const VT_ResColorMem_Entry& entry) {
    if (entry.color_depth < 0) return ColourMode::grey;
    if (entry.color_system == VT_COLOR_RGB) return ColourMode::rgb;
    if (entry.color_system == VT_COLOR_BITONAL) return ColourMode::mono;
    // Any colour system other than RGB and bitonal counts as indexed.
    return ColourMode::indexed;
}

// The whole of `text` as a number; nullopt when it is not one.
template <class Number>
std::optional<Number> number_in(const std::string& text) {
    Number value{};
    // from_chars skips no leading spaces and takes no plus sign, and the end check refuses
    // trailing text, so "360dpi" and " 360" give nullopt, as does an int that overflows; for float
    // it also parses inf and nan.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string dpi_text(float dpi) {
    char text[32];
    // %g drops trailing zeros, so 360 prints as "360" and 72.5 as "72.5".
    std::snprintf(text, sizeof text, "%g", static_cast<double>(dpi));
    return text;
}

// Only ASCII capitals are folded; any other letter must match exactly.
wchar_t folded(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

// Whether the user's text names an item by its name or its description.
bool names(const std::wstring& text, const VT_String& name, const VT_String& description) {
    // ranges::equal also compares the lengths, so a prefix of a name does not match it.
    const auto same = [&](std::wstring_view other) { return std::ranges::equal(text, other, {}, folded, folded); };
    return same(name.view()) || same(description.view());
}

// Appended in place: GCC 12 at -O3 reports a false -Wrestrict for
// "literal" + std::string temporaries.
std::string quoted(std::string_view text) {
    std::string result(1, '"');
    result.append(text).append(1, '"');
    return result;
}

// The items' texts, separated by commas.
template <class Items, class Text>
std::string listed(const Items& items, Text text) {
    std::string list;
    // No separator goes before the first item, and an empty range gives an empty string.
    for (const auto& item : items) list += (list.empty() ? "" : ", ") + text(item);
    return list;
}

using Source = std::pair<VT_String, VT_String>;           // name, description
using Size = std::pair<VT_String, VT_Media_Description>;  // source name, size

// "P0 "Roll Paper"", as messages name a source.
std::string source_text(const Source& source) {
    return VT_narrow(source.first.view()) + " " + quoted(VT_narrow(source.second.view()));
}

std::string size_name(const Size& size) { return VT_narrow(size.second.name.view()); }

// Chooses the source and size the settings ask for into `media`; answers
// what the model does not offer.
std::string choose_media(const PlotSettings& settings, const VT_Media_Capabilities& capabilities,
                         VT_Media_Configuration& media) {
    // These are references into the capabilities, and the iterators below point into these lists.
    const std::vector<Source>& sources = capabilities.sources();
    const std::vector<Size>& sizes = capabilities.sizes();
    // Starts at the configured source, which may be missing from the list; source is then the end
    // iterator, and in_source matches nothing.
    auto source = std::ranges::find(sources, media.get_media_source(), &Source::first);
    if (settings.source) {
        const std::wstring wanted = VT_widen(*settings.source);
        // A --source replaces it, matched by name or by description.
        source = std::ranges::find_if(sources, [&](const Source& s) { return names(wanted, s.first, s.second); });
        if (source == sources.end())
            return "no media source " + quoted(*settings.source) + " (" + listed(sources, source_text) + ")";
    }
    const auto in_source = [&](const Size& size) { return source != sources.end() && size.first == source->first; };
    // Lists the chosen source's sizes for messages; it is called only where source points at a
    // real entry.
    const auto source_sizes = [&] {
        std::vector<Size> found;
        std::ranges::copy_if(sizes, std::back_inserter(found), in_source);
        return listed(found, size_name);
    };

    std::vector<Size>::const_iterator size;
    if (settings.media) {
        const std::wstring wanted = VT_widen(*settings.media);
        const auto named = [&](const Size& s) { return names(wanted, s.second.name, s.second.description); };
        // A size in the current source is preferred, so a size that several sources offer keeps
        // the chosen source.
        size = std::ranges::find_if(sizes, [&](const Size& s) { return in_source(s) && named(s); });
        // Only without --source does the search widen to every source, and the size found brings
        // its own source along: a size that only P3 offers moves the media to P3.
        if (size == sizes.end() && !settings.source) size = std::ranges::find_if(sizes, named);
        if (size == sizes.end() && settings.source)
            return "no media size " + quoted(*settings.media) + " in source " + source_text(*source) + " (" +
                   source_sizes() + ")";
        if (size == sizes.end())
            return "no media size " + quoted(*settings.media) + " (" + listed(sizes, size_name) + ")";
    } else {
        // With only --source given, the configured size name must exist in the new source;
        // otherwise the message asks for --media.
        size = std::ranges::find_if(
            sizes, [&](const Size& s) { return in_source(s) && s.second.name == media.get_media_size(); });
        if (size == sizes.end())
            return "no media size " + quoted(VT_narrow(media.get_media_size().view())) + " in source " +
                   source_text(*source) + "; choose one of its sizes with --media (" + source_sizes() + ")";
    }
    // Another size brings its own printable area; the same one keeps the configured area.
    if (size->first != media.get_media_source() || size->second.name != media.get_media_size()) {
        media.set_media_source(size->first);
        media.set_media_size(size->second.name);
        media.set_printable_area(size->second.printable_area);
    }
    return {};
}

// Chooses the resolution entry the settings ask for into `index`; answers
// what the model does not offer.
std::string choose_entry(const PlotSettings& settings, const VT_ResColorMem_Capabilities& capabilities, int& index) {
    // index arrives holding the configured entry, whose resolution and colour fill whichever of
    // the two was not asked for.
    const VT_ResColorMem_Entry* current = capabilities.get_entry(index);
    if (!current) throw std::runtime_error("the configuration selects no resolution");
    const float dpi = settings.dpi.value_or(current->x_resolution);
    const ColourMode colour = settings.colour.value_or(colour_of(*current));
    const std::vector<VT_ResColorMem_Entry>& entries = capabilities.entries();
    // The comparison is exact on floats, and both axes must equal the dpi asked for.
    const auto at_dpi = [&](const VT_ResColorMem_Entry& e) { return e.x_resolution == dpi && e.y_resolution == dpi; };
    const auto chosen =
        std::ranges::find_if(entries, [&](const VT_ResColorMem_Entry& e) { return at_dpi(e) && colour_of(e) == colour; });
    if (chosen != entries.end()) {
        // index becomes the position of the first entry that matches both.
        index = static_cast<int>(chosen - entries.begin());
        return {};
    }
    // What there is instead, each once: the resolutions when there is none
    // of this one, else the colour modes at this one.
    const bool no_such_dpi = std::ranges::none_of(entries, at_dpi);
    std::vector<std::string> offered;
    for (const VT_ResColorMem_Entry& entry : entries) {
        if (!no_such_dpi && !at_dpi(entry)) continue;
        std::string text = no_such_dpi ? dpi_text(entry.x_resolution) : name_of(colour_of(entry));
        if (std::ranges::find(offered, text) == offered.end()) offered.push_back(std::move(text));
    }
    const std::string list = " (" + listed(offered, [](const std::string& text) { return text; }) + ")";
    // With entries 360 rgb, 360 mono and 720 rgb, asking for 600 dpi answers "no resolution of 600
    // dpi (360, 720)", and asking for mono at 720 answers "no mono colour at 720 dpi (rgb)".
    if (no_such_dpi) return "no resolution of " + dpi_text(dpi) + " dpi" + list;
    return "no " + name_of(colour) + " colour at " + dpi_text(dpi) + " dpi" + list;
}

}  // namespace

// Values are checked in order and the first problem is answered, leaving the values read before it
// in settings.
std::string read_plot_settings(const CommandLine& line, PlotSettings& settings) {
    // Media and source stay raw text, because only apply_plot_settings can judge them against a
    // model.
    settings.media = line.value("--media");
    settings.source = line.value("--source");
    if (const std::optional<std::string> text = line.value("--resolution")) {
        settings.dpi = number_in<float>(*text);
        // !(x > 0) refuses NaN and isfinite refuses infinity, both of which from_chars can parse
        // from text.
        if (!settings.dpi || !std::isfinite(*settings.dpi) || !(*settings.dpi > 0))
            return "--resolution takes dots per inch, such as 360 or 720";
    }
    if (const std::optional<std::string> text = line.value("--color")) {
        // The match is exact and case-sensitive against the table's lowercase names.
        const auto named = std::ranges::find_if(kColourNames, [&](const ColourName& c) { return *text == c.name; });
        if (named == std::end(kColourNames)) return "--color takes rgb, indexed, grey or mono";
        settings.colour = named->mode;
    }
    if (const std::optional<std::string> text = line.value("--copies")) {
        settings.copies = number_in<int>(*text);
        // An unparsable value leaves copies empty, and an out-of-range one lies outside 1 to
        // kMostCopies; both are refused.
        if (!settings.copies || *settings.copies < 1 || *settings.copies > kMostCopies)
            return "--copies takes a whole number from 1 to " + std::to_string(kMostCopies);
    }
    return {};
}

std::string apply_plot_settings(const PlotSettings& settings, VT_Plotter_Definition& definition) {
    const auto capabilities = definition.get_plotter_capabilities();
    const auto configuration = definition.get_plotter_configuration();
    if (!capabilities || !configuration) throw std::runtime_error("the plotter has no capabilities loaded");
    const auto media_capabilities = capabilities->get_media_capabilities();
    const auto entries = capabilities->get_res_color_mem_capabilities();
    if (!media_capabilities || !entries) throw std::runtime_error("the plotter has no capabilities loaded");

    // Everything is chosen before any part changes.
    const auto current_media = configuration->get_media_configuration();
    // Works on a copy of the configured media, or on a default one when none is configured.
    VT_Media_Configuration media(current_media ? *current_media : VT_Media_Configuration());
    const bool new_media = settings.media || settings.source;
    if (new_media)
        if (std::string problem = choose_media(settings, *media_capabilities, media); !problem.empty()) return problem;
    // Copies need no check against the model, since read_plot_settings already bounded them.
    if (settings.copies) media.set_copies(*settings.copies);

    const auto current_entry = configuration->get_res_color_mem_configuration();
    // Without a configured entry, the index starts at 0, and choose_entry throws if that names no
    // entry.
    int index = current_entry ? current_entry->get_current_entry() : 0;
    const bool new_entry = settings.dpi || settings.colour;
    if (new_entry)
        if (std::string problem = choose_entry(settings, *entries, index); !problem.empty()) return problem;

    // Copies given alone still rewrite the media configuration, because the count is stored there.
    if (new_media || settings.copies) configuration->set_media_configuration(&media);
    if (new_entry) {
        // A fresh entry configuration carrying only the chosen index replaces the configured one.
        VT_ResColorMem_Configuration entry;
        entry.set_current_entry(index);
        configuration->set_res_color_mem_configuration(&entry);
    }
    return {};
}
