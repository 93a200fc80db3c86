/*
 * Builds the driver's plotter definition on the host's standard one. The constructor first makes
 * the class factory `m_cf`, because initMetaCaps and every later part are created through it; then
 * it fills the meta capabilities, attaches capabilities and configuration, and builds a shoebox.
 * initMetaCaps gathers the driver's path, version-resource translations and OS version, opens the
 * model description beside the driver and copies the family and model names and infos from its
 * first model node. The parts it makes stay owned until all reads succeed, so any raised error
 * destroys them. The other overrides answer host queries on custom properties, help and device
 * colours.
 */
#include "description/plotter_definition.h"

#include <cstring>
#include <memory>

#include "afxwin.h"
#include "description/capabilities.h"
#include "description/custom_properties_ui.h"
#include "description/owned_part.h"
#include "frame/contexts.h"
#include "frame/message_ids.h"
#include "frame/message_module.h"
#include "frame/path_parts.h"
#include "pm/compound_string.h"
#include "pm/property_model.h"
#include "resources/module_texts.h"
#include "vcreg/language.h"
#include "vexel/generation.h"
#include "vexel/object.h"

namespace {

constexpr const wchar_t* kDriverVersion = L"1.00";
constexpr const wchar_t* kMakerName = L"VARNO";
constexpr const wchar_t* kHelpTopic = L"html/menu01";
constexpr const wchar_t* kModelDescriptionExtension = L".DRC";
constexpr const wchar_t* kModelDirectory = L"\\DPIA_directory";
// `%s` takes the name of the first node under kModelDirectory; the descriptor and the info
// property each hold one compound string with a family part and a model part.
constexpr const wchar_t* kDescriptorPath = L"\\DPIA_directory\\%s\\descriptor";
constexpr const wchar_t* kInfoPath = L"\\DPIA_directory\\%s\\info";
constexpr const wchar_t* kShoeboxDirectory = L"c:\\";
constexpr int kModelDescriptionFileType = 5;
// A first node of this type under kModelDirectory makes initialisation fail.
constexpr int kNodeTypeNotAModel = 3;
// The host's feature codes that every model of the family declares, all of
// feature group 5; their meaning is the host's.
constexpr int kModelFeatureGroup = 5;
constexpr int kModelFeatures[] = {3, 4, 7, 8};
// The colour-depth value of a resolution entry with two colours (black on paper).
constexpr int kTwoColorDepth = 2;

// Raises with the init_meta_caps context, unlike fail_creation. Being noreturn, callers need no
// value after calling it.
[[noreturn]] void fail(unsigned id, const wchar_t* detail) {
    raise_error(SourceUnit::rasterpldef, id, context::init_meta_caps, detail);
}

[[noreturn]] void fail_creation(const wchar_t* variable) { raise_creation_error(SourceUnit::rasterpldef, variable); }

// A block of the host allocator, freed at the end of its scope.
struct HostBlock {
    // The block is zeroed only when the allocation succeeded; every caller checks `data` before
    // use.
    explicit HostBlock(std::size_t bytes) : data(VT_allocate(bytes)) {
        if (data) std::memset(data, 0, bytes);
    }
    ~HostBlock() { VT_free(data); }
    HostBlock(const HostBlock&) = delete;
    HostBlock& operator=(const HostBlock&) = delete;
    wchar_t* text() const { return static_cast<wchar_t*>(data); }
    void* data;
};

// The module's full path, read into a buffer of 64 characters that doubles
// until the path fits.
VT_String driver_path() {
    HINSTANCE module = AfxGetInstanceHandle();
    if (!module) fail_creation(L"procmodule");
    for (DWORD size = 64;; size *= 2) {
        HostBlock buffer(size * sizeof(wchar_t));
        if (!buffer.data) fail_creation(L"buffer");
        const DWORD length = GetModuleFileNameW(module, buffer.text(), size);
        if (length == 0) fail(IDS_DRIVER_INITIALIZATION, L"driverPathName");
        // A truncated read returns the full buffer size, so only a length at least two below the
        // size is certain to be complete. Example: a 100-character path reads 64 at size 64 (65 <
        // 64 fails), then 100 at size 128 (101 < 128), and is returned.
        if (length + 1 < size) return VT_String(buffer.text());
    }
}

VT_String os_version_text() {
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
    GetVersionExW(&info);
    VT_String text;
    // Gives "platform,major,minor" as decimal numbers.
    text.Format(L"%d,%d,%d", static_cast<int>(info.dwPlatformId), static_cast<int>(info.dwMajorVersion),
                static_cast<int>(info.dwMinorVersion));
    return text;
}

// The translations of the driver file's version resource, "%X" then ",%X" each.
VT_String driver_locale(const VT_String& path) {
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
    if (size == 0) fail(IDS_DRIVER_INITIALIZATION, L"driverlocale");
    HostBlock block(size);
    void* translations = nullptr;
    UINT length = 0;
    if (!block.data || !GetFileVersionInfoW(path.c_str(), handle, size, block.data) ||
        !VerQueryValueW(block.data, L"\\VarFileInfo\\Translation", &translations, &length))
        fail(IDS_DRIVER_INITIALIZATION, L"driverlocale");
    VT_String locale;
    const auto* entries = static_cast<const DWORD*>(translations);
    // `length` counts bytes, so it is divided by the DWORD size. Entries A and B give "A,B" in
    // upper-case hex without leading zeros; no entries give an empty text.
    for (UINT i = 0; i < length / sizeof(DWORD); ++i) {
        VT_String entry;
        entry.Format(i == 0 ? L"%X" : L",%X", static_cast<unsigned>(entries[i]));
        locale.concatenate(entry);
    }
    return locale;
}

// The model description beside the driver: in the folder of the user's
// language for host interface 11, beside the driver itself for 10.
VT_String model_description_path(const VT_String& driver) {
    const PathParts parts = split_path(driver);
    // Any generation other than 10 takes the folder named after the user's language. Given folder
    // F and name N, generation 10 joins F, N and ".DRC", and any other joins F, the language, "/",
    // N and ".DRC".
    if (host_generation() == 10) return join_path({parts.folder.c_str(), parts.name.c_str(), kModelDescriptionExtension});
    const VT_String language = GetLanguage();
    return join_path({parts.folder.c_str(), language.c_str(), L"/", parts.name.c_str(), kModelDescriptionExtension});
}

// A text property read as the model description stores it: its size in
// bytes, room for half as many wide characters and a terminator.
VT_String read_text_property(const PM_Property_Model& model, const wchar_t* format, const VT_String& node) {
    VT_String path;
    path.Format(format, node.c_str());
    const long size = model.get_property_size(path);
    if (size < 0) fail(IDS_DRIVER_INITIALIZATION, L"descriptor");
    // Example: a size of 10 bytes allocates 6 wide characters. get_property fills the first 5, and
    // index 5 keeps the terminator. A size of 0 gives an empty text.
    HostBlock buffer((static_cast<std::size_t>(size) / 2 + 1) * sizeof(wchar_t));
    if (!buffer.data) fail(IDS_DRIVER_INITIALIZATION, L"descriptor");
    buffer.text()[size / 2] = L'\0';
    model.get_property(path, buffer.data, size);
    return VT_String(buffer.text());
}

void split_compound(const VT_String& compound, VT_String& first, VT_String& second) {
    // The first part is used for the family and the second for the model.
    if (!extract_compound_str_ex(compound, first, second)) fail(IDS_DRIVER_INITIALIZATION, L"descriptor");
}

}  // namespace

