// Host exceptions: a failure carries the message module, a message id, a list
// of context texts, a detail text and the revision tag of the source unit that
// raised it.
#pragma once

#include <exception>
#include <string>
#include <vector>

#include "vexel/generation.h"
#include "vexel/string.h"
#include "windows.h"

class VEXEL_API VT_Exception : public std::exception {
public:
    static constexpr std::size_t max_contexts = 32;
    static constexpr std::size_t max_detail = 259;  // characters kept of the detail

    VT_Exception(HINSTANCE message_module, int id, const VT_String& context, const VT_String& detail,
                 const VT_String& revision);
    ~VT_Exception() override;

    HINSTANCE message_module() const { return m_message_module; }
    int id() const { return m_id; }
    const std::vector<VT_String>& contexts() const { return m_contexts; }
    const VT_String& detail() const { return m_detail; }
    const VT_String& revision() const { return m_revision; }

    // Appends a context text; the list keeps at most 32, a further one is dropped.
    void add_context(const VT_String& context);
    // The message text of the id, loaded from the message module (empty when
    // the module has none).
    VT_String message_text() const;

    // Narrow copy of the first context text.
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    HINSTANCE m_message_module;
    int m_id;
    std::vector<VT_String> m_contexts;
    VT_String m_detail;
    VT_String m_revision;
    std::string m_what;
};
