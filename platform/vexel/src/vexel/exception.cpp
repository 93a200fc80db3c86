/*
 * Keeps the message module, id, a bounded list of contexts, the detail cut to max_detail
 * characters and the revision. m_what holds the first context narrowed by VT_narrow.
 */
#include "vexel/exception.h"

VT_Exception::VT_Exception(HINSTANCE message_module, int id, const VT_String& context,
                           const VT_String& detail, const VT_String& revision)
    : m_message_module(message_module),
      m_id(id),
      m_contexts{context},
      m_detail(std::wstring(detail.view().substr(0, max_detail))),
      m_revision(revision),
      m_what(VT_narrow(context.view())) {}

VT_Exception::~VT_Exception() = default;

void VT_Exception::add_context(const VT_String& context) {
    // Contexts past max_contexts are dropped without notice.
    if (m_contexts.size() < max_contexts) m_contexts.push_back(context);
}

VT_String VT_Exception::message_text() const {
    wchar_t buffer[4096];
    // The text is read at call time from the message module's string resources.
    LoadStringW(m_message_module, static_cast<UINT>(m_id), buffer, 4096);
    return VT_String(buffer);
}
