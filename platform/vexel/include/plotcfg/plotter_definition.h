// The host's plotter definition: ties together meta capabilities,
// capabilities, configuration and the shoebox of one plotter, and offers the
// driver's user interfaces. VT_Std_Plotter_Definition is the standard one
// drivers derive from; VT_Plotter_Definition is the name the host uses.
#pragma once

#include "plotcfg/capabilities.h"
#include "plotcfg/configuration.h"
#include "plotcfg/error.h"
#include "plotcfg/meta_capabilities.h"
#include "plotcfg/shoebox.h"
#include "plotcfg/smart_pointer.h"
#include "vexel/palette.h"
#include "windows.h"

class VT_Std_Plotter_Class_Factory;

// Checks a configuration against the capabilities.
class VEXEL_API VT_Plotter_Validator : public VT_Object {
public:
    ~VT_Plotter_Validator() override;
    // The configuration's media size, media source and resolution entry are
    // among the capabilities' ones.
    virtual bool validate(const VT_Std_Plotter_Capabilities& capabilities,
                          const VT_Std_Plotter_Configuration& configuration) const;
};

class VEXEL_API VT_Plotter_Definition : public VT_Object {
public:
    explicit VT_Plotter_Definition(const VT_Smart_Pointer<VT_Error_Handler>& handler = {});
    VT_Plotter_Definition(const VT_Plotter_Definition&) = delete;
    VT_Plotter_Definition& operator=(const VT_Plotter_Definition&) = delete;
    ~VT_Plotter_Definition() override;

    virtual VT_Smart_Pointer<VT_Meta_Capabilities> get_meta_capabilities() const;
    virtual VT_Smart_Pointer<VT_Std_Plotter_Capabilities> get_plotter_capabilities() const;
    virtual VT_Smart_Pointer<VT_Object> get_bidi_capabilities() const;
    virtual VT_Smart_Pointer<VT_Std_Plotter_Configuration> get_plotter_configuration() const;
    virtual VT_Smart_Pointer<VT_Object> get_bidi_configuration() const;
    virtual VT_Smart_Pointer<VT_Plotter_Validator> get_plotter_validator() const;
    virtual VT_Smart_Pointer<VT_Std_Plotter_Class_Factory> get_class_factory() const;
    virtual VT_Smart_Pointer<VT_Shoebox> get_shoebox() const;
    virtual VT_Smart_Pointer<VT_Error_Handler> get_error_handler() const;
    // The three setters take the object over.
    virtual void set_meta_capabilities(VT_Meta_Capabilities* meta);
    virtual void set_plotter_capabilities(VT_Std_Plotter_Capabilities* capabilities);
    virtual void set_plotter_configuration(VT_Std_Plotter_Configuration* configuration);
    virtual void set_shoebox(const VT_Smart_Pointer<VT_Shoebox>& shoebox);
    virtual bool DevmodeConfigure(HWND parent);
    virtual bool Custom_Config_UI_Available();
    virtual bool CustomConfigure(HWND parent);
    virtual bool Longplot_UI_Available();
    virtual bool LongplotUI(HWND parent);
    virtual bool get_driver_hints_helpfile(VT_String& file, VT_String& topic);
    virtual bool get_true_device_colors(const VT_Smart_Pointer<VT_Palette>& palette);

private:
    VT_Smart_Pointer<VT_Error_Handler> m_error_handler;
    VT_Smart_Pointer<VT_Meta_Capabilities> m_meta;
    VT_Smart_Pointer<VT_Std_Plotter_Capabilities> m_capabilities;
    VT_Smart_Pointer<VT_Std_Plotter_Configuration> m_configuration;
    VT_Smart_Pointer<VT_Shoebox> m_shoebox;
};

class VEXEL_API VT_Std_Plotter_Definition : public VT_Plotter_Definition {
public:
    using VT_Plotter_Definition::VT_Plotter_Definition;
    ~VT_Std_Plotter_Definition() override;
};
