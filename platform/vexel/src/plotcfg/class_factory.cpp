/*
 * Default factory of the plotter configuration objects: each VD_Create_ method returns a newly
 * allocated object as a raw pointer that the caller then owns, either default-constructed or built
 * on the given error handler. Plotter output is the one exception: a maker installed through
 * VT_set_plot_output_maker is asked first, and the built-in VT_Plotter_IO is made only when no
 * maker is set or the maker returns null. The creators that take names ignore them.
 */
#include "plotcfg/class_factory.h"

namespace {
// The installed maker lives in a function-local static, built on the first call, so the setter and
// the factory share one instance whichever of them is used first.
VT_Plot_Output_Maker& plot_output_maker() {
    static VT_Plot_Output_Maker maker;
    return maker;
}
}  // namespace

// Replaces the maker that later VD_Create_Plotter_IO calls consult; outputs made earlier are
// untouched.
void VT_set_plot_output_maker(VT_Plot_Output_Maker maker) { plot_output_maker() = std::move(maker); }

VT_Caps_Name_List::~VT_Caps_Name_List() = default;
VT_Std_Plotter_Class_Factory::~VT_Std_Plotter_Class_Factory() = default;

// The loader is built on the caller's error handler; its Load reports failure for every
// definition.
VT_Caps_Loader* VT_Std_Plotter_Class_Factory::VD_Create_Caps_Loader(const VT_Smart_Pointer<VT_Error_Handler>& handler) {
    return new VT_Caps_Loader(handler);
}
VT_Meta_Capabilities* VT_Std_Plotter_Class_Factory::VD_Create_Meta_Capabilities() { return new VT_Meta_Capabilities; }
VT_Model* VT_Std_Plotter_Class_Factory::VD_Create_Model() { return new VT_Model; }
VT_Family* VT_Std_Plotter_Class_Factory::VD_Create_Family() { return new VT_Family; }
VT_Media_Capabilities* VT_Std_Plotter_Class_Factory::VD_Create_Media_Capabilities() {
    return new VT_Media_Capabilities;
}
VT_Plotter_IO_Capabilities* VT_Std_Plotter_Class_Factory::VD_Create_Plotter_IO_Capabilities() {
    return new VT_Plotter_IO_Capabilities;
}
VT_Pen_Capabilities* VT_Std_Plotter_Class_Factory::VD_Create_Pen_Capabilities() { return new VT_Pen_Capabilities; }
VT_Raster_Capabilities* VT_Std_Plotter_Class_Factory::VD_Create_Raster_Capabilities() {
    return new VT_Raster_Capabilities;
}
VT_Linetype_Capabilities* VT_Std_Plotter_Class_Factory::VD_Create_Linetype_Capabilities() {
    return new VT_Linetype_Capabilities;
}
VT_ResColorMem_Capabilities* VT_Std_Plotter_Class_Factory::VD_Create_ResColorMem_Capabilities() {
    return new VT_ResColorMem_Capabilities;
}
VT_InitTerm_Capabilities* VT_Std_Plotter_Class_Factory::VD_Create_InitTerm_Capabilities() {
    return new VT_InitTerm_Capabilities;
}
VT_Custom_Capabilities* VT_Std_Plotter_Class_Factory::VD_Create_Custom_Capabilities() {
    return new VT_Custom_Capabilities;
}
VT_Media_Configuration* VT_Std_Plotter_Class_Factory::VD_Create_Media_Configuration() {
    return new VT_Media_Configuration;
}
VT_Plotter_IO_Configuration* VT_Std_Plotter_Class_Factory::VD_Create_Plotter_IO_Configuration() {
    return new VT_Plotter_IO_Configuration;
}
VT_Pen_Configuration* VT_Std_Plotter_Class_Factory::VD_Create_Pen_Configuration() { return new VT_Pen_Configuration; }
VT_ResColorMem_Configuration* VT_Std_Plotter_Class_Factory::VD_Create_ResColorMem_Configuration() {
    return new VT_ResColorMem_Configuration;
}
VT_InitTerm_Configuration* VT_Std_Plotter_Class_Factory::VD_Create_InitTerm_Configuration() {
    return new VT_InitTerm_Configuration;
}
VT_Custom_Configuration* VT_Std_Plotter_Class_Factory::VD_Create_Custom_Configurations() {
    return new VT_Custom_Configuration;
}
// The maker is asked on every call, with the same handler; when it is unset or answers null, the
// built-in VT_Plotter_IO is made instead.
VT_Plotter_IO* VT_Std_Plotter_Class_Factory::VD_Create_Plotter_IO(const VT_Smart_Pointer<VT_Error_Handler>& handler) {
    if (const VT_Plot_Output_Maker& maker = plot_output_maker())
        if (VT_Plotter_IO* output = maker(handler)) return output;
    return new VT_Plotter_IO(handler);
}
VT_Plotter_Validator* VT_Std_Plotter_Class_Factory::VD_Create_Plotter_Validator() { return new VT_Plotter_Validator; }
// The three names are unnamed parameters and are ignored, so every call yields a
// default-constructed capabilities object.
VT_Std_Plotter_Capabilities* VT_Std_Plotter_Class_Factory::VD_Create_Plotter_Capabilities(const VT_String&,
                                                                                          const VT_String&,
                                                                                          const VT_String&) {
    return new VT_Std_Plotter_Capabilities;
}
// Both name-list creators return a default-constructed list; the name passed to the second is
// ignored.
VT_Caps_Name_List* VT_Std_Plotter_Class_Factory::VD_Create_Caps_Name_List_Object() { return new VT_Caps_Name_List; }
VT_Caps_Name_List* VT_Std_Plotter_Class_Factory::VD_Create_Caps_Name_List(const VT_String&) {
    return new VT_Caps_Name_List;
}
// The names are ignored here as well; the configuration starts default-constructed.
VT_Std_Plotter_Configuration* VT_Std_Plotter_Class_Factory::VD_Create_Plotter_Configuration(const VT_String&,
                                                                                            const VT_String&,
                                                                                            const VT_String&) {
    return new VT_Std_Plotter_Configuration;
}
// Returns the standard definition type behind the base pointer, bound to the given error handler.
VT_Plotter_Definition* VT_Std_Plotter_Class_Factory::VD_Create_Plotter_Definition(
    const VT_Smart_Pointer<VT_Error_Handler>& handler) {
    return new VT_Std_Plotter_Definition(handler);
}
VT_Shoebox* VT_Std_Plotter_Class_Factory::VD_Create_Shoebox() { return new VT_Shoebox; }
VT_Mervane_Shoebox* VT_Std_Plotter_Class_Factory::VD_Create_Mervane_Shoebox() { return new VT_Mervane_Shoebox; }
