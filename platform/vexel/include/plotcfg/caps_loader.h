// A capabilities loader fills a plotter definition's capabilities and
// configuration from a plotter's description.
#pragma once

#include "plotcfg/error.h"
#include "plotcfg/plotter_definition.h"
#include "plotcfg/smart_pointer.h"

// How a load treats what the definition already holds.
enum VT_Load_Policy : int {
    VT_LOAD_REPLACE = 0,  // capabilities and configuration are loaded anew
    VT_LOAD_CAPABILITIES_ONLY = 1  // the configuration is kept
};

class VEXEL_API VT_Caps_Loader : public VT_Object {
public:
    VT_Caps_Loader() = default;
    explicit VT_Caps_Loader(const VT_Smart_Pointer<VT_Error_Handler>& handler) : m_error_handler(handler) {}
    ~VT_Caps_Loader() override;

    // Answers whether the definition was filled. The base loader knows no
    // description and fills nothing.
    virtual bool Load(const VT_Smart_Pointer<VT_Plotter_Definition>& definition, int policy);

protected:
    const VT_Smart_Pointer<VT_Error_Handler>& error_handler() const { return m_error_handler; }

private:
    VT_Smart_Pointer<VT_Error_Handler> m_error_handler;
};
