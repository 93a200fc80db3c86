// Loads the deliverables of this host generation the way the host does.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <map>

#include "module_layout.h"
#include "plotcfg/device_data.h"
#include "varno/device_entry.h"
#include "vcreg/language.h"
#include "vexel/test_hooks.h"
#include "win32_ui.h"
#include "windows.h"

namespace fs = std::filesystem;

namespace {

// name is the deliverable's folder and the test-name suffix, language is passed to SetLanguage,
// and missing_text is the message box text expected when the resource library is absent.
struct Deliverable {
    std::string name;
    std::wstring language;
    std::wstring missing_text;
};

// The list depends on the build's TEST_GENERATION; generation 11 adds the sp deliverable.
const std::vector<Deliverable>& deliverables() {
#if TEST_GENERATION == 11
    static const std::vector<Deliverable> list{
        {"varno_qm305164_en13_32_11", L"en", L"DLL not found: Varno_qm305164_en13_32_11Res.dll"},
        {"varno_QM305164_it13_32_11", L"it", L"DLL not found: Varno_QM305164_it13_32_11Res.dll"},
        {"varno_QM305164_sp13_32_11", L"sp", L"DLL not found: Varno_QM305164_sp13_32_11Res.dll"},
    };
#else
    static const std::vector<Deliverable> list{
        {"varno_qm305164_en11_32_10", L"en", L"DLL not found: Varno_qm305164_en11_32_10Res.dll"},
        {"varno_QM305164_it11_32_10", L"it", L"DLL not found: Varno_QM305164_it11_32_10Res.dll"},
    };
#endif
    return list;
}

// gtest prints the parameter by its name instead of dumping bytes.
void PrintTo(const Deliverable& deliverable, std::ostream* out) { *out << deliverable.name; }

// Converts each wide character to char one by one, which keeps short language codes intact, e.g.
// L"it" becomes "it".
std::string narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }


// A loaded module, freed at the end of the test.
class Module {
public:
    // If the load fails the handle stays null, and the destructor then skips FreeLibrary.
    explicit Module(const fs::path& path) : m_handle(LoadLibraryW(fs::path(path).wstring().c_str())) {}
    ~Module() {
        if (m_handle) FreeLibrary(m_handle);
    }
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    HMODULE handle() const { return m_handle; }
    // Answers null if the module exports no creation routine.
    VD_Create_Plotter_Device_Routine create_device() const {
        return reinterpret_cast<VD_Create_Plotter_Device_Routine>(GetProcAddress(m_handle, kCreatePlotterDeviceSymbol));
    }

private:
    HMODULE m_handle;
};

// The file of the message module an error of the module names.
fs::path message_module_of(const Module& module) {
    VT_Plotter_Device_Data* device = module.create_device()();
    const VT_Smart_Pointer<VT_Error_Handler> handler(new VT_Error_Handler);
    vexel_test::fail_allocation(1);
    fs::path path;
    try {
        device->set_error_handler(handler);
        ADD_FAILURE() << "no error raised";
    } catch (const VT_Error& e) {
        EXPECT_EQ(e.message_text().str(), L"INTERNAL ERROR - Memory allocation");
        wchar_t buffer[_MAX_PATH];
        GetModuleFileNameW(e.message_module(), buffer, _MAX_PATH);
        path = buffer;
    }
    // Allocation failure is switched off before the device is deleted, so the cleanup does not run
    // under the forced failure.
    vexel_test::fail_allocation(0);
    delete device;
    return path;
}

