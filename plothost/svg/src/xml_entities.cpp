/*
 * Expands the general entities declared in a DOCTYPE's internal subset within the raw bytes of a
 * drawing, before they reach the XML parser. with_entities_expanded finds the subset between '['
 * and ']', declared_entities collects each name with its quoted value, and expanded_once replaces
 * every known &name; in the text after the DOCTYPE. Passes repeat until one changes nothing or
 * max_entity_depth passes have run, so references inside values are resolved by later passes.
 * Every pass is held to one byte ceiling and throws LimitError past it.
 */
#include "xml_entities.h"

#include <algorithm>
#include <map>
#include <string>
#include <string_view>

#include "bad_value.h"

namespace svg::detail {

namespace {

// Passes of expanded_once; a reference nested deeper than this inside values stays as written.
constexpr int max_entity_depth = 16;
// What expanding may add to a drawing: far more than drawings declare, far
// less than an entity bomb asks for.
constexpr std::size_t max_expansion_bytes = std::size_t{64} << 20;

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::size_t skip_space(std::string_view text, std::size_t at) {
    while (at < text.size() && is_space(text[at])) ++at;
    return at;
}

// The entities declared in the internal subset `subset`.
std::map<std::string, std::string, std::less<>> declared_entities(std::string_view subset) {
    std::map<std::string, std::string, std::less<>> entities;
    constexpr std::string_view keyword = "<!ENTITY";
    for (std::size_t at = subset.find(keyword); at != std::string_view::npos; at = subset.find(keyword, at)) {
        at = skip_space(subset, at + keyword.size());
        // Parameter entities (<!ENTITY % ...>) are not collected; the search resumes after the
        // keyword.
        if (at >= subset.size() || subset[at] == '%') continue;  // a parameter entity
        const std::size_t name_end =
            std::find_if(subset.begin() + static_cast<std::ptrdiff_t>(at), subset.end(), is_space) - subset.begin();
        const std::string name(subset.substr(at, name_end - at));
        at = skip_space(subset, name_end);
        if (at >= subset.size() || (subset[at] != '"' && subset[at] != '\'')) continue;  // SYSTEM or PUBLIC
        // The value ends at the next quote of the kind it opened with, so "it's" keeps its
        // apostrophe.
        const std::size_t close = subset.find(subset[at], at + 1);
        // An unterminated value ends the scan; entities collected before it are still used.
        if (close == std::string_view::npos) break;
        // emplace leaves an existing name alone, so the first declaration of a repeated name wins.
        entities.emplace(name, subset.substr(at + 1, close - at - 1));
        at = close + 1;
    }
    return entities;
}

// The text with each use of a declared entity replaced by its value; false
// in `changed` when there was none.
std::string expanded_once(std::string_view text, const std::map<std::string, std::string, std::less<>>& entities,
                          std::size_t most_bytes, bool& changed) {
    std::string out;
    out.reserve(text.size());
    changed = false;
    std::size_t done = 0;
    for (std::size_t amp = text.find('&'); amp != std::string_view::npos; amp = text.find('&', amp + 1)) {
        const std::size_t semicolon = text.find(';', amp);
        if (semicolon == std::string_view::npos) break;
        // The name is all between '&' and the next ';'; undeclared names such as amp or #38 are
        // left for the parser, and the scan goes on from the next character.
        const auto entity = entities.find(text.substr(amp + 1, semicolon - amp - 1));
        if (entity == entities.end()) continue;
        out.append(text.substr(done, amp - done));
        out.append(entity->second);
        // Checked while building, so an entity bomb fails before the output grows far past the
        // ceiling.
        if (out.size() > most_bytes)
            throw LimitError("the entities declared expand the drawing by more than " +
                             std::to_string(max_expansion_bytes >> 20) + " MiB");
        done = semicolon + 1;
        // Resuming after the semicolon leaves the inserted value unscanned this pass. Example:
        // with a = "x&b;" and b = "y", "&a;" becomes "x&b;", then "xy", and a third pass reports
        // no change.
        amp = semicolon;
        changed = true;
    }
    out.append(text.substr(done));
    return out;
}

}  // namespace

std::vector<char> with_entities_expanded(const std::vector<char>& text) {
    const std::string_view whole(text.data(), text.size());
    const std::size_t doctype = whole.find("<!DOCTYPE");
    if (doctype == std::string_view::npos) return text;
    const std::size_t open = whole.find('[', doctype), first_end = whole.find('>', doctype);
    // A '[' after the DOCTYPE's first '>' belongs to the content, not to an internal subset.
    if (open == std::string_view::npos || open > first_end) return text;
    const std::size_t close = whole.find("]", open);
    if (close == std::string_view::npos) return text;
    const std::size_t body = whole.find('>', close);
    if (body == std::string_view::npos) return text;
    const auto entities = declared_entities(whole.substr(open + 1, close - open - 1));
    if (entities.empty()) return text;
    // Only the text after the DOCTYPE is expanded; the prolog and subset are copied unchanged
    // below.
    std::string rest(whole.substr(body + 1));
    bool changed = true;
    for (int depth = 0; changed && depth < max_entity_depth; ++depth)
        rest = expanded_once(rest, entities, text.size() + max_expansion_bytes, changed);
    std::vector<char> result(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(body + 1));
    result.insert(result.end(), rest.begin(), rest.end());
    return result;
}

}  // namespace svg::detail