VT_RASTER_Plotter_Definition::VT_RASTER_Plotter_Definition(const VT_Smart_Pointer<VT_Error_Handler>& handler)
    : VT_Std_Plotter_Definition(handler) {
    m_cf = new VT_RASTER_Plotter_Class_Factory;
    if (!m_cf) fail_creation(L"m_cf");
    // Must follow the creation of `m_cf`, which initMetaCaps uses to make its parts.
    initMetaCaps();
    set_plotter_capabilities(new VT_RASTER_Plotter_Capabilities);

    VT_Std_Plotter_Configuration* configuration = m_cf->VD_Create_Plotter_Configuration(L"", L"", L"");
    if (!configuration) fail_creation(L"plotter_config");
    set_plotter_configuration(configuration);

    const VT_Smart_Pointer<VT_Mervane_Shoebox> mervane(m_cf->VD_Create_Mervane_Shoebox());
    // The shoebox keeps the Mervane shoebox only when both were created. set_shoebox receives the
    // shoebox even when it is missing.
    if (mervane) mervane->set_directory(kShoeboxDirectory);
    const VT_Smart_Pointer<VT_Shoebox> shoebox(m_cf->VD_Create_Shoebox());
    if (shoebox && mervane) shoebox->add_shoebox(mervane);
    set_shoebox(shoebox);
}

VT_RASTER_Plotter_Definition::~VT_RASTER_Plotter_Definition() = default;

