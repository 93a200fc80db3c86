// The advanced settings of every paper type at both resolutions, as the
// texts of the paper elements of the definitions file.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "properties/paper_record.h"

class PaperRecordStore {
public:
    // Characters a slot holds at most.
    static constexpr std::size_t kSlotCapacity = 8191;

    // A slot's text; empty until one is kept.
    const std::string& slot(std::size_t slot) const { return m_slots.at(slot); }
    // Keeps a record text as it is, line breaks and indentation included. A
    // text longer than a slot holds is refused and the slot left as it was.
    bool keep(std::size_t slot, std::string_view text);

private:
    std::array<std::string, kRecordSlotCount> m_slots;
};
