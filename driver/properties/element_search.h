// Finding a tagged element in the text of an advanced definitions file.
#pragma once

#include <optional>
#include <string_view>

// The content of the first element opened by `open_tag`: the text between the
// first occurrence of `open_tag` and the first occurrence of `close_tag` after
// it. Nothing when the open tag does not occur, or when the close tag does not
// follow its first occurrence (a later open tag is not tried). Tags are
// compared byte by byte, case included; the text ends at its length.
std::optional<std::string_view> find_element(std::string_view text, std::string_view open_tag,
                                             std::string_view close_tag);
