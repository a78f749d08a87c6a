#pragma once
// CSharedText: an unchanging wide text, such as a found file's path, kept in large blocks that
// the thread making it fills one text after another. A search makes hundreds of thousands of
// paths on its walking threads and the list keeps them all: one heap allocation each grew every
// thread's heap a 4 KB page at a time, each page a system call and a fault, which made the walk
// itself far slower than a search that drops its rows. A thread's blocks grow from 64 KB to 2 MB,
// and a block of 2 MB asks for huge pages, so a thread that makes many texts faults once where it
// faulted 512 times, while one that makes a few keeps a few pages.
//
// A copy shares the text. A block goes back to the system when the last text in it goes and its
// thread no longer fills it (the thread has ended or moved on to a new block), so a list that
// forgets its rows frees their paths' memory; a thread keeps at most its one unfilled block.
//
// Any thread may make, copy and destroy texts, including texts that other threads made.

#include <cstddef>
#include <initializer_list>
#include <string_view>

class CSharedText {
public:
    CSharedText() = default;
    // The pieces one after another, as one text.
    explicit CSharedText(std::wstring_view text) : CSharedText({text}) {}
    explicit CSharedText(std::initializer_list<std::wstring_view> pieces);
    CSharedText(const CSharedText& other) noexcept;
    CSharedText(CSharedText&& other) noexcept;
    CSharedText& operator=(const CSharedText& other) noexcept;
    CSharedText& operator=(CSharedText&& other) noexcept;
    ~CSharedText();

    std::wstring_view View() const { return {m_text, m_length}; }

    // The largest block that texts share, and the alignment by which a text finds its block.
    static constexpr std::size_t kBlockBytes = std::size_t{2} << 20;

private:
    struct Block;
    class Filler;
    static Block* BlockOf(const wchar_t* text);
    static void Release(Block* block) noexcept;
    void Share() const noexcept;

    const wchar_t* m_text = nullptr; // null for an empty text, which holds no block
    std::size_t m_length = 0;
};
