/*
 * Gives MuPDF an allocator that charges each block against the context's Budget and refunds it
 * when the block is freed, and collects MuPDF's warnings and recovered errors into one string that
 * keeps only the first message. The three allocator functions share the size header written in
 * front of each block, so every block they free or resize must have come from budget_malloc or
 * budget_realloc.
 */
#include "mupdf_context.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace pdf::detail {

namespace {

// Each block carries its size in front, so that freeing returns it to the
// budget.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* budget_malloc(void* user, std::size_t size) {
    auto* budget = static_cast<MupdfContext::Budget*>(user);
    // A request larger than what is left fails as MuPDF's out of memory without reaching malloc;
    // the second test keeps size + kHeader from wrapping.
    if (size > budget->left || size > SIZE_MAX - kHeader) return nullptr;
    auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
    if (!block) return nullptr;
    std::memcpy(block, &size, sizeof size);
    budget->left -= size;
    // kHeader is alignof(max_align_t), so the pointer past the header keeps malloc's alignment.
    return block + kHeader;
}

std::size_t block_size(void* pointer) {
    std::size_t size;
    std::memcpy(&size, static_cast<unsigned char*>(pointer) - kHeader, sizeof size);
    return size;
}

void budget_free(void* user, void* pointer) {
    if (!pointer) return;
    static_cast<MupdfContext::Budget*>(user)->left += block_size(pointer);
    std::free(static_cast<unsigned char*>(pointer) - kHeader);
}

void* budget_realloc(void* user, void* pointer, std::size_t size) {
    if (!pointer) return budget_malloc(user, size);
    if (size == 0) {
        budget_free(user, pointer);
        return nullptr;
    }
    auto* budget = static_cast<MupdfContext::Budget*>(user);
    const std::size_t old_size = block_size(pointer);
    // Only growth is checked against the budget: shrinking from 100 to 40 bytes always passes
    // here.
    if (size > old_size && (size - old_size > budget->left || size > SIZE_MAX - kHeader)) return nullptr;
    auto* block = static_cast<unsigned char*>(std::realloc(static_cast<unsigned char*>(pointer) - kHeader, size + kHeader));
    if (!block) return nullptr;
    std::memcpy(block, &size, sizeof size);
    // One expression serves both ways: growing 40 to 100 with 500 left gives 440, shrinking 100 to
    // 40 gives 60 back; the test above keeps growth from going below zero.
    budget->left = budget->left + old_size - size;
    return block + kHeader;
}

void keep_first_warning(void* user, const char* message) {
    auto* first = static_cast<std::string*>(user);
    // Later messages are dropped until forget_warnings() empties the string.
    if (first->empty()) first->assign(message);
}

// The store of decoded resources MuPDF keeps between pages.
constexpr std::size_t kStoreBytes = std::size_t{64} << 20;

}  // namespace

MupdfContext::MupdfContext(std::size_t budget_bytes) : m_budget{budget_bytes} {
    const fz_alloc_context allocator{&m_budget, budget_malloc, budget_realloc, budget_free};
    // The allocator holds m_budget's address, so the context is dropped in the destructor, before
    // the member goes away.
    m_context = fz_new_context(&allocator, nullptr, kStoreBytes);
    if (!m_context) throw std::bad_alloc();
    fz_set_warning_callback(m_context, keep_first_warning, &m_first_warning);
    // Errors MuPDF recovers from (in a page's content) come this way too.
    fz_set_error_callback(m_context, keep_first_warning, &m_first_warning);
}

MupdfContext::~MupdfContext() { fz_drop_context(m_context); }

}  // namespace pdf::detail
