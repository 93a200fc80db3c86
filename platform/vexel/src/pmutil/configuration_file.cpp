/*
 * Moves a plotter configuration between a property model file and a VT_Std_Plotter_Configuration.
 * Loading reads the file into a PM_Property_Model and checks that the root holds only a
 * configuration node. PM_apply_configuration then reads each part through a PM_Model_Reader,
 * checking unknown names, types, ranges and the plotter's capabilities. The configuration's
 * setters run only after every part has been read and checked. Saving writes the parts the
 * configuration holds back under \configuration, using the same entry names.
 */
#include "pmutil/configuration_file.h"

#include <algorithm>

#include "model_reader.h"
#include "plotcfg/part_copy.h"

namespace {

constexpr const wchar_t* kOperation = L"PM_apply_configuration";
// The names allowed directly in the configuration node; its child nodes are listed where it is
// checked.
constexpr std::initializer_list<const wchar_t*> kKnownEntries = {L"media_source", L"media_size", L"resolution",
                                                                  L"copies",       L"auto_cut",   L"port"};
// The order x1, x2, y1, y2 is relied on by both the reading loop and the saving loop.
constexpr std::initializer_list<const wchar_t*> kAreaEntries = {L"x1", L"x2", L"y1", L"y2"};

// format must hold exactly one %s, which receives value.
VT_String problem(const wchar_t* format, const VT_String& value) {
    VT_String text;
    text.Format(format, value.c_str());
    return text;
}

bool is_one_of(const VT_String& name, std::initializer_list<const wchar_t*> known) {
    return std::any_of(known.begin(), known.end(), [&](const wchar_t* entry) { return name == VT_String(entry); });
}

// Every property and child node of a node must be one we know.
void check_entries(const PM_Model_Reader& reader, const VT_String& node, std::initializer_list<const wchar_t*> entries,
                   std::initializer_list<const wchar_t*> nodes) {
    for (const VT_String& name : reader.properties(node))
        if (!is_one_of(name, entries)) reader.fail(problem(L"unknown configuration entry \"%s\"", name));
    for (const VT_String& name : reader.child_nodes(node))
        if (!is_one_of(name, nodes)) reader.fail(problem(L"unknown configuration node \"%s\"", name));
}

// An optional entry: absent, the caller keeps its default; present, it must
// have its type (the reader fails otherwise).
bool present(const PM_Model_Reader& reader, const VT_String& node, const wchar_t* name) {
    // Checks only that the name is present; the typed read that follows checks the type.
    const auto names = reader.properties(node);
    return std::find(names.begin(), names.end(), VT_String(name)) != names.end();
}

// User-defined sizes are named so; their paper is the user's to choose.
bool is_user_defined(const VT_String& size) {
    // For example, "User-Size1" or "UserDefined" qualifies.
    return size.view().starts_with(L"User-") || size.view().starts_with(L"UserDefined");
}

// The printable area chosen (the size's own when none is given): finite
// millimetres inside the size's printable area, or, for a user-defined
// size, anywhere within the longest length; not empty.
VT_Printable_Area read_printable_area(const PM_Model_Reader& reader, const VT_String& node,
                                      const VT_Media_Description& size) {
    check_entries(reader, node, kAreaEntries, {});
    // No area entries means the size's own area is used. Once any entry is given, all four are
    // read.
    if (reader.properties(node).empty()) return size.printable_area;
    const auto longest = static_cast<float>(PM_longest_length);
    const VT_Printable_Area paper =
        is_user_defined(size.name) ? VT_Printable_Area{0, longest, 0, longest} : size.printable_area;
    VT_Printable_Area area;
    // x1 and x2 are both bounded by the paper's x range, and y1 and y2 by its y range.
    const std::pair<float*, std::pair<float, float>> values[] = {{&area.x1, {paper.x1, paper.x2}},
                                                                 {&area.x2, {paper.x1, paper.x2}},
                                                                 {&area.y1, {paper.y1, paper.y2}},
                                                                 {&area.y2, {paper.y1, paper.y2}}};
    // Steps through kAreaEntries alongside values, so both must list the coordinates in the same
    // order.
    const wchar_t* const* name = kAreaEntries.begin();
    for (const auto& [value, bounds] : values)
        *value = static_cast<float>(reader.real_within(PM_path(node, *name++), bounds.first, bounds.second));
    // For example, x1 = 10 and x2 = 10 leaves no width.
    if (area.x2 <= area.x1 || area.y2 <= area.y1) reader.fail(L"the printable area is empty");
    return area;
}

VT_Media_Configuration read_media(const PM_Model_Reader& reader, const VT_String& node,
                                  const VT_Media_Capabilities& capabilities, const VT_Media_Configuration& current) {
    // Starts from the current media, so any field not read here keeps its value.
    VT_Media_Configuration media(current);
    const VT_String source = reader.text(PM_path(node, L"media_source"));
    const VT_String size = reader.text(PM_path(node, L"media_size"));
    const auto& sizes = capabilities.sizes();
    const auto found = std::find_if(sizes.begin(), sizes.end(),
                                    [&](const auto& entry) { return entry.first == source && entry.second.name == size; });
    if (found == sizes.end()) {
        VT_String text;
        text.Format(L"media size \"%s\" of source \"%s\" is not offered by the plotter", size.c_str(), source.c_str());
        reader.fail(text);
    }
    media.set_media_source(source);
    media.set_media_size(size);

    media.set_printable_area(read_printable_area(reader, PM_path(node, L"printable_area"), found->second));

    // Defaults to 1 copy when the entry is absent.
    int copies = 1;
    if (present(reader, node, L"copies")) copies = reader.integer(PM_path(node, L"copies"));
    if (copies < 1) reader.fail(L"copies must be 1 or more");
    media.set_copies(copies);
    // auto_cut defaults to true when absent.
    media.set_auto_cut(present(reader, node, L"auto_cut") ? reader.boolean(PM_path(node, L"auto_cut")) : true);
    return media;
}

void read_custom(const PM_Model_Reader& reader, const VT_String& node, const VT_Custom_Capabilities& capabilities,
                 const PM_Custom_Ranges& ranges, VT_Custom_Configuration& items) {
    const VT_String custom = PM_path(node, L"custom");
    // The custom node may hold only properties.
    for (const VT_String& name : reader.child_nodes(custom))
        reader.fail(problem(L"unknown configuration node \"%s\" among the custom items", name));
    for (const VT_String& name : reader.properties(custom)) {
        const VT_Custom_Item* declared = capabilities.find(name);
        if (!declared) reader.fail(problem(L"unknown custom item \"%s\"", name));
        const VT_String path = PM_path(custom, name);
        VT_Custom_Item& item = items.add_item(name, declared->type());
        if (declared->type() == VT_CUSTOM_LONG) {
            std::int32_t value = 0;
            // get_integer's result is what tells a wrong type apart from a missing one.
            if (!reader.model().get_integer(path, value)) reader.fail(problem(L"custom item \"%s\" must be an integer", name));
            // When a range is listed for the item, the value is read again with those bounds.
            if (const auto range = ranges.find(name.str()); range != ranges.end())
                value = reader.integer_within(path, static_cast<int>(range->second.minimum),
                                              static_cast<int>(range->second.maximum));
            item.set_data(VT_made(VT_Custom_Data::make_long(value), kOperation));
        } else {
            bool value = false;
            if (!reader.model().get_boolean(path, value)) reader.fail(problem(L"custom item \"%s\" must be a boolean", name));
            item.set_data(VT_made(VT_Custom_Data::make_boolean(value), kOperation));
        }
    }
}

}  // namespace

