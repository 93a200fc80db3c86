// Stored plotter configurations through the host's configuration reader,
// checked against a plotter with two sources, three resolution entries and
// custom items of both types, one with a declared range. A configuration the
// reader accepts is written again and must read back to the same file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "plotcfg/capabilities.h"
#include "plotcfg/configuration.h"
#include "pmutil/configuration_file.h"
#include "scratch_folder.h"

namespace {

// The host's readers and writers take its own string type, so the path goes through its narrow
// form and VT_widen.
VT_String host_path(const std::filesystem::path& path) { return VT_String(VT_widen(path.string())); }

// Reads the whole file in binary mode, so no newline translation can make two writes compare
// differently.
std::string file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Built on the first call and never deleted, so every run checks against the same plotter: source
// P0 with two sizes and P3 with one, three resolution entries, and the custom items Device_ID and
// PlatenGapMode_720 (long) and RASTER_ChangeColor (boolean).
const VT_Std_Plotter_Capabilities& plotter() {
    static const VT_Std_Plotter_Capabilities* const capabilities = [] {
        auto* described = new VT_Std_Plotter_Capabilities;
        VT_Media_Capabilities media;
        media.add_source(L"P0", L"Roll Paper");
        media.add_source(L"P3", L"Sheet");
        media.add_size(L"P0", VT_Media_Description{L"A4_Roll_Paper_Portrait", L"A4", 1, {0, 204, 0, 291}});
        media.add_size(L"P0", VT_Media_Description{L"User-Roll", L"user-defined", 1, {0, 210, 0, 297}});
        media.add_size(L"P3", VT_Media_Description{L"A0_Sheet", L"A0", 1, {3, 838, 3, 1186}});
        described->set_media_capabilities(&media);
        VT_ResColorMem_Capabilities resolutions;
        resolutions.add_entry({L"360", 360, 360, 256, VT_COLOR_INDEXED});
        resolutions.add_entry({L"720", 720, 720, 4, VT_COLOR_RGB});
        resolutions.add_entry({L"720 bitonal", 720, 720, 2, VT_COLOR_BITONAL});
        described->set_res_color_mem_capabilities(&resolutions);
        VT_Custom_Capabilities custom;
        custom.add_item(L"Device_ID", VT_CUSTOM_LONG).set_data(VT_Custom_Data::make_long(1));
        custom.add_item(L"PlatenGapMode_720", VT_CUSTOM_LONG).set_data(VT_Custom_Data::make_long(0));
        custom.add_item(L"RASTER_ChangeColor", VT_CUSTOM_BOOLEAN).set_data(VT_Custom_Data::make_boolean(false));
        described->set_custom_capabilities(&custom);
        return described;
    }();
    return *capabilities;
}

// Only PlatenGapMode_720 has a declared range, {0, 3}; the other custom items have none.
const PM_Custom_Ranges ranges{{L"PlatenGapMode_720", {0, 3}}};

}  // namespace

// Loads the input, and if the reader accepts it, saves it, loads that save and saves again; both
// saves must succeed and match byte for byte. The input itself is never compared, so its own
// layout need not survive; only a write that is read back and written again must be stable.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = fuzz::write_scratch_file("plotter.cfg", data, size);
    VT_Std_Plotter_Configuration loaded;
    try {
        PM_load_plotter_configuration(host_path(file), plotter(), loaded, ranges);
    } catch (VT_Exception* refused) {
        // The reader throws by pointer, so the catcher owns the exception and deletes it.
        delete refused;
        return 0;
    }

    // Fixed names in the scratch folder, overwritten by every run.
    const std::filesystem::path first = fuzz::scratch_folder() / "first.cfg";
    const std::filesystem::path second = fuzz::scratch_folder() / "second.cfg";
    // std::abort is how a failed check reaches the fuzzer as a crash: here, a configuration the
    // reader accepted that the writer cannot save.
    if (!PM_save_plotter_configuration(host_path(first), loaded)) std::abort();
    VT_Std_Plotter_Configuration again;
    try {
        PM_load_plotter_configuration(host_path(first), plotter(), again, ranges);
    } catch (VT_Exception* refused) {
        delete refused;
        std::abort();  // the writer wrote what the reader refuses
    }
    if (!PM_save_plotter_configuration(host_path(second), again) || file_bytes(first) != file_bytes(second))
        std::abort();
    return 0;
}
