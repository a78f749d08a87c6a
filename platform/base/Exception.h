#pragma once
// The framework's exception classes. They are thrown by value and caught by reference
// (catch (const CException& e)); a handler that needs the exact kind catches the derived class.

#include "platform/base/Object.h"

class CException : public CObject {
    DECLARE_DYNAMIC(CException)
public:
    CException() = default;
    CException(const CException& other) : CObject(other) {}

    // Writes the exception's text into the buffer (always terminated, cut to fit); FALSE when the
    // exception has no text. The help context is 0.
    virtual BOOL GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const;
    // Kept so that handlers written for heap-allocated exceptions read naturally; a no-op here.
    void Delete() {}

protected:
    // The text GetErrorMessage reports; empty when there is none.
    virtual const wchar_t* MessageText() const { return L""; }
};

class CSimpleException : public CException {
    DECLARE_DYNAMIC(CSimpleException)
public:
    CSimpleException() = default;
    CSimpleException(const CSimpleException& other) : CException(other) {}
};

class CMemoryException : public CSimpleException {
    DECLARE_DYNAMIC(CMemoryException)
public:
    CMemoryException() = default;
    CMemoryException(const CMemoryException& other) : CSimpleException(other) {}

protected:
    const wchar_t* MessageText() const override { return L"Out of memory."; }
};

class CNotSupportedException : public CSimpleException {
    DECLARE_DYNAMIC(CNotSupportedException)
public:
    CNotSupportedException() = default;
    CNotSupportedException(const CNotSupportedException& other) : CSimpleException(other) {}

protected:
    const wchar_t* MessageText() const override { return L"An unsupported operation was attempted."; }
};

class CInvalidArgException : public CSimpleException {
    DECLARE_DYNAMIC(CInvalidArgException)
public:
    CInvalidArgException() = default;
    CInvalidArgException(const CInvalidArgException& other) : CSimpleException(other) {}

protected:
    const wchar_t* MessageText() const override { return L"Encountered an improper argument."; }
};

class CResourceException : public CSimpleException {
    DECLARE_DYNAMIC(CResourceException)
public:
    CResourceException() = default;
    CResourceException(const CResourceException& other) : CSimpleException(other) {}

protected:
    const wchar_t* MessageText() const override { return L"A required resource was unavailable."; }
};

class CUserException : public CSimpleException {
    DECLARE_DYNAMIC(CUserException)
public:
    CUserException() = default;
    CUserException(const CUserException& other) : CSimpleException(other) {}
};

[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowNotSupportedException();
[[noreturn]] void AfxThrowInvalidArgException();
[[noreturn]] void AfxThrowResourceException();
[[noreturn]] void AfxThrowUserException();
