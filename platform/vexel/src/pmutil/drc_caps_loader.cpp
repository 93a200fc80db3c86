/*
 * Builds a plotter definition's capabilities from a model description file found next to its
 * driver, and can also seed the definition's configuration from that file. Load derives the file's
 * path, loads the file into a property model and reads it through one PM_Model_Reader. The
 * reader's fail throws, so the first missing or out-of-range entry ends the load with an error
 * that names the file. Media, resolutions, I/O abilities, custom ranges and custom items are read
 * in that order, because custom items check their values against the ranges already read.
 * PM_read_custom_ranges reads only the ranges from a given file.
 */
#include "pmutil/drc_caps_loader.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_set>

#include "model_reader.h"
#include "plotcfg/class_factory.h"
#include "plotcfg/part_copy.h"
#include "pmutil/configuration_file.h"
#include "vcreg/language.h"
#include "vexel/generation.h"

namespace {

// Operation name handed to every reader, and so carried by every error the reader raises.
constexpr const wchar_t* kOperation = L"PM_DRC_Caps_Loader::Load";
// The only unit of media sizes the host knows: millimetres.
constexpr int kMillimetres = 1;
// Resolutions the host takes, in dots per inch.
constexpr double kFinestResolution = 9600;

// Formats with a single %s consume only the first string; the second, empty by default, is then
// left unused.
VT_String problem(const wchar_t* format, const VT_String& first, const VT_String& second = {}) {
    VT_String text;
    text.Format(format, first.c_str(), second.c_str());
    return text;
}

// Sources are collected before any size is read, because each size must name a source already in
// the set. A size fails when its unit is not 1, a corner lies outside 0 to PM_longest_length, or
// its area is empty.
VT_Media_Capabilities read_media(const PM_Model_Reader& reader) {
    VT_Media_Capabilities media;
    // The names declared, looked up once per size.
    std::unordered_set<std::wstring> sources;
    for (const VT_String& source : reader.child_nodes(L"\\media\\sources")) {
        media.add_source(source, reader.text(PM_path(PM_path(L"\\media\\sources", source), L"description")));
        sources.insert(source.str());
    }
    for (const VT_String& size : reader.child_nodes(L"\\media\\sizes")) {
        const VT_String node = PM_path(L"\\media\\sizes", size);
        const VT_String source = reader.text(PM_path(node, L"source"));
        // The lookup is an exact wide-string match, so a source name that differs only in case
        // counts as undeclared.
        if (!sources.contains(source.str()))
            reader.fail(problem(L"media size \"%s\" names the source \"%s\", which \\media\\sources does not declare",
                                size, source));
        VT_Media_Description description;
        description.name = size;
        description.description = reader.text(PM_path(node, L"description"));
        if (reader.integer(PM_path(node, L"unit")) != kMillimetres)
            reader.fail(problem(L"media size \"%s\": the host knows only the unit 1 (millimetres)", size));
        description.unit_flag = kMillimetres;
        const auto length = [&](const wchar_t* name) {
            // The range is checked on the double before it is narrowed, so the float always holds
            // a value from 0 to 100000.
            return static_cast<float>(reader.real_within(PM_path(node, name), 0, PM_longest_length));
        };
        description.printable_area = {length(L"x1"), length(L"x2"), length(L"y1"), length(L"y2")};
        const VT_Printable_Area& area = description.printable_area;
        // Less-or-equal also rejects an area of zero width or height: x1 = 10 with x2 = 10 fails
        // here.
        if (area.x2 <= area.x1 || area.y2 <= area.y1)
            reader.fail(problem(L"media size \"%s\" has an empty printable area", size));
        media.add_size(source, description);
    }
    return media;
}

// The colour depths each colour system takes: indexed 256 colours, RGB 4
// (bytes a pixel), bitonal 2; a negative depth asks for grey levels.
bool is_known_depth(int system, int depth) {
    // The caller has already limited the system to the indexed-to-bitonal range. Any system other
    // than indexed or RGB takes only depth 2. RGB with -4 (grey levels) passes; RGB with 256
    // fails.
    switch (system) {
        case VT_COLOR_INDEXED: return depth == 256 || depth == -256;
        case VT_COLOR_RGB: return depth == 4 || depth == -4;
        default: return depth == 2;
    }
}

// Each resolution needs x and y from 1 to kFinestResolution dpi, a system in range and a depth
// that is_known_depth accepts for that system.
VT_ResColorMem_Capabilities read_resolutions(const PM_Model_Reader& reader) {
    VT_ResColorMem_Capabilities resolutions;
    for (const VT_String& name : reader.child_nodes(L"\\resolutions")) {
        const VT_String node = PM_path(L"\\resolutions", name);
        const double x = reader.real_within(PM_path(node, L"x"), 1, kFinestResolution);
        const double y = reader.real_within(PM_path(node, L"y"), 1, kFinestResolution);
        const int system = reader.integer_within(PM_path(node, L"system"), VT_COLOR_INDEXED, VT_COLOR_BITONAL);
        const int depth = reader.integer(PM_path(node, L"depth"));
        // The message is formatted here rather than through problem, which takes only strings,
        // because system and depth are integers.
        if (!is_known_depth(system, depth)) {
            VT_String text;
            text.Format(
                L"resolution \"%s\": colour system %d does not take the depth %d (models/README.md lists the pairs)",
                name.c_str(), system, depth);
            reader.fail(text);
        }
        resolutions.add_entry({name, static_cast<float>(x), static_cast<float>(y), depth, system});
    }
    return resolutions;
}

// Each child of \io\abilities enables one ability in one group; neither integer is range-checked
// here.
VT_Plotter_IO_Capabilities read_io(const PM_Model_Reader& reader) {
    VT_Plotter_IO_Capabilities io;
    for (const VT_String& name : reader.child_nodes(L"\\io\\abilities")) {
        const VT_String node = PM_path(L"\\io\\abilities", name);
        io.enable(reader.integer(PM_path(node, L"group")), reader.integer(PM_path(node, L"ability")));
    }
    return io;
}

// The range a long item declares: both bounds, or neither.
std::optional<PM_Custom_Range> read_range(const PM_Model_Reader& reader, const VT_String& node) {
    // If neither bound is present, the item has no range. If only one is present, reader.integer
    // throws on the other, so a lone bound is rejected.
    const auto properties = reader.properties(node);
    const auto declares = [&](const wchar_t* name) {
        return std::find(properties.begin(), properties.end(), VT_String(name)) != properties.end();
    };
    if (!declares(L"minimum") && !declares(L"maximum")) return std::nullopt;
    const PM_Custom_Range range{reader.integer(PM_path(node, L"minimum")), reader.integer(PM_path(node, L"maximum"))};
    // Equal bounds are allowed and pin the item to one value, for example minimum 3 and maximum 3.
    if (range.maximum < range.minimum) reader.fail(problem(L"custom item %s has a maximum below its minimum", node));
    return range;
}

// Keyed by item name. Items that declare no bounds get no entry, and read_custom then takes any
// integer for them.
PM_Custom_Ranges read_ranges(const PM_Model_Reader& reader) {
    PM_Custom_Ranges ranges;
    for (const VT_String& name : reader.child_nodes(L"\\custom"))
        if (const auto range = read_range(reader, PM_path(L"\\custom", name))) ranges.emplace(name.str(), *range);
    return ranges;
}

// Custom items with their declared values: "type" is "long" or "boolean";
// a long value lies within its declared range.
VT_Custom_Capabilities read_custom(const PM_Model_Reader& reader, const PM_Custom_Ranges& ranges) {
    VT_Custom_Capabilities custom;
    for (const VT_String& name : reader.child_nodes(L"\\custom")) {
        const VT_String node = PM_path(L"\\custom", name);
        const VT_String type = reader.text(PM_path(node, L"type"));
        const VT_String value = PM_path(node, L"value");
        // A long value is range-checked only when read_ranges found bounds under this same item
        // name.
        if (type == VT_String(L"long")) {
            const auto range = ranges.find(name.str());
            const int declared =
                range == ranges.end()
                    ? reader.integer(value)
                    : reader.integer_within(value, static_cast<int>(range->second.minimum),
                                            static_cast<int>(range->second.maximum));
            custom.add_item(name, VT_CUSTOM_LONG).set_data(VT_made(VT_Custom_Data::make_long(declared), L"PM_DRC_Caps_Loader::Load"));
        } else if (type == VT_String(L"boolean")) {
            custom.add_item(name, VT_CUSTOM_BOOLEAN).set_data(VT_made(VT_Custom_Data::make_boolean(reader.boolean(value)), L"PM_DRC_Caps_Loader::Load"));
        } else {
            // Any type other than the exact strings long and boolean throws, naming both the item
            // and the type.
            reader.fail(problem(L"custom item %s has the unknown type \"%s\"", name, type));
        }
    }
    return custom;
}

// The configuration's custom items: one per declared item, holding the declared value.
VT_Custom_Configuration declared_items(const VT_Custom_Capabilities& capabilities) {
    // Copies each capability item's name and type. The copy's data is rebuilt through make_long or
    // make_boolean from the declared value; an item without data stays without any.
    VT_Custom_Configuration items;
    for (const VT_Custom_Item& item : capabilities.items()) {
        VT_Custom_Item& copy = items.add_item(item.name(), item.type());
        if (const auto data = item.get_data())
            copy.set_data(item.type() == VT_CUSTOM_LONG ? VT_made(VT_Custom_Data::make_long(data->get_long()), L"PM_DRC_Caps_Loader::Load")
                                                        : VT_made(VT_Custom_Data::make_boolean(data->get_boolean()), L"PM_DRC_Caps_Loader::Load"));
    }
    return items;
}

}  // namespace

