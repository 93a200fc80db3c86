/*
 * Keeps a text only if it fits; at() throws for an out-of-range slot.
 */
#include "properties/paper_record_store.h"

bool PaperRecordStore::keep(std::size_t slot, std::string_view text) {
    if (text.size() > kSlotCapacity) return false;
    m_slots.at(slot) = text;
    return true;
}
