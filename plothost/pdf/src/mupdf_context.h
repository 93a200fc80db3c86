// A MuPDF context for one document: every allocation counted against a
// budget, so that a hostile file cannot take the machine's memory, and
// MuPDF's warnings kept (the first one explains a damaged page) instead of
// printed.
//
// MuPDF reports errors by longjmp. C++ code calls it only through
// mupdf_call(), which runs MuPDF functions (and nothing with a destructor)
// under MuPDF's own try and turns an error into a MupdfError.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

extern "C" {
#include <mupdf/fitz.h>
}

namespace pdf::detail {

class MupdfError : public std::runtime_error {
public:
    MupdfError(int code, const std::string& message) : std::runtime_error(message), m_code(code) {}
    bool out_of_memory() const { return m_code == FZ_ERROR_MEMORY; }

private:
    int m_code;
};

class MupdfContext {
public:
    // Throws std::bad_alloc when MuPDF cannot make a context.
    explicit MupdfContext(std::size_t budget_bytes);
    ~MupdfContext();
    MupdfContext(const MupdfContext&) = delete;
    MupdfContext& operator=(const MupdfContext&) = delete;

    fz_context* get() const { return m_context; }
    // The first warning or error message since the last call of
    // forget_warnings(), or "".
    const std::string& first_warning() {
        fz_flush_warnings(m_context);  // MuPDF holds a warning back to count its repeats
        return m_first_warning;
    }
    void forget_warnings() { m_first_warning.clear(); }

    struct Budget {
        std::size_t left;
    };

private:
    Budget m_budget;
    std::string m_first_warning;
    fz_context* m_context = nullptr;
};

// Runs `calls`, which must call MuPDF functions only; throws MupdfError when
// MuPDF raises an error.
template <class Calls>
void mupdf_call(fz_context* context, Calls&& calls) {
    fz_try(context) { calls(); }
    fz_catch(context) { throw MupdfError(fz_caught(context), fz_caught_message(context)); }
}

}  // namespace pdf::detail
