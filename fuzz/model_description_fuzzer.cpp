// Model descriptions (".DRC") through the property-model reader, the host's
// standard capabilities loader with the driver's own loader on top, and the
// reading of the declared custom ranges. A description the reader accepts is
// also walked whole, written back and read again: what is written must read
// back to the same model.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "description/caps_loader.h"
#include "plotcfg/capabilities.h"
#include "plotcfg/configuration.h"
#include "plotcfg/error.h"
#include "plotcfg/meta_capabilities.h"
#include "plotcfg/plotter_definition.h"
#include "pm/compound_string.h"
#include "pm/property_model.h"
#include "pmutil/drc_caps_loader.h"
#include "scratch_folder.h"

namespace {

VT_String host_path(const std::filesystem::path& path) { return VT_String(VT_widen(path.string())); }

std::string file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

VT_Smart_Pointer<VT_Error_Handler> new_handler() { return VT_Smart_Pointer<VT_Error_Handler>(new VT_Error_Handler); }

// Reads every property of the model the way the driver reads its texts: by
// size in bytes, then the bytes; texts are also split as compound strings.
void walk(const PM_Property_Model& model) {
    std::vector<VT_String> nodes{VT_String(L"\\")};
    while (!nodes.empty()) {
        const VT_String node = nodes.back();
        nodes.pop_back();
        std::unique_ptr<PM_Node_Iterator> children(model.create_iterator(node, PM_ITERATE_CHILDREN));
        if (!children) std::abort();  // a node the model itself named
        for (bool more = children->first(); more; more = children->next()) {
            VT_String path = node;
            if (path.str() != L"\\") path.concatenate(L"\\");
            path.concatenate(children->name());
            if (children->node_type() == PM_NODE_TYPE_NODE) {
                nodes.push_back(path);
                continue;
            }
            const long size = model.get_property_size(path);
            if (size < 0) std::abort();  // a property the iterator listed
            std::vector<wchar_t> value(static_cast<std::size_t>(size) / sizeof(wchar_t) + 1, L'\0');
            model.get_property(path, value.data(), size);
            if (model.get_property_type(path) == PM_TYPE_TEXT) {
                VT_String first, second;
                extract_compound_str_ex(VT_String(value.data()), first, second);
            }
        }
    }
}

// Writes the model, reads the file back and writes that again: both files
// must be the same.
void check_round_trip(const PM_Property_Model& model) {
    const std::filesystem::path first = fuzz::scratch_folder() / "first.pm";
    const std::filesystem::path second = fuzz::scratch_folder() / "second.pm";
    if (!model.Save(host_path(first))) std::abort();
    PM_Property_Model again(new_handler());
    try {
        again.Load(host_path(first), PM_FILE_MODEL_DESCRIPTION, L"\\");
    } catch (VT_Exception* refused) {
        delete refused;
        std::abort();  // the writer wrote what the reader refuses
    }
    if (!again.Save(host_path(second)) || file_bytes(first) != file_bytes(second)) std::abort();
}

// A definition as the driver's own makes one before the loader fills it.
VT_Smart_Pointer<VT_Plotter_Definition> new_definition(const std::filesystem::path& driver) {
    VT_Smart_Pointer<VT_Plotter_Definition> definition(new VT_Std_Plotter_Definition(new_handler()));
    auto* meta = new VT_Meta_Capabilities;
    meta->set_driver_path(host_path(driver));
    definition->set_meta_capabilities(meta);
    definition->set_plotter_capabilities(new VT_Std_Plotter_Capabilities);
    definition->set_plotter_configuration(new VT_Std_Plotter_Configuration);
    return definition;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path driver = fuzz::scratch_folder() / "fuzzdrv.vdi";
    const VT_String description_path = PM_model_description_path(host_path(driver));
    const std::filesystem::path description =
        fuzz::write_scratch_file(std::filesystem::path(VT_narrow(description_path.str())).lexically_relative(
                                     fuzz::scratch_folder()),
                                 data, size);

    try {
        PM_Property_Model model(new_handler());
        model.Load(host_path(description), PM_FILE_MODEL_DESCRIPTION, L"\\");
        walk(model);
        check_round_trip(model);
    } catch (VT_Exception* refused) {
        delete refused;
    }
    try {
        RASTER_DRC_Caps_Loader loader(new_handler());
        loader.Load(new_definition(driver), VT_LOAD_REPLACE);
    } catch (VT_Exception* refused) {
        delete refused;
    }
    try {
        PM_read_custom_ranges(host_path(description));
    } catch (VT_Exception* refused) {
        delete refused;
    }
    return 0;
}