void PM_apply_configuration(const PM_Property_Model& model, const VT_String& node, const VT_String& origin,
                            const VT_Std_Plotter_Capabilities& capabilities,
                            VT_Std_Plotter_Configuration& configuration, const PM_Custom_Ranges& ranges) {
    const PM_Model_Reader reader(model, origin, kOperation);
    // printable_area and custom are the only child nodes allowed.
    check_entries(reader, node, kKnownEntries, {L"custom", L"printable_area"});
    const auto media_capabilities = capabilities.get_media_capabilities();
    const auto resolutions = capabilities.get_res_color_mem_capabilities();
    const auto custom_capabilities = capabilities.get_custom_capabilities();
    if (!media_capabilities || !resolutions || !custom_capabilities) reader.fail(L"the plotter has no capabilities loaded");

    const auto current_media = configuration.get_media_configuration();
    const VT_Media_Configuration media =
        read_media(reader, node, *media_capabilities, current_media ? *current_media : VT_Media_Configuration());

    VT_ResColorMem_Configuration resolution;
    // Unlike the other top-level entries, resolution has no presence check.
    resolution.set_current_entry(reader.integer(PM_path(node, L"resolution")));
    if (!resolutions->get_entry(resolution.get_current_entry()))
        reader.fail(L"the resolution entry is not one of the plotter's");

    VT_Plotter_IO_Configuration io;
    // Without a port entry, the io configuration stays default-constructed.
    if (present(reader, node, L"port")) io.set_port(reader.text(PM_path(node, L"port")));

    const auto current_items = configuration.get_custom_configuration();
    // Starts from the current custom items so that items missing from the file keep their values.
    VT_Custom_Configuration items = current_items ? *current_items : VT_Custom_Configuration();
    read_custom(reader, node, *custom_capabilities, ranges, items);

    // The four setters run only after every read above has finished.
    configuration.set_media_configuration(&media);
    configuration.set_res_color_mem_configuration(&resolution);
    configuration.set_io_configuration(&io);
    configuration.set_custom_configuration(&items);
}

