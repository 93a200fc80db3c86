// The failure of the small parsers and builders behind the drawing reader:
// a reason, and where in the file's text the fault sits when that is known.
// The reader turns it into a ReadError naming the file, the line and the
// element.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace svg::detail {

class BadValue : public std::runtime_error {
public:
    explicit BadValue(const std::string& reason, const char* where = nullptr)
        : std::runtime_error(reason), m_where(where) {}

    // Points into the parsed text, or is null.
    const char* where() const { return m_where; }

    // The same fault with `context` put in front of the reason ("d: ..."),
    // placed at `text` when it had no place of its own.
    BadValue within(std::string_view context, const char* text) const {
        return BadValue(std::string(context) + ": " + what(), m_where ? m_where : text);
    }

private:
    const char* m_where;
};

// A limit that keeps absurd input from exhausting the machine was reached:
// the whole drawing is refused, where a bad value only costs its element.
class LimitError : public BadValue {
public:
    using BadValue::BadValue;
};

// Answers parse(), putting `name` (an attribute or a property whose text is
// `text`) in front of any fault.
template <class Parse>
auto within(std::string_view name, const char* text, Parse parse) -> decltype(parse()) {
    try {
        return parse();
    } catch (const LimitError&) {
        throw;
    } catch (const BadValue& fault) {
        throw fault.within(name, text);
    }
}

}  // namespace svg::detail
