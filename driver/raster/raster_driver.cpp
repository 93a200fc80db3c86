/*
 * Sets up the raster device. The constructor fixes the default renderer options and places the
 * device's five drawing routines in the host's action table. Output goes through the plot output
 * that set_error_handler creates, and write_output latches its first failure for the device.
 */
#include "raster/raster_driver.h"

#include <memory>

#include "description/plotter_definition.h"
#include "frame/failure.h"
#include "output/print_path_state.h"
#include "plotcfg/class_factory.h"
#include "raster/actions.h"

RASTER_Driver::RASTER_Driver() {
    VT_Renderer_Options& options = default_options();
    options.set_buffer_depth(8);
    options.set_pixel_aspect(1.0f);
    options.set_window_origin(0, 0);
    options.set_window_size(32767, 32767);

    set_standard_actions(false);
    install_action(ACTION_DCI_POLYTRIANGLE, raster_plotter_draw_dci_polytriangle);
    install_action(ACTION_DCI_DOT, raster_plotter_draw_dci_dot);
    install_action(ACTION_DC_IMAGE, raster_plotter_draw_dc_image);
    install_action(ACTION_DCI_IMAGE, raster_plotter_draw_dci_image);
    install_action(ACTION_CLEAR_DRAWING_BUFFER, raster_plotter_clear_drawing_buffer);
}

RASTER_Driver::~RASTER_Driver() {
    m_plotter_definition.reset();
    m_raster.release_image();
    // Unbinds only when the shared binding names this device, so the engine's output callback
    // cannot reach a destroyed device and another device's binding is left alone.
    if (PrintDevice*& bound = print_path_state().bound_device; bound == this) bound = nullptr;
}

int RASTER_Driver::host_query() { return 0; }

const VT_Renderer_Options& RASTER_Driver::get_renderer_options() { return default_options(); }

const VT_Renderer_Options& RASTER_Driver::get_current_renderer_options() { return default_options(); }

VT_Option_Table& RASTER_Driver::get_option_table() { return VT_Plotter_Device_Data::get_option_table(); }

void RASTER_Driver::update(int) {}

void RASTER_Driver::idle() {}

void RASTER_Driver::set_error_handler(const VT_Smart_Pointer<VT_Error_Handler>& handler) {
    m_error_handler = handler;
    // Owned for the call only: deleted on every path, the throwing ones included.
    const std::unique_ptr<VT_Std_Plotter_Class_Factory> pCF(new VT_Std_Plotter_Class_Factory);
    if (!pCF) raise_creation_error(SourceUnit::raster, L"pCF");
    // Each call replaces the previous plot output with one made for the new handler.
    m_plotter_io = pCF->VD_Create_Plotter_IO(m_error_handler);
    if (!m_plotter_io) raise_creation_error(SourceUnit::raster, L"m_plotter_io");
}

bool RASTER_Driver::is_cancelled() {
    // Without a monitor the plot is never cancelled.
    return m_abort_monitor && m_abort_monitor->query(VT_ABORT_QUERY_CANCELLED);
}

void RASTER_Driver::bind_output(RASTER_Driver* device) { print_path_state().bound_device = device; }

int32_t RASTER_Driver::write_output(const uint8_t* bytes, int32_t count) {
    // Once the failure is latched, later data is dropped and 0 answered, so only the first
    // shortfall queries the monitor and answers 1.
    if (m_output_failed) return 0;
    // No plot output, a negative count or a short write counts as a failure.
    if (m_plotter_io && count >= 0 && m_plotter_io->write(bytes, static_cast<std::size_t>(count)) ==
                                          static_cast<std::size_t>(count))
        return 0;
    if (m_abort_monitor) m_abort_monitor->query(VT_ABORT_QUERY_OUTPUT_FAILED);
    m_output_failed = 1;
    return 1;
}
