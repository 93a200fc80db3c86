/*
 * Opens a PDF with MuPDF under a memory-capped context and turns chosen pages into svg drawings.
 * Document's constructor checks the file (regular, within svg::max_file_bytes, not encrypted, not
 * repaired) and counts its pages. read_page loads one page, builds the transform to millimetres,
 * runs the page through a PageDevice, and rejects device failures, repairs and content errors.
 * fail and checked turn every failure into svg::ReadError with a reason naming the page.
 * page_count and read_pdf_pages each open their own Document, so the pages of one call share a
 * single context.
 */
#include "pdf_drawing.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "mupdf_context.h"
#include "page_device.h"
#include "page_outline.h"

extern "C" {
#include <mupdf/pdf.h>
}

namespace pdf {

namespace {

using detail::MupdfContext;
using detail::MupdfError;
using detail::mupdf_call;

// 25.4 mm per inch over 72 points per inch: one point is about 0.3528 mm.
constexpr float kMillimetresPerPoint = 25.4f / 72;
// A PDF header may come after other bytes within the first kilobyte.
constexpr std::size_t kHeaderSearchBytes = 1024;

// Whole mebibytes, rounded down: 1.5 MiB prints as "1 MiB".
std::string mebibytes(std::size_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

// One open document with the context that reads it.
class Document {
public:
    // Members are built in declaration order, so m_document receives the already built context,
    // and the document is dropped before the context on destruction.
    explicit Document(const std::filesystem::path& file) : m_file(file), m_context(max_pdf_memory_bytes) {
        std::error_code error;
        // The error_code overloads never throw. A missing file is reported as not a regular file,
        // and file_size reports through `error`.
        if (!std::filesystem::is_regular_file(file, error)) fail("not a regular file");
        const std::uintmax_t size = std::filesystem::file_size(file, error);
        if (error) fail("cannot be read: " + error.message());
        if (size > svg::max_file_bytes) fail("larger than " + mebibytes(svg::max_file_bytes));
        fz_context* context = m_context.get();
        // mupdf_call turns MuPDF's errors into MupdfError, and checked turns that into a ReadError
        // about the document.
        checked([&] { mupdf_call(context, [&] { m_document.document = pdf_open_document(context, file.c_str()); }); });
        if (pdf_needs_password(context, m_document.document))
            fail("encrypted; plothost cannot read it without its password");
        checked([&] { mupdf_call(context, [&] { m_pages = pdf_count_pages(context, m_document.document); }); });
        // A document MuPDF had to repair while opening is refused rather than read from a guessed
        // cross-reference table.
        check_repair();
    }
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    int pages() const { return m_pages; }

    svg::Drawing read_page(int index, double tolerance_mm) {
        // The index is zero-based, while messages count pages from one.
        if (index < 0 || index >= m_pages)
            fail("has " + std::to_string(m_pages) + (m_pages == 1 ? " page" : " pages") + "; there is no page " +
                 std::to_string(index + 1));
        fz_context* context = m_context.get();
        const std::string page_name = "page " + std::to_string(index + 1);
        // Cleared so that first_warning below names a warning raised while this page was read.
        m_context.forget_warnings();
        PageHolder page{context};
        checked(page_name,
                [&] { mupdf_call(context, [&] { page.page = pdf_load_page(context, m_document.document, index); }); });
        svg::Drawing drawing{};
        fz_matrix to_mm{};
        checked(page_name, [&] { to_mm = page_to_mm(page.page, drawing); });
        fz_cookie cookie{};
        {
            // The device lives only in this block and is destroyed once the page has run and been
            // closed, before the page is judged.
            detail::PageDevice device(context, drawing, tolerance_mm);
            checked(page_name, [&] {
                try {
                    mupdf_call(context, [&] {
                        pdf_run_page(context, page.page, device.device(), to_mm, &cookie);
                        fz_close_device(context, device.device());
                    });
                } catch (const MupdfError&) {
                    // When MuPDF's run fails, a failure the device kept itself is thrown in
                    // preference, since it may be the cause. Otherwise MuPDF's own error is
                    // rethrown.
                    device.rethrow_failure();
                    throw;
                }
                // MuPDF goes on after most errors in a page's content, the
                // device's own among them.
                device.rethrow_failure();
            });
        }
        // Checked after each page as well as after opening, so a repair made while this page was
        // read also fails it.
        check_repair();
        // cookie.errors counts the content errors MuPDF went past while running the page.
        if (cookie.errors > 0)
            fail(page_name + " is damaged" +
                 (m_context.first_warning().empty() ? std::string() : ": " + m_context.first_warning()));
        return drawing;
    }

private:
    // Dropped also when the constructor fails after opening it.
    struct DocumentHolder {
        fz_context* context;
        pdf_document* document = nullptr;
        ~DocumentHolder() { pdf_drop_document(context, document); }
    };
    struct PageHolder {
        fz_context* context;
        pdf_page* page = nullptr;
        ~PageHolder() { fz_drop_page(context, reinterpret_cast<fz_page*>(page)); }
    };

    // Never returns, so code after a call to fail in a branch is never reached.
    [[noreturn]] void fail(const std::string& reason) const { throw svg::ReadError(m_file, 0, reason); }

    // Runs `work`, turning its failures into a ReadError about `where`.
    template <class Work>
    void checked(const std::string& where, Work&& work) const {
        // An empty `where` means the failure concerns the whole document, and messages then carry
        // no prefix.
        const std::string prefix = where.empty() ? std::string() : where + ": ";
        try {
            work();
        } catch (const MupdfError& error) {
            // Running out of memory is tested first and ends in fail, so it never falls through to
            // the damaged-document message.
            if (error.out_of_memory()) fail(prefix + "needs more than " + mebibytes(max_pdf_memory_bytes) + " of memory");
            fail(where.empty() ? "a damaged PDF document: " + std::string(error.what())
                               : where + " is damaged: " + error.what());
        } catch (const detail::PageTooLarge& error) {
            fail(prefix + error.what());
        } catch (const std::bad_alloc&) {
            // C++ allocations that fail, such as the drawing's vectors, are reported the same way.
            // Exceptions of other types pass through unchanged.
            fail(prefix + "out of memory");
        }
    }
    template <class Work>
    void checked(Work&& work) const {
        checked(std::string(), std::forward<Work>(work));
    }

    void check_repair() {
        if (pdf_was_repaired(m_context.get(), m_document.document))
            fail("a damaged PDF document: its cross-reference table is broken" +
                 (m_context.first_warning().empty() ? std::string() : " (" + m_context.first_warning() + ")"));
    }

    // The transform from MuPDF's page space to drawing millimetres with the
    // media box's top-left corner (after the page's Rotate) at (0, 0); sets
    // the drawing's size to the media box's.
    fz_matrix page_to_mm(pdf_page* page, svg::Drawing& drawing) const {
        fz_context* context = m_context.get();
        fz_rect media{};
        fz_matrix page_ctm{};
        int rotate = 0;
        float unit = 1;
        mupdf_call(context, [&] {
            // MediaBox and Rotate may be inherited from parent nodes of the page tree, while
            // UserUnit is read only from the page itself.
            media = pdf_to_rect(context, pdf_dict_get_inheritable(context, page->obj, PDF_NAME(MediaBox)));
            rotate = pdf_to_int(context, pdf_dict_get_inheritable(context, page->obj, PDF_NAME(Rotate)));
            if (pdf_dict_get(context, page->obj, PDF_NAME(UserUnit)))
                unit = pdf_dict_get_real(context, page->obj, PDF_NAME(UserUnit));
            fz_rect ignored{};
            pdf_page_transform(context, page, &ignored, &page_ctm);
        });
        // An empty media box is taken as 612 by 792 points.
        if (fz_is_empty_rect(media)) media = fz_make_rect(0, 0, 612, 792);  // US Letter, as PDF readers assume
        // The negated test also replaces a NaN unit.
        if (!(unit > 0)) unit = 1;
        // Reduces Rotate to 0, 90, 180 or 270: -90 gives 270, 100 gives 90, and 450 gives 90.
        rotate = ((rotate % 360) + 360) % 360 / 90 * 90;
        // Rotate turns the page clockwise as it is shown: in PDF space (y up)
        // before the flip to y down.
        fz_matrix to_page = fz_concat(fz_rotate(static_cast<float>(-rotate)), fz_scale(unit, -unit));
        const fz_rect turned = fz_transform_rect(media, to_page);
        // fz_concat applies its left matrix first, so the turned box's corner is moved to the
        // origin before scaling to millimetres.
        to_page = fz_concat(to_page, fz_translate(-turned.x0, -turned.y0));
        to_page = fz_concat(to_page, fz_scale(kMillimetresPerPoint, kMillimetresPerPoint));
        drawing.width_mm = static_cast<double>(turned.x1 - turned.x0) * kMillimetresPerPoint;
        drawing.height_mm = static_cast<double>(turned.y1 - turned.y0) * kMillimetresPerPoint;
        // The negated test also catches NaN sizes.
        if (!(drawing.width_mm > 0 && drawing.height_mm > 0 && drawing.width_mm <= svg::max_coordinate_mm &&
              drawing.height_mm <= svg::max_coordinate_mm))
            throw detail::PageTooLarge("its media box is empty or larger than " +
                                       std::to_string(static_cast<int>(svg::max_coordinate_mm)) + " mm");
        return fz_concat(fz_invert_matrix(page_ctm), to_page);
    }

    std::filesystem::path m_file;
    MupdfContext m_context;
    DocumentHolder m_document{m_context.get()};
    int m_pages = 0;
};

}  // namespace

// A file shorter than a kilobyte is searched only as far as it goes, since gcount trims the
// buffer, and an unreadable file leaves it empty, which answers false.
bool is_pdf(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return false;
    std::ifstream in(file, std::ios::binary);
    std::string head(kHeaderSearchBytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    return head.find("%PDF-") != std::string::npos;
}

// Opens the whole document, with all of the constructor's checks, just to count its pages.
int page_count(const std::filesystem::path& file) { return Document(file).pages(); }

std::vector<svg::Drawing> read_pdf_pages(const std::filesystem::path& file, std::span<const int> indices,
                                         double tolerance_mm) {
    // One document serves every index. Results keep the order of `indices`, a repeated index is
    // read again, and the first bad page fails the whole call.
    Document document(file);
    std::vector<svg::Drawing> drawings;
    for (int index : indices) drawings.push_back(document.read_page(index, tolerance_mm));
    return drawings;
}

}  // namespace pdf
