/*
 * Installs itself as the message box hook on construction, and copies each box's texts into a list
 * under a mutex.
 */
#include "platform/controls/MessageBoxRecorder.h"

#include <utility>

namespace platform::controls {

MessageBoxRecorder::MessageBoxRecorder(int answer) : m_answer(answer) {
    m_previous = SetMessageBoxHook([this](HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
        std::lock_guard lock(m_mutex);
        m_boxes.push_back(Box{owner, text, caption, type});
        return m_answer;
    });
}

MessageBoxRecorder::~MessageBoxRecorder() {
    // Recorders that overlap must end in reverse order of creation, since each puts back the hook
    // it found when it began.
    SetMessageBoxHook(std::move(m_previous));
}

void MessageBoxRecorder::SetAnswer(int answer) {
    std::lock_guard lock(m_mutex);
    m_answer = answer;
}

std::vector<MessageBoxRecorder::Box> MessageBoxRecorder::Boxes() const {
    std::lock_guard lock(m_mutex);
    return m_boxes;
}

std::vector<std::wstring> MessageBoxRecorder::Texts() const {
    std::lock_guard lock(m_mutex);
    std::vector<std::wstring> texts;
    for (const Box& box : m_boxes) {
        texts.push_back(box.text);
    }
    return texts;
}

} // namespace platform::controls
