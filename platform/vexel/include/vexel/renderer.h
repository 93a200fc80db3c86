// The renderer's data: its action table and its option records.
#pragma once

#include <array>
#include <cstdint>

#include "vexel/generation.h"
#include "vexel/palette.h"

// A routine of the action table. Each position has its own argument list;
// the renderer casts the routine to the type of its position before calling.
using VT_Action_Routine = void (*)();

// One entry of the renderer's action table: the object the routine belongs
// to, the routine, a float argument handed to it, and whether it is enabled.
struct VT_Action_Entry {
    void* owner = nullptr;
    VT_Action_Routine routine = nullptr;
    float argument = 0.0f;
    int32_t enabled = 0;
};

class VEXEL_API VT_Renderer_Data {
public:
    static constexpr int action_count = 128;

    VT_Renderer_Data();
    virtual ~VT_Renderer_Data();

    VT_Action_Entry& action(int index) { return m_actions.at(static_cast<std::size_t>(index)); }
    const VT_Action_Entry& action(int index) const { return m_actions.at(static_cast<std::size_t>(index)); }
    void set_action(int index, void* owner, VT_Action_Routine routine, float argument, bool enabled);

    // Whether the renderer's own standard routines serve the primitives a
    // device does not handle itself.
    void set_standard_actions(bool on) { m_standard_actions = on; }
    bool standard_actions() const { return m_standard_actions; }

private:
    std::array<VT_Action_Entry, action_count> m_actions{};
    bool m_standard_actions = true;
};

// Options the renderer draws with.
class VEXEL_API VT_Renderer_Options {
public:
    void set_buffer_depth(int depth) { m_buffer_depth = depth; }
    void set_pixel_aspect(float aspect) { m_pixel_aspect = aspect; }
    void set_window_origin(int32_t x, int32_t y) { m_window_origin = {x, y}; }
    void set_window_size(int32_t width, int32_t height) { m_window_size = {width, height}; }
    void set_pattern_scale(float scale) { m_pattern_scale = scale; }
    void set_color_system(int system) { m_color_system = system; }
    void set_bitonal_format(int format) { m_bitonal_format = format; }
    void set_palette(const VT_Palette& palette) { m_palette = palette; }

    int buffer_depth() const { return m_buffer_depth; }
    float pixel_aspect() const { return m_pixel_aspect; }
    std::array<int32_t, 2> window_origin() const { return m_window_origin; }
    std::array<int32_t, 2> window_size() const { return m_window_size; }
    float pattern_scale() const { return m_pattern_scale; }
    int color_system() const { return m_color_system; }
    int bitonal_format() const { return m_bitonal_format; }
    const VT_Palette& palette() const { return m_palette; }

private:
    int m_buffer_depth = 0;
    float m_pixel_aspect = 0.0f;
    std::array<int32_t, 2> m_window_origin{0, 0};
    std::array<int32_t, 2> m_window_size{0, 0};
    float m_pattern_scale = 1.0f;
    int m_color_system = 0;
    int m_bitonal_format = 0;
    VT_Palette m_palette;
};

// Options of a plotter device.
class VEXEL_API VT_Plotter_Options {
public:
    void set_fat_dots_as_squares(bool on) { m_fat_dots_as_squares = on; }
    bool fat_dots_as_squares() const { return m_fat_dots_as_squares; }

private:
    bool m_fat_dots_as_squares = true;
};
