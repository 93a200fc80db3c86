/*
 * Builds one JSON object that describes a plotter definition (meta data, media, resolutions,
 * custom capabilities and the current configuration) and prints it either as indented JSON or as a
 * text report read back from that same object. describe_definition gathers the parts through the
 * helpers below. print_description only reads keys that describe_definition writes, so the two
 * must be kept in step. ordered_json keeps keys in insertion order, so the JSON shows them as
 * written.
 */
#include "description_json.h"

#include <iomanip>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

using json = nlohmann::ordered_json;

namespace {

// Every host string goes through VT_narrow before it enters the JSON.
std::string text(const VT_String& value) { return VT_narrow(value.view()); }

// The corners are copied as they are, as x1, x2, y1 and y2.
json area_of(const VT_Printable_Area& area) {
    return {{"x1", area.x1}, {"x2", area.x2}, {"y1", area.y1}, {"y2", area.y2}};
}

// An item without data gives null; VT_CUSTOM_BOOLEAN gives a JSON boolean, and every other type a
// number.
json value_of(const VT_Custom_Item& item) {
    const auto data = item.get_data();
    if (!data) return nullptr;
    if (item.type() == VT_CUSTOM_BOOLEAN) return data->get_boolean();
    return data->get_long();
}

json meta_of(VT_Plotter_Definition& definition) {
    const auto meta = definition.get_meta_capabilities();
    // No meta capabilities makes the whole meta null, which print_description takes as no Driver
    // section.
    if (!meta) return nullptr;
    const auto family = meta->get_family();
    const auto model = meta->get_model();
    VT_String help_file, help_topic;
    // The help entry is filled only when the definition answers true; otherwise it is null.
    const bool has_help = definition.get_driver_hints_helpfile(help_file, help_topic);
    return {{"driver_version", text(meta->get_driver_version())},
            {"driver_path", text(meta->get_driver_path())},
            {"description_suffix", text(meta->get_description_suffix())},
            {"family", family ? json{{"name", text(family->get_name())}, {"info", text(family->get_info())}} : json()},
            {"model", model ? json{{"name", text(model->get_name())}, {"info", text(model->get_info())}} : json()},
            {"operating_system", model ? text(model->get_os_version()) : ""},
            {"locale", model ? text(model->get_driver_locale()) : ""},
            {"custom_properties", definition.Custom_Config_UI_Available()},
            {"help", has_help ? json{{"file", text(help_file)}, {"topic", text(help_topic)}} : json()}};
}

// Both arrays are present even without media capabilities, so the printer iterates them with no
// checks.
json media_of(const VT_Std_Plotter_Capabilities& capabilities) {
    json media = {{"sources", json::array()}, {"sizes", json::array()}};
    const auto caps = capabilities.get_media_capabilities();
    if (!caps) return media;
    for (const auto& [name, description] : caps->sources())
        media["sources"].push_back({{"name", text(name)}, {"description", text(description)}});
    // Each size is listed with the source it is paired with in sizes().
    for (const auto& [source, size] : caps->sizes())
        media["sizes"].push_back({{"name", text(size.name)},
                                  {"source", text(source)},
                                  {"description", text(size.description)},
                                  {"unit", size.unit_flag},
                                  {"printable_area", area_of(size.printable_area)}});
    return media;
}

// An empty array when there are no resolution capabilities.
json resolutions_of(const VT_Std_Plotter_Capabilities& capabilities) {
    json entries = json::array();
    if (const auto caps = capabilities.get_res_color_mem_capabilities()) {
        // The index is the entry's position, counting from 0.
        int index = 0;
        for (const VT_ResColorMem_Entry& entry : caps->entries())
            entries.push_back({{"index", index++},
                               {"name", text(entry.name)},
                               {"x_dpi", entry.x_resolution},
                               {"y_dpi", entry.y_resolution},
                               {"color_depth", entry.color_depth},
                               {"color_system", entry.color_system}});
    }
    return entries;
}

json custom_capabilities_of(const VT_Std_Plotter_Capabilities& capabilities) {
    json items = json::array();
    if (const auto caps = capabilities.get_custom_capabilities())
        for (const VT_Custom_Item& item : caps->items())
            items.push_back({{"name", text(item.name())},
                             {"type", item.type() == VT_CUSTOM_BOOLEAN ? "boolean" : "long"},
                             {"value", value_of(item)}});
    return items;
}

// Each key appears only when its part of the configuration exists, except "custom", which is
// always an object, possibly empty.
json configuration_of(const VT_Std_Plotter_Configuration& configuration) {
    json result = json::object();
    if (const auto media = configuration.get_media_configuration()) {
        result["media_source"] = text(media->get_media_source());
        result["media_size"] = text(media->get_media_size());
        result["printable_area"] = area_of(media->get_printable_area());
        result["copies"] = media->get_copies();
        result["auto_cut"] = media->get_auto_cut();
    }
    if (const auto resolution = configuration.get_res_color_mem_configuration())
        result["resolution"] = resolution->get_current_entry();
    if (const auto io = configuration.get_io_configuration()) result["port"] = text(io->get_port());
    json custom = json::object();
    if (const auto items = configuration.get_custom_configuration())
        for (const VT_Custom_Item& item : items->items()) custom[text(item.name())] = value_of(item);
    result["custom"] = custom;
    return result;
}

// meta is always present; media, resolutions and custom_capabilities are added together, and only
// when there are capabilities.
json describe_definition(VT_Plotter_Definition& definition) {
    json description = {{"meta", meta_of(definition)}};
    const auto capabilities = definition.get_plotter_capabilities();
    const auto configuration = definition.get_plotter_configuration();
    if (capabilities) {
        description["media"] = media_of(*capabilities);
        description["resolutions"] = resolutions_of(*capabilities);
        description["custom_capabilities"] = custom_capabilities_of(*capabilities);
    }
    if (configuration) description["configuration"] = configuration_of(*configuration);
    return description;
}

// Strings print without quotes and anything else as its JSON text, so null prints "null" and a
// boolean prints "true" or "false".
std::string scalar(const json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

// Two decimals: 12.5 prints as "12.50".
std::string millimetres(const json& value) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(2) << value.get<double>();
    return text.str();
}

// For example, x from 0 to 210 and y from 0 to 297 gives "0.00..210.00 x 0.00..297.00 mm".
std::string area_text(const json& area) {
    return millimetres(area["x1"]) + ".." + millimetres(area["x2"]) + " x " + millimetres(area["y1"]) + ".." +
           millimetres(area["y2"]) + " mm";
}

// Each section is printed only when its key is there, following what describe_definition wrote.
void print_description(const json& d, std::ostream& out) {
    const json& meta = d["meta"];
    if (!meta.is_null()) {
        out << "Driver\n";
        // meta_of always writes these keys as strings, possibly empty.
        for (const char* key : {"driver_version", "driver_path", "description_suffix", "operating_system", "locale"})
            out << "  " << key << ": " << scalar(meta[key]) << "\n";
        for (const char* part : {"family", "model"})
            if (!meta[part].is_null())
                out << "  " << part << ": " << scalar(meta[part]["name"]) << " / " << scalar(meta[part]["info"]) << "\n";
        if (!meta["help"].is_null())
            out << "  help: " << scalar(meta["help"]["file"]) << " (" << scalar(meta["help"]["topic"]) << ")\n";
    }
    // "resolutions" and "custom_capabilities" are read without a check because describe_definition
    // sets them together with "media".
    if (d.contains("media")) {
        out << "Media sources\n";
        for (const json& source : d["media"]["sources"])
            out << "  " << scalar(source["name"]) << "  " << scalar(source["description"]) << "\n";
        out << "Media sizes (printable area)\n";
        for (const json& size : d["media"]["sizes"])
            out << "  " << scalar(size["source"]) << "  " << scalar(size["name"]) << "  "
                << area_text(size["printable_area"]) << "\n";
        out << "Resolutions and colours\n";
        for (const json& entry : d["resolutions"])
            out << "  " << scalar(entry["index"]) << "  " << scalar(entry["name"]) << "  " << scalar(entry["x_dpi"]) << " x "
                << scalar(entry["y_dpi"]) << " dpi, colour depth " << scalar(entry["color_depth"]) << ", colour system "
                << scalar(entry["color_system"]) << "\n";
        out << "Custom capabilities\n";
        for (const json& item : d["custom_capabilities"])
            out << "  " << scalar(item["name"]) << " (" << scalar(item["type"]) << ") = " << scalar(item["value"]) << "\n";
    }
    if (d.contains("configuration")) {
        const json& c = d["configuration"];
        out << "Configuration\n";
        // Keys are printed in this fixed order, skipping any the configuration lacks; the
        // printable area follows, then the custom items in stored order.
        for (const char* key : {"media_source", "media_size", "resolution", "copies", "auto_cut", "port"})
            if (c.contains(key)) out << "  " << key << ": " << scalar(c[key]) << "\n";
        if (c.contains("printable_area")) out << "  printable_area: " << area_text(c["printable_area"]) << "\n";
        for (const auto& [name, value] : c["custom"].items()) out << "  " << name << " = " << scalar(value) << "\n";
    }
}

}  // namespace

// The JSON and the text report come from the same description, so they show the same values.
void print_definition(VT_Plotter_Definition& definition, bool as_json, std::ostream& out) {
    const json description = describe_definition(definition);
    if (as_json)
        // Texts of a configuration may hold what is not valid UTF-8.
        out << description.dump(2, ' ', false, json::error_handler_t::replace) << "\n";
    else
        print_description(description, out);
}
