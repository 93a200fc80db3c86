/*
 * Loads a driver module for a session after checking, in order, its interface generation, its path
 * and any language asked for. The module's raster class factory is then built in memory from
 * VT_Object's allocator. The user language is set process-wide before LoadLibraryW, and
 * load_failure explains a failed load. load_definition works through the factory.
 * model_description_problem works from the module path, the generation and the chosen language.
 */
#include "driver_session.h"

#include <stdexcept>

#include "varno/class_factory.h"
#include "host_path.h"
#include "installed_module.h"
#include "module_check.h"
#include "module_imports.h"
#include "pmutil/configuration_file.h"
#include "pmutil/drc_caps_loader.h"
#include "vcreg/language.h"
#include "win32_ui.h"

namespace fs = std::filesystem;

namespace {
using Constructor = void (*)(void* self);

// Message boxes that a module shows while it loads are recorded, not shown:
// their text becomes part of the error that says why the module failed.
class QuietLoading {
public:
    // The current backend is saved first so the destructor restores it even when the load throws;
    // clearing leaves only this load's boxes.
    QuietLoading() : m_backend(win32ui::backend()) {
        win32ui::set_backend(win32ui::Backend::headless);
        win32ui::clear_recorded();
    }
    ~QuietLoading() { win32ui::set_backend(m_backend); }
    QuietLoading(const QuietLoading&) = delete;
    QuietLoading& operator=(const QuietLoading&) = delete;

private:
    win32ui::Backend m_backend;
};

}  // namespace

DriverSession::DriverSession(const fs::path& module, const std::string& language)
    : m_path(module), m_generation(interface_generation(module)) {
    // Every check before LoadLibraryW throws while no handle is held, so nothing needs freeing.
    if (const std::string reason = foreign_module_reason(m_generation); !reason.empty())
        throw ModuleError(module, "is " + reason);
    if (const std::string problem = path_problem(module); !problem.empty()) throw ModuleError(module, problem);
    // Only a language the user asked for is checked against the module; a language taken from the
    // installation is used as found.
    m_language = language.empty() ? default_language(installed_languages(module, m_generation)) : language;
    if (!language.empty())
        if (const std::string problem = language_problem(module, m_generation, language); !problem.empty())
            throw ModuleError(module, problem);
    // A module installed for no language looks for its resource library in English.
    if (m_language.empty()) m_language = "en";
    SetLanguage(VT_String(VT_widen(m_language)));
    {
        const QuietLoading quiet;
        m_module = LoadLibraryW(wide_path(module).c_str());
        if (!m_module) throw ModuleError(module, "does not load: " + load_failure(module, m_generation, m_language));
    }

    const auto construct = reinterpret_cast<Constructor>(GetProcAddress(m_module, kRasterClassFactoryConstructorSymbol));
    if (!construct) {
        // A throwing constructor runs no destructor, so the handle is freed here.
        FreeLibrary(m_module);
        throw ModuleError(module, "is not a driver module: it exports no VT_RASTER_Plotter_Class_Factory");
    }
    void* memory = VT_Object::operator new(sizeof(VT_RASTER_Plotter_Class_Factory));
    if (!memory) {
        FreeLibrary(m_module);
        throw std::runtime_error("out of memory");
    }
    construct(memory);
    // The cast goes through the raster type so the pointer is adjusted to its standard factory
    // base.
    m_factory = static_cast<VT_Std_Plotter_Class_Factory*>(static_cast<VT_RASTER_Plotter_Class_Factory*>(memory));
}

DriverSession::~DriverSession() {
    delete m_factory;
    FreeLibrary(m_module);
}

VT_Smart_Pointer<VT_Plotter_Definition> DriverSession::load_definition(const std::string& configuration_file) {
    const VT_Smart_Pointer<VT_Error_Handler> handler(new VT_Error_Handler);
    VT_Smart_Pointer<VT_Plotter_Definition> definition(m_factory->VD_Create_Plotter_Definition(handler));
    if (!definition) throw std::runtime_error("out of memory");
    const VT_Smart_Pointer<VT_Caps_Loader> loader(m_factory->VD_Create_Caps_Loader(handler));
    if (!loader || !loader->Load(definition, VT_LOAD_REPLACE))
        throw std::runtime_error("the plotter's capabilities could not be loaded");
    if (!configuration_file.empty()) {
        const auto capabilities = definition->get_plotter_capabilities();
        const auto configuration = definition->get_plotter_configuration();
        // The values custom items may take, as the model description declares them.
        const PM_Custom_Ranges ranges =
            PM_read_custom_ranges(PM_model_description_path(definition->get_meta_capabilities()->get_driver_path()));
        // The stored values are loaded into the definition's own capabilities and configuration,
        // with the ranges passed along.
        PM_load_plotter_configuration(VT_String(wide_path(configuration_file)), *capabilities, *configuration, ranges);
    }
    return definition;
}

std::string DriverSession::model_description_problem() const {
    // The :: prefix calls the free function of the same name, not this member, which would
    // recurse.
    return ::model_description_problem(m_path, m_generation, m_language);
}
