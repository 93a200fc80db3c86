// The raster device: the object the host drives through one plot. It holds
// the page raster and every per-plot setting, places its drawing actions in
// the host's action table, and turns finished pages into printer data.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "output/print_device.h"
#include "raster/color_rules.h"
#include "output/engine_records.h"
#include "output/print_values.h"
#include "plotcfg/device_data.h"
#include "plotcfg/plotter_io.h"
#include "plotcfg/shoebox.h"
#include "qx_peng56.h"
#include "raster/raster_buffer.h"

class VT_RASTER_Plotter_Definition;

// Positions of the host's action table that the device fills.
enum RasterAction : int {
    ACTION_DCI_POLYTRIANGLE = 13,
    ACTION_DCI_DOT = 87,
    ACTION_DC_IMAGE = 89,
    ACTION_DCI_IMAGE = 91,
    ACTION_RGB32_IMAGE = 97,
    ACTION_INDEX8_IMAGE = 101,
    ACTION_BITONAL_IMAGE = 105,
    ACTION_CLEAR_DRAWING_BUFFER = 114,
};

// The print job reaches the device through PrintDevice.
class RASTER_Driver : public VT_Plotter_Device_Data, public PrintDevice {
public:
    RASTER_Driver();
    ~RASTER_Driver() override;

    int host_query() override;
    const VT_Renderer_Options& get_renderer_options() override;
    const VT_Renderer_Options& get_current_renderer_options() override;
    VT_Option_Table& get_option_table() override;
    // The raster geometry, the dot routine and the renderer options from the
    // plot configuration.
    int establish_configuration() override;
    // Begins a page: colour handling, page raster, print engine check, plot output.
    void begin_picture(const VT_Document_Info& document) override;
    // Prints the page: hands its rows to the print engine, the printer data
    // to the plot output, and replays it for further copies.
    void end_picture() override;
    void update(int what) override;
    void idle() override;
    // Takes the plot's plotter definition: builds the device's own definition
    // around copies of its parts and reads the custom items.
    void set_plotter_definition(const VT_Smart_Pointer<VT_Plotter_Definition>& definition) override;
    void set_error_handler(const VT_Smart_Pointer<VT_Error_Handler>& handler) override;
    // A new plotter definition of this driver, owned by the caller.
    VT_Plotter_Definition* get_plotter_definition() override;

    // The device's own operations, in the order of their slots.
    virtual void spd_initialize_palette();
    bool is_cancelled() override;
    // Makes `device` the target of the engine's output callback.
    virtual void bind_output(RASTER_Driver* device);
    // Hands printer data to the plot output: 0 when all of it was taken,
    // 1 when the output fell short (the failure is latched for the page).
    int32_t write_output(const uint8_t* bytes, int32_t count) override;
    // ColorOutput from the colour depth value of the configured entry.
    virtual void read_color_depth();
    // MediaSourceCode from the configured media source name.
    virtual void read_media_source();
    // MediaSizeIndex from the configured media size name; after read_media_source.
    virtual void read_media_size();
    // The number of copies of the media configuration.
    virtual void read_copies();
    // The engine records of a print job, from the media configuration, the
    // custom values and the current paper settings. fill_page_params runs
    // after fill_job_params, which chooses PrintModeIndex.
    virtual void fill_job_params(EngineJobParams& job);
    virtual void fill_paper_geometry(float widthMm, float heightMm, int mediaFlag, EngineJobParams& job);
    virtual void fill_paper_params(EnginePaperParams& paper);
    virtual EngineInkParams& fill_ink_params(EngineInkParams& ink);
    virtual void fill_module_list(EngineModuleList& modules);
    virtual EnginePageParams& fill_page_params(EnginePageParams& page);

    // The host point (x, y), whose y grows upwards, as raster column and row.
    void to_raster_point(int32_t x, int32_t y, int32_t& column, int32_t& row) const {
        column = x;
        row = m_max_y - y;
    }

    // Advances the picture counter, skipping 0 when it wraps, and answers
    // its new value.
    int32_t next_picture_serial() {
        if (++m_picture_counter == 0) m_picture_counter = 1;
        return m_picture_counter;
    }

    Raster_Buffer& raster() { return m_raster; }
    const VT_Palette& palette() const { return m_palette; }
    const ColorSubstitution& substitution() const { return m_substitution; }
    int32_t max_x() const { return m_max_x; }
    int32_t max_y() const { return m_max_y; }
    int32_t color_system() const { return m_color_system; }
    int32_t dpi() const { return m_dpi; }
    uint32_t back_color() const { return m_back_color; }
    bool output_failed() const { return m_output_failed != 0; }
    VT_Plotter_IO* plotter_io() const { return m_plotter_io.get(); }

protected:
    friend class RasterDriverTestAccess;

    // The plot configuration of the device's own definition and its media
    // part; empty before a definition was set.
    VT_Smart_Pointer<VT_Std_Plotter_Configuration> plotter_configuration() const;
    VT_Smart_Pointer<VT_Media_Configuration> media_configuration() const;
    // The configured resolution and colour entry; nothing when the
    // configuration selects none of the capabilities' entries.
    std::optional<VT_ResColorMem_Entry> configured_entry() const;
    // Takes the background colour, the colour rules, the printer values and
    // the paper settings of both resolutions from the custom items.
    void read_custom_items(const VT_Custom_Configuration* items);
    // What the engine records of a page are made from.
    EngineRecordInputs engine_record_inputs() const;
    // Places one of the device's routines in the host's action table: owner
    // this device, argument 0.0, enabled.
    template <class Routine>
    void install_action(int index, Routine routine) {
        set_action(index, this, reinterpret_cast<VT_Action_Routine>(routine), 0.0f, true);
    }

    // Owned by the device; counted in the host's reference pool, because the
    // plot output keeps a reference to it too.
    VT_Smart_Pointer<VT_RASTER_Plotter_Definition> m_plotter_definition;
    VT_Smart_Pointer<VT_Error_Handler> m_error_handler;
    VT_Smart_Pointer<VT_Plotter_IO> m_plotter_io;
    VT_Abort_Monitor* m_abort_monitor = nullptr;
    int32_t m_picture_counter = 1;
    int32_t m_dpi = 0;
    uint32_t m_back_color = 0;
    RasterModel m_raster_model;
    int32_t m_color_system = 0;
    VT_Palette m_palette;
    PageGeometry m_page;
    int32_t m_max_x = 0;
    int32_t m_max_y = 0;
    uint8_t m_output_failed = 0;
    EngineSelection m_engine_selection;
    PrintSettings m_settings;
    ColorSubstitution m_substitution;
    Raster_Buffer m_raster;
};
