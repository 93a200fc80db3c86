// Besides the engine build, this file is compiled in the 32-bit layout by a
// syntax-only test, where every offset written below is checked against the
// compiler's offset of its field.
#include "trace_fields.h"

#include <cstddef>
#include <cstdio>
#include <string_view>

namespace qx {

namespace {

// Returns the stated offset; only on a 32-bit build must it equal the compiler's offset, or
// compilation stops. Elsewhere the stated number passes through unchecked, so the trace shows
// 32-bit offsets on any build.
template <std::size_t Actual, int Stated>
constexpr int checked_offset() {
    static_assert(sizeof(void*) != 4 || Actual == Stated,
                  "a trace offset differs from the engine's 32-bit layout");
    return Stated;
}

// Offset of a field in the engine's 32-bit layout.
#define OFFSET32(Record, member, offset) checked_offset<offsetof(Record, member), offset>()

// Most entries read from a null-ended list of module paths.
constexpr int32_t kMaxListedModules = 16;
// Most black ink codes shown.
constexpr int32_t kMaxShownInkCodes = 16;
// Words in the array that the band call receives.
constexpr int kBandWords = 3;

// Appends the fields of one record to a shared text, each as " record.offset=value"; a paper_id of
// 703 at offset 4 gives " paper.4=703".
class Fields {
public:
    // Holds a reference to the caller's text, which must outlive the Fields.
    Fields(std::string& text, std::string_view record) : m_text(text), m_record(record) {}

