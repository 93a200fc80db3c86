/*
 * DriverSession loads a driver module, looks up the exported constructor of its raster class
 * factory and builds the factory in memory from VT_Object's allocator. The session holds both the
 * module handle and the factory. The factory was built by the module's code, so the destructor
 * deletes it before freeing the module. load_definition uses the factory to create a plotter
 * definition, fill its capabilities through the factory's caps loader and, when a file is named,
 * apply a stored configuration.
 */
#include "driver_session.h"

#include <stdexcept>

#include "description/class_factory.h"
#include "installed_module.h"
#include "module_imports.h"
#include "pmutil/configuration_file.h"
#include "vcreg/language.h"

namespace {
// The exported constructor of the driver's class factory.
constexpr const char* kFactoryConstructor = "_ZN31VT_RASTER_Plotter_Class_FactoryC1Ev";
using Constructor = void (*)(void* self);
}  // namespace

DriverSession::DriverSession(const std::filesystem::path& module, const std::string& language) : m_path(module) {
    // A module of a foreign generation is rejected before anything is loaded, so there is nothing
    // to free.
    if (const std::string reason = foreign_module_reason(interface_generation(module)); !reason.empty())
        throw std::runtime_error("the driver module " + module.string() + " is " + reason);
    // An explicit language wins; otherwise the installed one is used, and if that is empty too the
    // current language is kept.
    const std::string user_language = language.empty() ? installed_language(module) : language;
    if (!user_language.empty()) SetLanguage(VT_String(VT_widen(user_language)));
    m_module = LoadLibraryW(module.wstring().c_str());
    if (!m_module) throw std::runtime_error("the driver module " + module.string() + " does not load");

    const auto construct = reinterpret_cast<Constructor>(GetProcAddress(m_module, kFactoryConstructor));
    if (!construct) {
        // The destructor does not run when a constructor throws, so the handle is freed here.
        FreeLibrary(m_module);
        throw std::runtime_error(module.string() + " exports no VT_RASTER_Plotter_Class_Factory");
    }
    void* memory = VT_Object::operator new(sizeof(VT_RASTER_Plotter_Class_Factory));
    if (!memory) {
        FreeLibrary(m_module);
        throw std::runtime_error("out of memory");
    }
    // The module's constructor builds the object in place in host-allocated memory sized for the
    // factory type.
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
    // VT_LOAD_REPLACE loads the capabilities into the fresh definition, and a missing loader
    // counts as a failed load.
    if (!loader || !loader->Load(definition, VT_LOAD_REPLACE))
        throw std::runtime_error("the plotter's capabilities could not be loaded");
    if (!configuration_file.empty()) {
        const auto capabilities = definition->get_plotter_capabilities();
        const auto configuration = definition->get_plotter_configuration();
        PM_load_plotter_configuration(VT_String(VT_widen(configuration_file)), *capabilities, *configuration);
    }
    return definition;
}
