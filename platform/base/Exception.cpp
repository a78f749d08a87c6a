/*
 * Registers the exception classes with their bases, turns an exception's MessageText into the
 * caller's buffer, and gives the framework one throwing function for each simple kind.
 */
#include "platform/base/Exception.h"

#include <cwchar>

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CSimpleException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CSimpleException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CSimpleException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CSimpleException)
IMPLEMENT_DYNAMIC(CResourceException, CSimpleException)
IMPLEMENT_DYNAMIC(CUserException, CSimpleException)

BOOL CException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
    if (pnHelpContext)
        *pnHelpContext = 0;
    const wchar_t* text = MessageText();
    if (lpszError && nMaxError > 0) {
        // nMaxError counts the terminator too: with a size of 5, "Out of memory." is cut to its
        // first 4 characters.
        size_t n = std::wcslen(text);
        if (n >= nMaxError)
            n = nMaxError - 1;
        std::wmemcpy(lpszError, text, n);
        lpszError[n] = L'\0';
    }
    // The answer depends on the text alone, so it is the same without a buffer.
    return *text != L'\0';
}

void AfxThrowMemoryException() {
    throw CMemoryException();
}
void AfxThrowNotSupportedException() {
    throw CNotSupportedException();
}
void AfxThrowInvalidArgException() {
    throw CInvalidArgException();
}
void AfxThrowResourceException() {
    throw CResourceException();
}
void AfxThrowUserException() {
    throw CUserException();
}