void PM_load_plotter_configuration(const VT_String& path, const VT_Std_Plotter_Capabilities& capabilities,
                                   VT_Std_Plotter_Configuration& configuration, const PM_Custom_Ranges& ranges) {
    PM_Property_Model model{VT_Smart_Pointer<VT_Error_Handler>()};
    model.Load(path, PM_FILE_PLOTTER_CONFIGURATION, L"\\");
    // The root may hold only the configuration node and no properties.
    check_entries(PM_Model_Reader(model, path, kOperation), L"\\", {}, {L"configuration"});
    PM_apply_configuration(model, L"\\configuration", path, capabilities, configuration, ranges);
}

bool PM_save_plotter_configuration(const VT_String& path, const VT_Std_Plotter_Configuration& configuration) {
    PM_Property_Model model{VT_Smart_Pointer<VT_Error_Handler>()};
    const VT_String node = L"\\configuration";
    // Each part is written only if the configuration holds it.
    if (const auto media = configuration.get_media_configuration()) {
        model.set_text(PM_path(node, L"media_source"), media->get_media_source());
        model.set_text(PM_path(node, L"media_size"), media->get_media_size());
        const VT_Printable_Area& area = media->get_printable_area();
        const float values[] = {area.x1, area.x2, area.y1, area.y2};
        const wchar_t* const* name = kAreaEntries.begin();
        // Uses the same name order as read_printable_area, nested under printable_area.
        for (float value : values) model.set_real(PM_path(PM_path(node, L"printable_area"), *name++), value);
        model.set_integer(PM_path(node, L"copies"), media->get_copies());
        model.set_boolean(PM_path(node, L"auto_cut"), media->get_auto_cut());
    }
    if (const auto resolution = configuration.get_res_color_mem_configuration())
        model.set_integer(PM_path(node, L"resolution"), resolution->get_current_entry());
    if (const auto io = configuration.get_io_configuration()) model.set_text(PM_path(node, L"port"), io->get_port());
    if (const auto items = configuration.get_custom_configuration()) {
        for (const VT_Custom_Item& item : items->items()) {
            const auto data = item.get_data();
            // Items without data are left out of the file.
            if (!data) continue;
            const VT_String path = PM_path(PM_path(node, L"custom"), item.name());
            if (item.type() == VT_CUSTOM_LONG)
                model.set_integer(path, static_cast<std::int32_t>(data->get_long()));
            else
                model.set_boolean(path, data->get_boolean());
        }
    }
    return model.Save(path);
}
