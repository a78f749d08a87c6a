#pragma once
// Answers the message boxes while it lives and writes each one down: what a test puts in place
// of the user so that code which asks never blocks. Boxes may come from any thread.

#include "platform/controls/MessageBox.h"

#include <mutex>
#include <string>
#include <vector>

namespace platform::controls {

class MessageBoxRecorder {
public:
    struct Box {
        HWND owner;
        std::wstring text;
        std::wstring caption;
        UINT type;
    };

    explicit MessageBoxRecorder(int answer = IDOK);
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    // The answer to the boxes from now on.
    void SetAnswer(int answer);
    std::vector<Box> Boxes() const;
    // The texts of the boxes so far, in order.
    std::vector<std::wstring> Texts() const;

private:
    mutable std::mutex m_mutex;
    int m_answer;
    std::vector<Box> m_boxes;
    MessageBoxHook m_previous;
};

} // namespace platform::controls