void VT_RASTER_Plotter_Definition::initMetaCaps() {
    Owned<VT_Meta_Capabilities> meta(m_cf->VD_Create_Meta_Capabilities());
    Owned<VT_Model> model(m_cf->VD_Create_Model());
    Owned<VT_Family> family(m_cf->VD_Create_Family());
    // One check covers all three. The holders destroy whichever parts were made when the error is
    // raised.
    if (!meta || !model || !family)
        raise_creation_error(SourceUnit::rasterpldef, context::init_meta_caps, L"pmeta_pmodel_pfamily");

    meta->set_driver_version(kDriverVersion);
    meta->set_driver_flags(0);
    // The same path later feeds driver_locale and model_description_path.
    const VT_String path = driver_path();
    meta->set_driver_path(path);
    VT_String suffix;
    // The loaded message is the format, and the maker name fills it.
    suffix.Format(load_message(IDS_DESCRIPTION_SUFFIX).c_str(), kMakerName);
    meta->set_description_suffix(suffix);

    family->set_family_id(0);
    model->set_model_id(0);
    model->set_model_class(0);
    for (int i = 0; i < VT_Model::text_count; ++i) model->set_text(i, L"");
    model->set_os_version(os_version_text());

    model->set_driver_locale(driver_locale(path));
    model->set_localized(true);
    model->set_locale_index(0);
    for (int feature : kModelFeatures) model->add_feature(kModelFeatureGroup, feature);

    const VT_String description = model_description_path(path);
    // The file is only opened and closed, so a description that cannot be opened gets its own "DRC
    // File" error before Load runs.
    std::FILE* file = _wfopen(description.c_str(), L"rb");
    if (!file) fail(IDS_DRIVER_INITIALIZATION, L"DRC File");
    std::fclose(file);

    PM_Property_Model property_model(get_error_handler());
    try {
        property_model.Load(description, kModelDescriptionFileType, L"\\");
    } catch (VT_Exception* e) {
        // The same exception object is rethrown with the init_meta_caps context added.
        e->add_context(context::init_meta_caps);
        throw;
    }

    const std::unique_ptr<PM_Node_Iterator> iterator(property_model.create_iterator(kModelDirectory, 1));
    if (!iterator) fail_creation(L"pIter");
    // Only the first node is read; a missing one or one of kNodeTypeNotAModel fails.
    if (!iterator->first() || iterator->node_type() == kNodeTypeNotAModel) fail(IDS_DRIVER_INITIALIZATION, L"node_name");
    const VT_String node = iterator->name();

    const VT_String descriptor = read_text_property(property_model, kDescriptorPath, node);
    const VT_String info = read_text_property(property_model, kInfoPath, node);
    VT_String family_part, model_part;
    split_compound(descriptor, family_part, model_part);
    family->set_name(family_part);
    model->set_name(model_part);
    // The two part strings are reused; family and model already hold the descriptor's values.
    split_compound(info, family_part, model_part);
    family->set_info(family_part);
    model->set_info(model_part);

    // Ownership passes only after every read has succeeded. Family and model go to meta before
    // meta goes to the definition, so a raise earlier still frees all three.
    meta->set_family(family.release());
    meta->set_model(model.release());
    set_meta_capabilities(meta.release());
}

bool VT_RASTER_Plotter_Definition::Custom_Config_UI_Available() { return true; }

// Returns what the custom properties dialog reports.
bool VT_RASTER_Plotter_Definition::CustomConfigure(HWND parent) { return run_custom_properties(*this, parent); }

bool VT_RASTER_Plotter_Definition::get_driver_hints_helpfile(VT_String& file, VT_String& topic) {
    // The help file comes from the module texts, the topic from kHelpTopic, and the call always
    // succeeds.
    file.copy(kModuleTexts.help_file);
    topic.copy(kHelpTopic);
    return true;
}

bool VT_RASTER_Plotter_Definition::get_true_device_colors(const VT_Smart_Pointer<VT_Palette>& palette) {
    if (!palette) return false;
    const auto capabilities = get_plotter_capabilities();
    const auto configuration = get_plotter_configuration();
    if (!capabilities || !configuration) return false;
    const auto rcm_capabilities = capabilities->get_res_color_mem_capabilities();
    const auto rcm_configuration = configuration->get_res_color_mem_configuration();
    if (!rcm_capabilities || !rcm_configuration) return false;
    // Only the entry currently selected in the configuration decides. Any missing palette,
    // capabilities, configuration or entry, or a colour depth other than two, returns false and
    // leaves the palette unchanged.
    const VT_ResColorMem_Entry* entry = rcm_capabilities->get_entry(rcm_configuration->get_current_entry());
    if (!entry || entry->color_depth != kTwoColorDepth) return false;
    const int entries = palette->size();
    palette->set_entry(0, 0xFF000000u);  // bytes 0, 0, 0, 255: black
    // A palette of n entries becomes one of n + 1, with entry 0 black.
    palette->set_size(entries + 1);
    return true;
}
