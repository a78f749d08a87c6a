#pragma once
// CWaitCursor: the application's wait cursor for as long as the object lives.

class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

    // Shows the wait cursor again after something else changed the cursor.
    void Restore();
};
