// The settings `plothost plot` takes on its command line (--media, --source,
// --resolution, --color, --copies), applied over the plotter configuration
// (the --config file's, or the model description's default) through the
// host's configuration objects, as a configuration file is applied: each
// part the settings touch is copied, changed and handed back.
#pragma once

#include <optional>
#include <string>

#include "command_line.h"
#include "plotcfg/plotter_definition.h"

// The colour modes, each standing for the resolution entries of one colour
// system and depth: rgb (RGB colour), indexed (indexed colour), grey (grey
// levels, in either system) and mono (bitonal).
enum class ColourMode { rgb, indexed, grey, mono };

struct PlotSettings {
    std::optional<std::string> media;   // a media size's name or description
    std::optional<std::string> source;  // a media source's name or description
    std::optional<float> dpi;
    std::optional<ColourMode> colour;
    std::optional<int> copies;
};

// The options, as CommandLine takes them.
inline constexpr const char* kPlotSettingOptions[] = {"--media", "--source", "--resolution", "--color", "--copies"};

inline constexpr int kMostCopies = 999;

// Reads the settings from the command line. Answers what is wrong with a
// value that no plotter could take (a resolution that is not a number, an
// unknown colour mode, copies outside 1 to kMostCopies); empty when nothing is.
std::string read_plot_settings(const CommandLine& line, PlotSettings& settings);

// Applies the settings to the definition's configuration. Names and
// descriptions match without regard to the case of ASCII letters. A size
// asked for alone is looked for in the configured source first, then in
// the others (and takes its source along); a source asked for alone keeps
// the configured size when the source has it. A new size brings its own
// printable area. A resolution or a colour mode asked for alone keeps the
// configured entry's other half. Answers what the model does not offer,
// with what it offers ("no media size \"A5\" (A4_Roll_Paper_Portrait,
// ...)"); empty when the settings are applied. Host errors are thrown.
std::string apply_plot_settings(const PlotSettings& settings, VT_Plotter_Definition& definition);
