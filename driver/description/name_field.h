// Composition of the fixed name fields of the tables during compilation.
#pragma once

#include <cstddef>
#include <stdexcept>

#include "description/tables.h"

using NameField = wchar_t[kNameFieldLength];

// Appends `text` to the text already in `field`. A text that leaves no room
// for the terminator is refused; as the tables are built at compile time, the
// refusal stops the build.
constexpr void append_name(NameField& field, const wchar_t* text) {
    std::size_t end = 0;
    while (field[end] != L'\0') {
        ++end;
    }
    for (; *text != L'\0'; ++text) {
        if (end + 1 >= kNameFieldLength) {
            throw std::length_error("text longer than a table name field");
        }
        field[end++] = *text;
    }
}

// Writes every blank of `field` as an underscore.
constexpr void blanks_to_underscores(NameField& field) {
    for (wchar_t& c : field) {
        if (c == L' ') {
            c = L'_';
        }
    }
}
