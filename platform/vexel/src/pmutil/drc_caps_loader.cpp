#include "pmutil/drc_caps_loader.h"

#include "model_reader.h"
#include "plotcfg/class_factory.h"
#include "pmutil/configuration_file.h"
#include "vcreg/language.h"

VEXEL_NAMESPACE_BEGIN

namespace {

constexpr const wchar_t* kOperation = L"PM_DRC_Caps_Loader::Load";

VT_Media_Capabilities read_media(const PM_Model_Reader& reader) {
    VT_Media_Capabilities media;
    for (const VT_String& source : reader.child_nodes(L"\\media\\sources"))
        media.add_source(source, reader.text(PM_path(PM_path(L"\\media\\sources", source), L"description")));
    for (const VT_String& size : reader.child_nodes(L"\\media\\sizes")) {
        const VT_String node = PM_path(L"\\media\\sizes", size);
        VT_Media_Description description;
        description.name = size;
        description.description = reader.text(PM_path(node, L"description"));
        description.unit_flag = static_cast<uint8_t>(reader.integer(PM_path(node, L"unit")));
        description.printable_area = {static_cast<float>(reader.real(PM_path(node, L"x1"))),
                                      static_cast<float>(reader.real(PM_path(node, L"x2"))),
                                      static_cast<float>(reader.real(PM_path(node, L"y1"))),
                                      static_cast<float>(reader.real(PM_path(node, L"y2")))};
        media.add_size(reader.text(PM_path(node, L"source")), description);
    }
    return media;
}

VT_ResColorMem_Capabilities read_resolutions(const PM_Model_Reader& reader) {
    VT_ResColorMem_Capabilities resolutions;
    for (const VT_String& name : reader.child_nodes(L"\\resolutions")) {
        const VT_String node = PM_path(L"\\resolutions", name);
        resolutions.add_entry({name, static_cast<float>(reader.real(PM_path(node, L"x"))),
                               static_cast<float>(reader.real(PM_path(node, L"y"))),
                               reader.integer(PM_path(node, L"depth")), reader.integer(PM_path(node, L"system"))});
    }
    return resolutions;
}

VT_Plotter_IO_Capabilities read_io(const PM_Model_Reader& reader) {
    VT_Plotter_IO_Capabilities io;
    for (const VT_String& name : reader.child_nodes(L"\\io\\abilities")) {
        const VT_String node = PM_path(L"\\io\\abilities", name);
        io.enable(reader.integer(PM_path(node, L"group")), reader.integer(PM_path(node, L"ability")));
    }
    return io;
}

// Custom items with their declared values: "type" is "long" or "boolean".
VT_Custom_Capabilities read_custom(const PM_Model_Reader& reader) {
    VT_Custom_Capabilities custom;
    for (const VT_String& name : reader.child_nodes(L"\\custom")) {
        const VT_String node = PM_path(L"\\custom", name);
        const VT_String type = reader.text(PM_path(node, L"type"));
        const VT_String value = PM_path(node, L"value");
        if (type == VT_String(L"long")) {
            custom.add_item(name, VT_CUSTOM_LONG).set_data(VT_Custom_Data::make_long(reader.integer(value)));
        } else if (type == VT_String(L"boolean")) {
            custom.add_item(name, VT_CUSTOM_BOOLEAN).set_data(VT_Custom_Data::make_boolean(reader.boolean(value)));
        } else {
            VT_String problem;
            problem.Format(L"custom item %s has the unknown type \"%s\"", name.c_str(), type.c_str());
            reader.fail(problem);
        }
    }
    return custom;
}

// The configuration's custom items: one per declared item, holding the declared value.
VT_Custom_Configuration declared_items(const VT_Custom_Capabilities& capabilities) {
    VT_Custom_Configuration items;
    for (const VT_Custom_Item& item : capabilities.items()) {
        VT_Custom_Item& copy = items.add_item(item.name(), item.type());
        if (const auto data = item.get_data())
            copy.set_data(item.type() == VT_CUSTOM_LONG ? VT_Custom_Data::make_long(data->get_long())
                                                        : VT_Custom_Data::make_boolean(data->get_boolean()));
    }
    return items;
}

}  // namespace

VT_String PM_model_description_path(const VT_String& driver_path) {
    const std::wstring& path = driver_path.str();
    const auto slash = path.rfind(L'/');
    const std::wstring folder = slash == std::wstring::npos ? L"" : path.substr(0, slash + 1);
    std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    name = name.substr(0, name.rfind(L'.'));
    VT_String description(folder);
#if VEXEL_GENERATION != 10
    description.concatenate(GetLanguage());
#endif
    description.concatenate(VT_String(name));
    description.concatenate(L".DRC");
    return description;
}

PM_DRC_Caps_Loader::PM_DRC_Caps_Loader() = default;
PM_DRC_Caps_Loader::PM_DRC_Caps_Loader(const VT_Smart_Pointer<VT_Error_Handler>& handler) : VT_Caps_Loader(handler) {}
PM_DRC_Caps_Loader::~PM_DRC_Caps_Loader() = default;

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

    const VT_Media_Capabilities media = read_media(reader);
    const VT_ResColorMem_Capabilities resolutions = read_resolutions(reader);
    const VT_Plotter_IO_Capabilities io = read_io(reader);
    const VT_Custom_Capabilities custom = read_custom(reader);
    capabilities->set_media_capabilities(&media);
    capabilities->set_res_color_mem_capabilities(&resolutions);
    capabilities->set_io_capabilities(&io);
    capabilities->set_custom_capabilities(&custom);

    if (policy != VT_LOAD_CAPABILITIES_ONLY) {
        const VT_Custom_Configuration items = declared_items(custom);
        configuration->set_custom_configuration(&items);
        PM_apply_configuration(model, L"\\configuration", path, *capabilities, *configuration);
    }
    return true;
}

VEXEL_NAMESPACE_END
