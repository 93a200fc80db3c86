// GDI objects and device contexts of the MFC subset.

#include <utility>

#include "afxwin.h"
#include "handle_maps.h"

// Deletes the held object, if there is one.
CGdiObject::~CGdiObject() { DeleteObject(); }

// Refuses a null handle and refuses a second handle, so a failed Create call leaves the wrapper
// empty and answers FALSE.
BOOL CGdiObject::Attach(HGDIOBJ object) {
    if (object == nullptr || m_hObject != nullptr) return FALSE;
    m_hObject = object;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach() { return std::exchange(m_hObject, nullptr); }

// Detaches before deleting, so the wrapper is empty afterwards whether or not the deletion
// succeeds.
BOOL CGdiObject::DeleteObject() {
    if (m_hObject == nullptr) return FALSE;
    return ::DeleteObject(Detach());
}

BOOL CBrush::CreateSolidBrush(COLORREF colour) { return Attach(::CreateSolidBrush(colour)); }
CBrush* CBrush::FromHandle(HBRUSH brush) { return afx::temporary_brush(brush); }

BOOL CPalette::CreatePalette(const LOGPALETTE* palette) { return Attach(::CreatePalette(palette)); }
CPalette* CPalette::FromHandle(HPALETTE palette) { return afx::temporary_palette(palette); }

// Deletes only a context made by CreateCompatibleDC; an attached context is left to whoever
// supplied it.
CDC::~CDC() {
    if (m_made) DeleteDC();
}

BOOL CDC::Attach(HDC dc) {
    if (dc == nullptr || m_hDC != nullptr) return FALSE;
    m_hDC = dc;
    return TRUE;
}

// Clearing m_made keeps the destructor from deleting a context that has been handed back.
HDC CDC::Detach() {
    m_made = false;
    return std::exchange(m_hDC, nullptr);
}

CDC* CDC::FromHandle(HDC dc) { return afx::temporary_dc(dc); }

BOOL CDC::CreateCompatibleDC(CDC* dc) {
    // A null dc makes a context compatible with the screen. m_made is set only once Attach has
    // succeeded.
    if (!Attach(::CreateCompatibleDC(dc == nullptr ? nullptr : dc->m_hDC))) return FALSE;
    m_made = true;
    return TRUE;
}

BOOL CDC::DeleteDC() {
    if (m_hDC == nullptr) return FALSE;
    return ::DeleteDC(Detach());
}

int CDC::GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }

// Answers the previously selected palette as a temporary wrapper, ready for selecting back when
// drawing is done.
CPalette* CDC::SelectPalette(CPalette* palette, BOOL forceBackground) {
    const HPALETTE former =
        ::SelectPalette(m_hDC, palette == nullptr ? nullptr : static_cast<HPALETTE>(*palette), forceBackground);
    return CPalette::FromHandle(former);
}

UINT CDC::RealizePalette() { return ::RealizePalette(m_hDC); }
COLORREF CDC::SetTextColor(COLORREF colour) { return ::SetTextColor(m_hDC, colour); }
COLORREF CDC::SetBkColor(COLORREF colour) { return ::SetBkColor(m_hDC, colour); }

BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, const CString& text, const int* widths) {
    // The count comes from GetLength, so the text's own terminating null is never drawn.
    return ::ExtTextOutW(m_hDC, x, y, options, rect, text, static_cast<UINT>(text.GetLength()), widths);
}

SIZE CDC::GetTextExtent(const CString& text) const {
    SIZE size{0, 0};
    ::GetTextExtentPoint32W(m_hDC, text, text.GetLength(), &size);
    return size;
}

void CDC::FillRect(LPCRECT rect, CBrush* brush) { ::FillRect(m_hDC, rect, brush == nullptr ? nullptr : static_cast<HBRUSH>(*brush)); }
void CDC::FrameRect(LPCRECT rect, CBrush* brush) { ::FrameRect(m_hDC, rect, brush == nullptr ? nullptr : static_cast<HBRUSH>(*brush)); }
void CDC::DrawFocusRect(LPCRECT rect) { ::DrawFocusRect(m_hDC, rect); }
COLORREF CDC::GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