// Keeps the folder up to the last forward slash, drops the file name's last extension and appends
// .DRC. GetLanguage() is inserted before the name unless host_generation() is 10. Example:
// drivers/pen.dll gives drivers/, then the language, then pen.DRC. A name without a dot stays
// whole, because rfind returns npos and substr then keeps everything.
VT_String PM_model_description_path(const VT_String& driver_path) {
    const std::wstring& path = driver_path.str();
    const auto slash = path.rfind(L'/');
    const std::wstring folder = slash == std::wstring::npos ? L"" : path.substr(0, slash + 1);
    std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    name = name.substr(0, name.rfind(L'.'));
    VT_String description(folder);
    if (host_generation() != 10) description.concatenate(GetLanguage());
    description.concatenate(VT_String(name));
    description.concatenate(L".DRC");
    return description;
}

PM_DRC_Caps_Loader::PM_DRC_Caps_Loader() = default;
PM_DRC_Caps_Loader::PM_DRC_Caps_Loader(const VT_Smart_Pointer<VT_Error_Handler>& handler) : VT_Caps_Loader(handler) {}
PM_DRC_Caps_Loader::~PM_DRC_Caps_Loader() = default;

// Returns false when the definition, its meta capabilities, its driver path, its capabilities or
// its configuration is missing. Otherwise it returns true or throws from the reader.
bool PM_DRC_Caps_Loader::Load(const VT_Smart_Pointer<VT_Plotter_Definition>& definition, int policy) {
    if (!definition) return false;
    const auto meta = definition->get_meta_capabilities();
    const auto capabilities = definition->get_plotter_capabilities();
    const auto configuration = definition->get_plotter_configuration();
    if (!meta || meta->get_driver_path().is_empty() || !capabilities || !configuration) return false;

    const VT_String path = PM_model_description_path(meta->get_driver_path());
    PM_Property_Model model(error_handler());
    model.Load(path, PM_FILE_MODEL_DESCRIPTION, L"\\");
    const PM_Model_Reader reader(model, path, kOperation);

    // Every section is read before anything is set, so a throw leaves the definition's
    // capabilities unchanged.
    const VT_Media_Capabilities media = read_media(reader);
    const VT_ResColorMem_Capabilities resolutions = read_resolutions(reader);
    const VT_Plotter_IO_Capabilities io = read_io(reader);
    const PM_Custom_Ranges ranges = read_ranges(reader);
    const VT_Custom_Capabilities custom = read_custom(reader, ranges);
    capabilities->set_media_capabilities(&media);
    capabilities->set_res_color_mem_capabilities(&resolutions);
    capabilities->set_io_capabilities(&io);
    capabilities->set_custom_capabilities(&custom);

    // For any other policy, the custom configuration is first seeded with the declared values. The
    // model's \configuration section is then applied with the same capabilities and ranges.
    if (policy != VT_LOAD_CAPABILITIES_ONLY) {
        const VT_Custom_Configuration items = declared_items(custom);
        configuration->set_custom_configuration(&items);
        PM_apply_configuration(model, L"\\configuration", path, *capabilities, *configuration, ranges);
    }
    return true;
}

// Loads the file with an empty error handler and reads only the custom ranges; a bad range still
// throws through the reader.
PM_Custom_Ranges PM_read_custom_ranges(const VT_String& model_description) {
    PM_Property_Model model{VT_Smart_Pointer<VT_Error_Handler>()};
    model.Load(model_description, PM_FILE_MODEL_DESCRIPTION, L"\\");
    return read_ranges(PM_Model_Reader(model, model_description, kOperation));
}
