// The host's plotter definition: ties together what describes one plotter.
#pragma once

#include "plotcfg/shoebox.h"
#include "plotcfg/smart_pointer.h"

VEXEL_NAMESPACE_BEGIN

class VEXEL_API VT_Plotter_Definition : public VT_Object {
public:
    ~VT_Plotter_Definition() override;

    virtual VT_Smart_Pointer<VT_Shoebox> get_shoebox() const { return m_shoebox; }
    virtual void set_shoebox(const VT_Smart_Pointer<VT_Shoebox>& shoebox) { m_shoebox = shoebox; }

private:
    VT_Smart_Pointer<VT_Shoebox> m_shoebox;
};

VEXEL_NAMESPACE_END
