// The advanced definitions file as the Custom Properties dialog reads it: the
// check of the whole text, the paper elements and their value lines. For a
// text the check accepts, every paper element must be found and read, the
// store must take it, and the records written out again in the writer's
// layout must pass the check and read back to the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "properties/definitions_text.h"
#include "properties/paper_record.h"
#include "properties/paper_record_store.h"

namespace {

bool same(const PaperSettingRecord& a, const PaperSettingRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The record of one paper element, read over the given starting values.
std::pair<bool, PaperSettingRecord> read_record(std::string_view text, int number, int resolution) {
    PaperSettingRecord record{};
    const auto element = extract_paper_element(text, number, resolution);
    if (!element) return {false, record};
    return {parse_paper_record(*element, record), record};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const bool valid = validate_definitions(text);

    std::map<std::pair<int, int>, PaperSettingRecord> records;
    for (const int resolution : kStoredResolutions)
        for (int number = 1; number <= kPaperNumberCount; ++number) {
            const auto [read, record] = read_record(text, number, resolution);
            if (valid && !read) std::abort();  // the check passed a paper that cannot be read
            records[{resolution, number}] = record;
        }
    if (!valid) return 0;

    PaperRecordStore store;
    fill_store(text, store);
    for (const int resolution : kStoredResolutions)
        for (int number = 1; number <= kPaperNumberCount; ++number) {
            const auto slot = paper_slot(resolution, number);
            PaperSettingRecord from_store{};
            if (!slot || !parse_paper_record(store.slot(*slot), from_store) ||
                !same(from_store, records[{resolution, number}]))
                std::abort();  // the store does not hold what the file says
        }

    const std::string written = compose_definitions(
        [&](int resolution, int number) { return records.at({resolution, number}); });
    if (!validate_definitions(written)) std::abort();
    for (const int resolution : kStoredResolutions)
        for (int number = 1; number <= kPaperNumberCount; ++number) {
            const auto [read, record] = read_record(written, number, resolution);
            if (!read || !same(record, records[{resolution, number}])) std::abort();
        }
    return 0;
}
