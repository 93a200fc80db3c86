/*
 * Palettes share one reference-counted block of entries and copy it on the first change made while
 * it is shared. Each change stamps the block with the next change number from VEXEL. install
 * writes a colour cube's colours from its base index on once the cube has been checked to fit, and
 * a test hook can refuse one chosen install.
 */
#include "vexel/palette.h"

#include <algorithm>
#include <atomic>

#include "vexel/test_hooks.h"

VT_Vexel VEXEL;

namespace {
std::atomic<std::size_t> installs{0};
std::atomic<std::size_t> failing_install{0};  // install number that fails once

bool install_refused() {
    const std::size_t n = ++installs;
    if (failing_install.load() != n) return false;
    failing_install = 0;
    return true;
}
}  // namespace

// references counts the palettes sharing this block; size is one past the highest entry set.
struct VT_Palette::Block {
    int references = 1;
    int size = 0;
    uint32_t stamp = 0;
    std::array<uint32_t, capacity> entries{};
};

VT_Palette::VT_Palette() : m_block(new Block) {}

VT_Palette::VT_Palette(const VT_Palette& other) : m_block(other.m_block) { ++m_block->references; }

VT_Palette& VT_Palette::operator=(const VT_Palette& other) {
    // Assigning a palette that already shares this block leaves every count unchanged.
    if (m_block != other.m_block) {
        ++other.m_block->references;
        release();
        m_block = other.m_block;
    }
    return *this;
}

VT_Palette::~VT_Palette() { release(); }

void VT_Palette::release() {
    if (--m_block->references == 0) delete m_block;
}

int VT_Palette::size() const { return m_block->size; }

uint32_t VT_Palette::entry(int index) const {
    return index >= 0 && index < capacity ? m_block->entries[static_cast<std::size_t>(index)] : 0;
}

uint32_t VT_Palette::stamp() const { return m_block->stamp; }

void VT_Palette::make_own_block() {
    if (m_block->references > 1) {
        // The copy takes over the entries and size; its stamp is replaced just below.
        Block* own = new Block(*m_block);
        own->references = 1;
        --m_block->references;
        m_block = own;
    }
    // The stamp advances on every change, shared or not.
    m_block->stamp = VEXEL.next_change();
}

void VT_Palette::set_entry(int index, uint32_t color) {
    // An out-of-range index is ignored without copying or stamping.
    if (index < 0 || index >= capacity) return;
    make_own_block();
    m_block->entries[static_cast<std::size_t>(index)] = color;
    // The size grows to cover the highest entry set and never shrinks here.
    m_block->size = std::max(m_block->size, index + 1);
}

void VT_Palette::set_size(int size) {
    make_own_block();
    // set_size clamps to between 0 and capacity.
    m_block->size = std::clamp(size, 0, capacity);
}

bool VT_Palette::install(const VT_Color_Cube& cube) {
    // Every call counts as an install attempt, even one refused later for its cube.
    if (install_refused()) return false;
    const int base = cube.base_index();
    const int count = cube.size();
    // The subtraction avoids computing base + count. Example: 216 colours at base 1 need entries 1
    // to 216; 256 colours at base 1 would need entry 256 and are refused. All checks come before
    // make_own_block, so a refusal keeps both the sharing and the stamp.
    if (!cube.valid() || base < 0 || count > capacity - base) return false;
    make_own_block();
    for (int position = 0; position < count; ++position)
        m_block->entries[static_cast<std::size_t>(base + position)] = cube.color(position);
    m_block->size = std::max(m_block->size, base + count);
    return true;
}

namespace vexel_test {
void fail_palette_install(int nth) {
    failing_install = nth > 0 ? installs.load() + static_cast<std::size_t>(nth) : 0;
}
}  // namespace vexel_test