    void number(int offset, long long value) { word(offset, std::to_string(value)); }
    // The address itself is never written, only the given target name or "null".
    void pointer(int offset, const void* pointer, std::string_view target) {
        word(offset, pointer != nullptr ? target : "null");
    }
    // A null string shows as the bare word null and a set one in quotes, so a string reading null
    // still differs from a null pointer.
    void text(int offset, const char* value) {
        word(offset, value != nullptr ? quoted(value) : "null");
    }
    // Each field starts with a space, so a record's text can follow another record or a call name
    // directly.
    void word(int offset, std::string_view value) {
        m_text += ' ';
        m_text += m_record;
        m_text += '.';
        m_text += std::to_string(offset);
        m_text += '=';
        m_text += value;
    }

private:
    std::string& m_text;
    std::string_view m_record;
};

// Adds an entry to a comma-separated list. Appending in place rather than
// building "," + entry as a temporary keeps GCC 12 at -O3 from a false
// -Wrestrict report inside std::string's insert.
void add_to_list(std::string& list, std::string_view entry) {
    // The first entry gets no comma, so three entries give "a,b,c".
    if (!list.empty()) list += ',';
    list += entry;
}

// Keeps what follows the last slash or backslash: "a/b\c.dll" gives "c.dll"; a name with neither
// comes back whole.
std::string_view file_name(std::string_view path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Offsets step 0, 2, 4, 8 as the record's 32-bit layout places its fields; OFFSET32 holds each
// against the compiler on 32-bit builds.
void describe_borderless(std::string& text, const BorderlessRecord& record) {
    Fields f(text, "borderless");
    f.number(OFFSET32(BorderlessRecord, kind, 0), record.kind);
    f.number(OFFSET32(BorderlessRecord, edges, 2), record.edges);
    f.number(OFFSET32(BorderlessRecord, reserved_4, 4), record.reserved_4);
    f.number(OFFSET32(BorderlessRecord, reserved_8, 8), record.reserved_8);
}

// Reserved fields are printed too, so whatever they hold shows in the trace.
void describe_paper(std::string& text, const EnginePaperParams& paper) {
    Fields f(text, "paper");
    f.number(OFFSET32(EnginePaperParams, version, 0), paper.version);
    f.number(OFFSET32(EnginePaperParams, reserved_2, 2), paper.reserved_2);
    f.number(OFFSET32(EnginePaperParams, paper_id, 4), paper.paper_id);
    f.number(OFFSET32(EnginePaperParams, color_density, 8), paper.color_density);
    f.number(OFFSET32(EnginePaperParams, feed_adjustment, 12), paper.feed_adjustment);
    f.number(OFFSET32(EnginePaperParams, drying_time, 14), paper.drying_time);
    f.number(OFFSET32(EnginePaperParams, paper_thickness, 16), paper.paper_thickness);
    f.number(OFFSET32(EnginePaperParams, suction, 18), paper.suction);
    f.number(OFFSET32(EnginePaperParams, cut_method, 20), paper.cut_method);
    f.number(OFFSET32(EnginePaperParams, reserved_24, 24), paper.reserved_24);
    f.number(OFFSET32(EnginePaperParams, platen_gap, 26), paper.platen_gap);
    f.number(OFFSET32(EnginePaperParams, reserved_28, 28), paper.reserved_28);
    f.number(OFFSET32(EnginePaperParams, reserved_30, 30), paper.reserved_30);
}

// The black ink codes, comma-separated; "unread" when the count gives no
// safe number of codes to read.
std::string black_ink_codes(const EngineInkParams& ink) {
    // A null pointer is told apart before the count is looked at.
    if (ink.black_ink_codes == nullptr) return "null";
    // Codes are read only for a count of 1 to 16, so a stray count never reads far past the list;
    // 0, a negative count or 17 give "unread".
    if (ink.black_ink_count < 1 || ink.black_ink_count > kMaxShownInkCodes) return "unread";
    std::string codes;
    for (int32_t i = 0; i < ink.black_ink_count; ++i)
        add_to_list(codes, std::to_string(ink.black_ink_codes[i]));
    return codes;
}

// The codes pointer at offset 4 is shown by the codes it points at, not as a pointer.
void describe_ink(std::string& text, const EngineInkParams& ink) {
    Fields f(text, "ink");
    f.number(OFFSET32(EngineInkParams, version, 0), ink.version);
    f.number(OFFSET32(EngineInkParams, reserved_2, 2), ink.reserved_2);
    f.word(OFFSET32(EngineInkParams, black_ink_codes, 4), black_ink_codes(ink));
    f.number(OFFSET32(EngineInkParams, black_ink_count, 8), ink.black_ink_count);
    f.number(OFFSET32(EngineInkParams, reserved_12[0], 12), ink.reserved_12[0]);
    f.number(OFFSET32(EngineInkParams, reserved_12[1], 16), ink.reserved_12[1]);
    f.number(OFFSET32(EngineInkParams, reserved_12[2], 20), ink.reserved_12[2]);
    f.number(OFFSET32(EngineInkParams, reserved_12[3], 24), ink.reserved_12[3]);
    f.number(OFFSET32(EngineInkParams, reserved_12[4], 28), ink.reserved_12[4]);
    f.number(OFFSET32(EngineInkParams, reserved_12[5], 32), ink.reserved_12[5]);
}

// Every field of the job record is printed in offset order, reserved ones included.
void describe_job(std::string& text, const EngineJobParams& job) {
    Fields f(text, "job");
    f.number(OFFSET32(EngineJobParams, version, 0), job.version);
    f.number(OFFSET32(EngineJobParams, reserved_2, 2), job.reserved_2);
    f.number(OFFSET32(EngineJobParams, print_kind, 4), job.print_kind);
    f.number(OFFSET32(EngineJobParams, color_mode, 8), job.color_mode);
    f.number(OFFSET32(EngineJobParams, resolution_x, 12), job.resolution_x);
    f.number(OFFSET32(EngineJobParams, resolution_y, 16), job.resolution_y);
    f.number(OFFSET32(EngineJobParams, pass_resolution_x, 20), job.pass_resolution_x);
    f.number(OFFSET32(EngineJobParams, pass_resolution_y, 24), job.pass_resolution_y);
    f.number(OFFSET32(EngineJobParams, paper_width, 28), job.paper_width);
    f.number(OFFSET32(EngineJobParams, paper_height, 32), job.paper_height);
    f.number(OFFSET32(EngineJobParams, printable_width, 36), job.printable_width);
    f.number(OFFSET32(EngineJobParams, printable_height, 40), job.printable_height);
    f.number(OFFSET32(EngineJobParams, image_width, 44), job.image_width);
    f.number(OFFSET32(EngineJobParams, image_height, 48), job.image_height);
    f.number(OFFSET32(EngineJobParams, margin_left, 52), job.margin_left);
    f.number(OFFSET32(EngineJobParams, margin_top, 56), job.margin_top);
    f.number(OFFSET32(EngineJobParams, media_code, 60), job.media_code);
    f.number(OFFSET32(EngineJobParams, dot_mode, 64), job.dot_mode);
    f.number(OFFSET32(EngineJobParams, page_count, 68), job.page_count);
    f.number(OFFSET32(EngineJobParams, print_direction, 72), job.print_direction);
    f.number(OFFSET32(EngineJobParams, media_flags, 76), job.media_flags);
    f.number(OFFSET32(EngineJobParams, reserved_80, 80), job.reserved_80);
    f.number(OFFSET32(EngineJobParams, feed_mode, 84), job.feed_mode);
    f.number(OFFSET32(EngineJobParams, paper_code, 88), job.paper_code);
    f.number(OFFSET32(EngineJobParams, paper_tray, 92), job.paper_tray);
    f.number(OFFSET32(EngineJobParams, reserved_94, 94), job.reserved_94);
    f.number(OFFSET32(EngineJobParams, reserved_96, 96), job.reserved_96);
    f.number(OFFSET32(EngineJobParams, ink_mode, 100), job.ink_mode);
    // Pointer fields only name their record; describe_job_records appends that record itself after
    // the job.
    f.pointer(OFFSET32(EngineJobParams, borderless, 104), job.borderless, "borderless");
    f.number(OFFSET32(EngineJobParams, borderless_margin, 108), job.borderless_margin);
    f.number(OFFSET32(EngineJobParams, reserved_112, 112), job.reserved_112);
    f.pointer(OFFSET32(EngineJobParams, paper, 116), job.paper, "paper");
    f.pointer(OFFSET32(EngineJobParams, ink, 120), job.ink, "ink");
    f.number(OFFSET32(EngineJobParams, reserved_124[0], 124), job.reserved_124[0]);
    f.number(OFFSET32(EngineJobParams, reserved_124[1], 128), job.reserved_124[1]);
    f.number(OFFSET32(EngineJobParams, reserved_124[2], 132), job.reserved_124[2]);
    f.number(OFFSET32(EngineJobParams, reserved_124[3], 136), job.reserved_124[3]);
    // The engine path is quoted whole, unlike the module paths, which show only their file names.
    f.text(OFFSET32(EngineJobParams, engine_path, 140), job.engine_path);
}

// The listed module files, comma-separated; "unread" when the count gives
// no safe number of entries to read.
std::string listed_modules(const EngineModuleList& modules) {
    if (modules.ink_modules == nullptr) return "null";
    // As with the ink codes, a count outside 1 to 16 reads no entry at all.
    if (modules.ink_module_count < 1 || modules.ink_module_count > kMaxListedModules)
        return "unread";
    std::string names;
    // Stops at the first null entry even when the count is larger, so the list can hold fewer
    // names than ink_module_count says.
    for (int32_t i = 0; i < modules.ink_module_count && modules.ink_modules[i] != nullptr; ++i)
        add_to_list(names, quoted(file_name(modules.ink_modules[i])));
    return names;
}

// Only the quoted file name is shown, so the folder the modules sit in does not appear in the
// trace.
std::string module_file(const char* path) {
    return path != nullptr ? quoted(file_name(path)) : "null";
}

void describe_modules(std::string& text, const EngineModuleList& modules) {
    Fields f(text, "modules");
    f.word(OFFSET32(EngineModuleList, module_a, 0), module_file(modules.module_a));
    f.word(OFFSET32(EngineModuleList, module_b, 4), module_file(modules.module_b));
    f.word(OFFSET32(EngineModuleList, ink_modules, 8), listed_modules(modules));
    f.number(OFFSET32(EngineModuleList, ink_module_count, 12), modules.ink_module_count);
    // The callback is cast to a data pointer only for the null test in pointer.
    f.pointer(OFFSET32(EngineModuleList, output, 16), reinterpret_cast<const void*>(modules.output),
              "callback");
    f.number(OFFSET32(EngineModuleList, reserved, 20), modules.reserved);
}

// A null rectangle gives just " name=null", with no field offsets.
void describe_rect(std::string& text, std::string_view name, const BandRect* rect) {
    if (rect == nullptr) {
        text += ' ';
        text += name;
        text += "=null";
        return;
    }
    Fields f(text, name);
    f.number(OFFSET32(BandRect, left, 0), rect->left);
    f.number(OFFSET32(BandRect, top, 4), rect->top);
    f.number(OFFSET32(BandRect, right, 8), rect->right);
    f.number(OFFSET32(BandRect, bottom, 12), rect->bottom);
}

}  // namespace

// Quote and backslash get a backslash before them, bytes 0x20 to 0x7E stay as they are and every
// other byte becomes \xNN; a tab (0x09) becomes \x09.
std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            // Four characters of \xNN plus the terminating NUL.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        }
    }
    return out + '"';
}

