#include "conditions.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "text_scanner.h"

namespace svg::detail {

namespace {

// The SVG 1.1 features of static drawings this reader draws.
constexpr std::string_view kFeaturePrefix = "http://www.w3.org/TR/SVG11/feature#";
constexpr std::array<std::string_view, 21> kFeatures{
    "SVG-static",        "CoreAttribute",           "Structure",      "BasicStructure",  "ContainerAttribute",
    "ConditionalProcessing", "Image",               "Style",          "ViewportAttribute", "Shape",
    "Text",              "BasicText",               "PaintAttribute", "BasicPaintAttribute", "OpacityAttribute",
    "GraphicsAttribute", "BasicGraphicsAttribute",  "Gradient",       "Clip",            "BasicClip",
    "XlinkAttribute",
};

// Calls `each` for the items of a list separated by `separator` (and
// whitespace); answers false for a list without items.
template <class Each>
bool every_item(std::string_view list, char separator, Each each) {
    bool any = false;
    while (!list.empty()) {
        const std::size_t end = separator == ' ' ? list.find_first_of(" \t\r\n") : list.find(separator);
        const std::string_view item = trimmed(list.substr(0, end));
        list = end == std::string_view::npos ? std::string_view{} : list.substr(end + 1);
        if (item.empty())
            continue;
        any = true;
        if (!each(item))
            return false;
    }
    return any;
}

bool same_letters(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) ==
                                                                std::tolower(static_cast<unsigned char>(y)); });
}

// A language of the list matches the user's when it is the same tag or the
// user's tag is a prefix of it up to a '-' ("en" matches "en-GB").
bool language_matches(std::string_view tag, std::string_view language) {
    return same_letters(tag, language) ||
           (tag.size() > language.size() && tag[language.size()] == '-' &&
            same_letters(tag.substr(0, language.size()), language));
}

}  // namespace

bool conditions_pass(const pugi::xml_node& element, std::string_view language) {
    if (const pugi::xml_attribute features = element.attribute("requiredFeatures")) {
        const bool supported = every_item(features.value(), ' ', [](std::string_view feature) {
            return feature.starts_with(kFeaturePrefix) &&
                   std::ranges::find(kFeatures, feature.substr(kFeaturePrefix.size())) != kFeatures.end();
        });
        if (!supported)
            return false;
    }
    // No extension is supported: any list of them fails.
    if (element.attribute("requiredExtensions"))
        return false;
    if (const pugi::xml_attribute languages = element.attribute("systemLanguage")) {
        bool found = false;
        every_item(languages.value(), ',', [&](std::string_view tag) {
            found = found || language_matches(tag, language);
            return true;
        });
        if (!found)
            return false;
    }
    return true;
}

}  // namespace svg::detail
