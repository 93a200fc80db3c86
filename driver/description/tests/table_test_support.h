// Helpers shared by the table tests.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "description/tables.h"

// The names of a list that ends with an empty name, up to that name.
template <class Record>
std::vector<std::wstring> names_until_empty(std::span<const Record> list) {
    std::vector<std::wstring> names;
    for (const Record& record : list) {
        if (record.name[0] == L'\0') {
            break;
        }
        names.emplace_back(record.name);
    }
    return names;
}

// All names of a table, in row order.
template <class Record>
std::vector<std::wstring> all_names(std::span<const Record> table) {
    std::vector<std::wstring> names;
    for (const Record& record : table) {
        names.emplace_back(record.name);
    }
    return names;
}

// The row of `name` in `table`, if any.
inline std::optional<std::size_t> row_of(std::span<const MediaSizeRecord> table, const std::wstring& name) {
    for (std::size_t row = 0; row < table.size(); ++row) {
        if (table[row].name == name) {
            return row;
        }
    }
    return std::nullopt;
}

inline const wchar_t* const kSourceNames[] = {L"roll", L"save roll", L"borderless", L"manual feed"};