// Appends the job, then its borderless, paper and ink records where their pointers are set, then
// the module list; a null job or list shows as " job=null" or " modules=null".
std::string describe_job_records(const EngineJobParams* job, const EngineModuleList* modules) {
    std::string text;
    if (job == nullptr) {
        text += " job=null";
    } else {
        describe_job(text, *job);
        // Sub-records follow only non-null pointers; the job's own pointer fields already show
        // which ones were null.
        if (job->borderless != nullptr) describe_borderless(text, *job->borderless);
        if (job->paper != nullptr) describe_paper(text, *job->paper);
        if (job->ink != nullptr) describe_ink(text, *job->ink);
    }
    if (modules == nullptr)
        text += " modules=null";
    else
        describe_modules(text, *modules);
    return text;
}

std::string describe_page_record(const EnginePageParams* page) {
    // Starts with a space even here, as the text Fields writes does.
    if (page == nullptr) return " page=null";
    std::string text;
    Fields f(text, "page");
    f.number(OFFSET32(EnginePageParams, version, 0), page->version);
    f.number(OFFSET32(EnginePageParams, reserved_2, 2), page->reserved_2);
    f.number(OFFSET32(EnginePageParams, color_mode, 4), page->color_mode);
    f.number(OFFSET32(EnginePageParams, reserved_8, 8), page->reserved_8);
    f.number(OFFSET32(EnginePageParams, quality, 12), page->quality);
    f.number(OFFSET32(EnginePageParams, reserved_16[0], 16), page->reserved_16[0]);
    f.number(OFFSET32(EnginePageParams, reserved_16[1], 20), page->reserved_16[1]);
    f.number(OFFSET32(EnginePageParams, reserved_16[2], 24), page->reserved_16[2]);
    f.number(OFFSET32(EnginePageParams, reserved_16[3], 28), page->reserved_16[3]);
    f.number(OFFSET32(EnginePageParams, reserved_16[4], 32), page->reserved_16[4]);
    f.number(OFFSET32(EnginePageParams, reserved_16[5], 36), page->reserved_16[5]);
    f.number(OFFSET32(EnginePageParams, gamma, 40), page->gamma);
    f.number(OFFSET32(EnginePageParams, reserved_44[0], 44), page->reserved_44[0]);
    f.number(OFFSET32(EnginePageParams, reserved_44[1], 48), page->reserved_44[1]);
    f.number(OFFSET32(EnginePageParams, reserved_44[2], 52), page->reserved_44[2]);
    return text;
}

// Shows both rectangles, the bitmap's stride and whether its pixels are set, zero exactly as
// passed, and the band words.
std::string describe_band(const BandRect* source, const BandBitmap* bitmap, int32_t zero,
                          const BandRect* destination, const int32_t* words) {
    std::string text;
    describe_rect(text, "source", source);
    if (bitmap == nullptr) {
        text += " bitmap=null";
    } else {
        Fields f(text, "bitmap");
        f.number(OFFSET32(BandBitmap, stride, 0), bitmap->stride);
        f.pointer(OFFSET32(BandBitmap, bits, 4), bitmap->bits, "pixels");
    }
    // zero is not a record field, so it is written as a plain number with no offset.
    text += " zero=";
    text += std::to_string(zero);
    describe_rect(text, "destination", destination);
    if (words == nullptr) {
        text += " words=null";
    } else {
        std::string listed;
        // Always reads kBandWords (three) words, so a non-null words must point at three of them.
        for (int i = 0; i < kBandWords; ++i) add_to_list(listed, std::to_string(words[i]));
        text += " words=";
        text += listed;
    }
    return text;
}

}  // namespace qx