bool is_loaded(const fs::path& path) {
    // With RTLD_NOLOAD, dlopen returns a handle only if the file is already loaded. The dlclose
    // balances the reference that this check took.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

class DriverModule : public ::testing::TestWithParam<Deliverable> {
protected:
    // Clearing the recorded message boxes makes each test count only its own boxes. TearDown
    // resets the language to en so the next test starts from English.
    void SetUp() override {
        win32ui::clear_recorded();
        SetLanguage(VT_String(GetParam().language));
    }
    void TearDown() override { SetLanguage(L"en"); }

    ModuleLayout layout;
};

#if TEST_GENERATION == 11

// In generation 11, a library in drivers/<name>/<language> is preferred to one beside the module,
// and finding it raises no message box.
TEST_P(DriverModule, ResourceLibraryInTheLanguageFolderWinsOverOneBesideTheModule) {
    const fs::path module_path = layout.add_module(GetParam().name);
    const fs::path in_language = layout.add_resource_library(GetParam().name, narrow(GetParam().language));
    layout.add_resource_library(GetParam().name, "");
    Module module(module_path);
    ASSERT_NE(module.handle(), nullptr);
    EXPECT_EQ(message_module_of(module), in_language);
    EXPECT_TRUE(win32ui::recorded_message_boxes().empty());
}

TEST_P(DriverModule, ResourceLibraryBesideTheModuleIsTheSecondCandidate) {
    const fs::path module_path = layout.add_module(GetParam().name);
    const fs::path beside = layout.add_resource_library(GetParam().name, "");
    Module module(module_path);
    ASSERT_NE(module.handle(), nullptr);
    EXPECT_EQ(message_module_of(module), beside);
}

#else

// Earlier generations ignore the language folder: a library only there is refused. The inner scope
// frees that failed attempt before the module is loaded again with a library beside it.
TEST_P(DriverModule, LooksOnlyBesideTheModule) {
    const fs::path module_path = layout.add_module(GetParam().name);
    layout.add_resource_library(GetParam().name, narrow(GetParam().language));
    {
        Module refused(module_path);
        EXPECT_EQ(refused.handle(), nullptr);
    }
    const fs::path beside = layout.add_resource_library(GetParam().name, "");
    Module module(module_path);
    ASSERT_NE(module.handle(), nullptr);
    EXPECT_EQ(message_module_of(module), beside);
}

#endif

// A missing library leaves no loaded module behind and raises exactly one message box naming the
// missing file.
TEST_P(DriverModule, WithoutResourceLibraryTheLoadIsRefusedWithAMessageBox) {
    const fs::path module_path = layout.add_module(GetParam().name);
    Module module(module_path);
    EXPECT_EQ(module.handle(), nullptr);
    EXPECT_FALSE(is_loaded(module_path));
    ASSERT_EQ(win32ui::recorded_message_boxes().size(), 1u);
    EXPECT_EQ(win32ui::recorded_message_boxes()[0].text, GetParam().missing_text);
}

// The resource library is loaded along with the module and unloaded when the module is freed at
// the end of the scope.
TEST_P(DriverModule, UnloadingFreesTheResourceLibrary) {
    const fs::path module_path = layout.add_module(GetParam().name);
    const fs::path library = layout.add_resource_library(GetParam().name, "");
    {
        Module module(module_path);
        ASSERT_NE(module.handle(), nullptr);
        EXPECT_TRUE(is_loaded(library));
    }
    EXPECT_FALSE(is_loaded(library));
}

TEST_P(DriverModule, CreateDeviceAnswersNullWhenTheHostAllocationFails) {
    const fs::path module_path = layout.add_module(GetParam().name);
    layout.add_resource_library(GetParam().name, "");
    Module module(module_path);
    ASSERT_NE(module.handle(), nullptr);
    VD_Create_Plotter_Device_Routine create = module.create_device();
    ASSERT_NE(create, nullptr);

    // With allocation failure switched on, the first create is expected to answer null instead of
    // throwing, and the next call is expected to succeed.
    vexel_test::fail_allocation(1);
    EXPECT_EQ(create(), nullptr);
    VT_Plotter_Device_Data* device = create();
    ASSERT_NE(device, nullptr);
    EXPECT_FALSE(device->standard_actions());
    delete device;
}

// Strings 1 to 11 of the string table as each language has them.
const std::vector<std::wstring>& language_strings(const std::wstring& language) {
    static const std::map<std::wstring, std::vector<std::wstring>> strings{
        {L"en",
         {L" Driver - by VARNO : Custom Properties", L" - by %s", L"White", L"Red", L"Yellow", L"Green", L"Cyan", L"Blue",
          L"Magenta", L"Black", L"Other Colors"}},
        {L"it",
         {L" Driver - by VARNO : Custom Properties", L" - by %s", L"Bianco", L"Rosso", L"Giallo", L"Verde", L"Ciano",
          L"Blu", L"Magenta", L"Nero", L"Altri colori"}},
        {L"sp",
         {L" Driver - por VARNO : Custom Properties", L" - por %s", L"Blanco", L"Rojo", L"Amarillo", L"Verde",
          L"Ci\u00e1n", L"Azul", L"Magenta", L"Negro", L"Otros Colores"}},
    };
    return strings.at(language);
}

std::wstring load_string(HINSTANCE module, UINT id) {
    wchar_t buffer[4096];
    const int length = LoadStringW(module, id, buffer, 4096);
    // LoadStringW answers the copied length, and 0 when the id is absent; the clamp keeps the size
    // non-negative, so an absent id gives an empty string.
    return std::wstring(buffer, static_cast<std::size_t>(std::max(length, 0)));
}

TEST_P(DriverModule, ModuleAndResourceLibraryHoldTheStringsOfTheirLanguage) {
    const fs::path module_path = layout.add_module(GetParam().name);
    const fs::path library_path = layout.add_resource_library(GetParam().name, "");
    Module module(module_path);
    ASSERT_NE(module.handle(), nullptr);
    // A separate handle to the library lets its string table be read directly; the FreeLibrary at
    // the end releases it.
    const HMODULE library = LoadLibraryW(library_path.wstring().c_str());
    ASSERT_NE(library, nullptr);
    // The error messages are English in every language.
    const wchar_t* const messages[] = {
        L"INTERNAL ERROR - Memory allocation", L"INTERNAL ERROR - Unexpected NULL pointer",
        L"INTERNAL ERROR - Device initialization failure", L"INTERNAL ERROR - Driver initialization failure",
        L"Image Engine File Writer DLL load failure", L"Failure enabling Image Engine checkpointing",
        L"Image Engine memory available failure", L"Image Engine main image creation failure",
        L"Image Engine: Image is invalid", L"Image Engine make write context failure",
        L"Image Engine store file failure", L"Image Engine image not compatible",
        L"Failure setting Image Engine compression", L"Error opening output stream.",
        L"Failure opening temporary file", L"Vexel palette install failure",
        L"Invalid color system or palette depth", L"Virtual Memry Low - Free Space on System Drive"};
    // The module and its resource library must hold the same strings.
    for (HMODULE resources : {module.handle(), library}) {
        const auto& strings = language_strings(GetParam().language);
        // Ids 1 to 11 hold the language's strings and ids 100 to 117 hold the 18 English messages.
        // The empty id 12 shows the language table ends at 11.
        for (UINT id = 1; id <= strings.size(); ++id) EXPECT_EQ(load_string(resources, id), strings[id - 1]) << id;
        for (UINT id = 100; id <= 117; ++id) EXPECT_EQ(load_string(resources, id), messages[id - 100]) << id;
        EXPECT_EQ(load_string(resources, 12), L"");
    }
    FreeLibrary(library);
}

// Each instantiated test is named after its deliverable, e.g.
// ModuleAndResourceLibraryHoldTheStringsOfTheirLanguage/varno_qm305164_en13_32_11.
INSTANTIATE_TEST_SUITE_P(Deliverables, DriverModule, ::testing::ValuesIn(deliverables()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
