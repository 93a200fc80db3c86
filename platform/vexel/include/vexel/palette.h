// Palettes of host colours (32-bit: byte 0 blue, 1 green, 2 red, 3 alpha).
#pragma once

#include <array>
#include <cstdint>

#include "vexel/color_cube.h"
#include "vexel/generation.h"
#include "vexel/object.h"

// The host's global state: a change counter that stamps every modified
// shared block, so that users of a block can tell that it changed.
class VEXEL_API VT_Vexel {
public:
    uint32_t next_change() { return ++m_change_counter; }
    uint32_t change_counter() const { return m_change_counter; }

private:
    uint32_t m_change_counter = 0;
};

VEXEL_API extern VT_Vexel VEXEL;

// A palette shares its entry block with its copies; a write first gives the
// writer a block of its own and stamps it from the change counter of VEXEL.
class VEXEL_API VT_Palette : public VT_Object {
public:
    static constexpr int capacity = 256;

    VT_Palette();
    VT_Palette(const VT_Palette& other);
    VT_Palette& operator=(const VT_Palette& other);
    ~VT_Palette() override;

    int size() const;
    uint32_t entry(int index) const;
    uint32_t stamp() const;
    bool shares_block_with(const VT_Palette& other) const { return m_block == other.m_block; }

    // Sets an entry; the palette grows to hold it. Indices outside 0..255 are ignored.
    void set_entry(int index, uint32_t color);
    // Sets the number of entries (0..256).
    void set_size(int size);
    // Fills the entries base .. base + size - 1 with the cube's colours.
    // Fails, changing nothing, for an invalid cube or one that does not lie
    // within the 256 entries.
    bool install(const VT_Color_Cube& cube);

private:
    struct Block;
    void make_own_block();
    void release();

    Block* m_block;
};
