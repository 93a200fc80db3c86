/*
 * Checks the records a caller passes to the engine calls and copies what the engine needs into its
 * own settings: read_job_records for the job record and its module list, read_page_record for each
 * page, read_band for each band. Each failed check throws EngineError with ENGINE_CALL_VIOLATION
 * and a message naming the record, the field and often its offset. Checks run in order, with each
 * pointer tested before it is dereferenced, so the message names the first failing check. A Band
 * holds a pointer into the caller's bitmap rather than a copy of its pixels.
 */
#include "call_records.h"

#include <algorithm>

#include "engine_error.h"

namespace qx {

namespace {

// The single place a violation is thrown, so every check yields the same result code.
void require(bool condition, const std::string& what) {
    if (!condition) throw EngineError(ENGINE_CALL_VIOLATION, what);
}

// int64_t takes any of the records' int16_t and int32_t fields unchanged.
std::string field_text(const char* field, int64_t value) {
    return std::string(field) + " is " + std::to_string(value);
}

void require_version(const char* record, int value, int expected) {
    require(value == expected, std::string(record) + " version is " + std::to_string(value) +
                                   ", expected " + std::to_string(expected));
}

void require_resolution(const char* field, int32_t value) {
    require(value == 360 || value == 720, field_text(field, value) + ", expected 360 or 720");
}

void require_positive(const char* field, int64_t value) {
    require(value > 0, field_text(field, value) + ", expected a positive length");
}

// The ink list must hold exactly one path followed by a null entry; index 1 is read only after the
// count is 1 and entry 0 is non-null, so the caller must supply that terminator.
ModulePaths read_module_paths(const EngineModuleList& list) {
    require(list.module_a != nullptr, "module list: no path of QX_MODA61.DLL");
    require(list.module_b != nullptr, "module list: no path of QX_MODB03.DLL");
    require(list.ink_module_count == 1,
            field_text("module list: ink module count", list.ink_module_count) + ", expected 1");
    require(list.ink_modules != nullptr && list.ink_modules[0] != nullptr,
            "module list: no ink module path");
    require(list.ink_modules[1] == nullptr, "module list: the ink module list is not null-ended");
    require(list.output != nullptr, "module list: no output callback");
    return {list.module_a, list.module_b, list.ink_modules[0]};
}

// Copies the codes into a vector, so the caller's array need not outlive the call; the count is
// bounded to 1..kMaxBlackInkCodes before the copy.
std::vector<uint16_t> read_black_ink_codes(const EngineInkParams* ink) {
    require(ink != nullptr, "job record: no ink record (offset 120)");
    require_version("ink record", ink->version, 1);
    require(ink->black_ink_codes != nullptr, "ink record: no black ink codes (offset 4)");
    require(ink->black_ink_count >= 1 && ink->black_ink_count <= kMaxBlackInkCodes,
            field_text("ink record: black ink count", ink->black_ink_count) + ", expected 1.." +
                std::to_string(kMaxBlackInkCodes));
    return {ink->black_ink_codes, ink->black_ink_codes + ink->black_ink_count};
}

}  // namespace

// Null and version checks come before any other field is read, and the paper record is
// dereferenced only after its own null check. The ink record and module list are checked while
// settings are filled, so a bad ink record is reported before a bad module list.
JobSettings read_job_records(const EngineJobParams* job, const EngineModuleList* modules) {
    require(job != nullptr, "no job record");
    require(modules != nullptr, "no module list");
    require_version("job record", job->version, 8);
    require_resolution("job record: resolution x (offset 12)", job->resolution_x);
    require_resolution("job record: resolution y (offset 16)", job->resolution_y);
    require_positive("job record: paper width (offset 28)", job->paper_width);
    require_positive("job record: paper height (offset 32)", job->paper_height);
    require_positive("job record: printable width (offset 36)", job->printable_width);
    // Width has an upper bound of kMaxPageWidth; height only has to be positive.
    require(job->printable_width <= kMaxPageWidth,
            field_text("job record: printable width (offset 36)", job->printable_width) +
                ", more than " + std::to_string(kMaxPageWidth));
    require_positive("job record: printable height (offset 40)", job->printable_height);
    require(job->paper != nullptr, "job record: no paper record (offset 116)");
    require_version("paper record", job->paper->version, 2);

    JobSettings settings{};
    settings.black_ink_codes = read_black_ink_codes(job->ink);
    settings.modules = read_module_paths(*modules);
    settings.output = modules->output;
    settings.resolution_x = job->resolution_x;
    settings.resolution_y = job->resolution_y;
    settings.paper_width = job->paper_width;
    settings.paper_height = job->paper_height;
    settings.printable_width = job->printable_width;
    settings.printable_height = job->printable_height;
    // Any non-zero colour mode means colour; 0 is used for greyscale and bitonal pages.
    settings.colour = job->color_mode != 0;
    settings.media_code = job->media_code;
    // An out-of-range density is clamped, not refused: a value above kMaxColourDensity becomes
    // kMaxColourDensity.
    settings.colour_density =
        std::clamp(job->paper->color_density, kMinColourDensity, kMaxColourDensity);
    return settings;
}

// Only the version and a positive gamma are checked; colour mode and quality are passed on as
// given.
PageSettings read_page_record(const EnginePageParams* page) {
    require(page != nullptr, "no page record");
    require_version("page record", page->version, 1);
    require(page->gamma > 0, field_text("page record: gamma (offset 40)", page->gamma) +
                                 ", expected a positive value");
    return {page->color_mode, page->quality, page->gamma};
}

Band read_band(const BandRect* source, const BandBitmap* bitmap, const BandRect* destination) {
    require(source != nullptr && bitmap != nullptr && destination != nullptr,
            "band: a rectangle or the bitmap is missing");
    require(bitmap->bits != nullptr, "band: the bitmap has no pixels");
    require(source->left >= 0 && source->top >= 0 && source->right > source->left &&
                source->bottom > source->top,
            "band: the source rectangle is empty or outside the bitmap");
    // Widths and heights are computed in 64 bits: for destination left -2147483648 and right
    // 2147483647 the difference is 4294967295, which 32 bits cannot hold.
    const int64_t width = int64_t{source->right} - source->left;
    const int64_t height = int64_t{source->bottom} - source->top;
    // Each row needs 4 bytes per pixel up to the source's right edge: right 100 needs a stride of
    // at least 400.
    require(int64_t{bitmap->stride} >= int64_t{source->right} * 4,
            field_text("band: bitmap stride", bitmap->stride) +
                ", shorter than the source rectangle's rows");
    // The destination is checked for the same size as the source; of its position, only its top
    // must be at or below the top of the page.
    require(int64_t{destination->right} - destination->left == width &&
                int64_t{destination->bottom} - destination->top == height,
            "band: the destination rectangle differs in size from the source rectangle");
    require(destination->top >= 0,
            field_text("band: destination top", destination->top) + ", above the page");
    // Points at the source rectangle's first pixel: top 2, left 3 and stride 400 give bits + 2 ×
    // 400 + 3 × 4 = bits + 812.
    return {bitmap->bits + int64_t{source->top} * bitmap->stride + int64_t{source->left} * 4,
            bitmap->stride,
            static_cast<int32_t>(width),
            static_cast<int32_t>(height),
            destination->left,
            destination->top};
}

}  // namespace qx
