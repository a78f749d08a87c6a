// DrawText: text laid out in a rectangle, broken into lines, shortened with ellipses, with the
// '&' prefix marking the mnemonic character.

#include "platform/gdi/FontFace.h"
#include "platform/gdi/Handles.h"
#include "platform/gdi/Text.h"
#include "platform/gdi/TextRender.h"

#include <algorithm>
#include <cwchar>
#include <string>
#include <string_view>
#include <vector>

using namespace platform::gdi;

namespace {

constexpr std::wstring_view kEllipsis = L"...";
constexpr int kTabChars = 8;

struct Line {
    std::wstring text;
    int mnemonic = -1; // index of the underlined character, -1 for none
};

// Measures and lays out lines, expanding tabs to stops of eight average characters.
class Measure {
public:
    Measure(FontFace& face, bool expandTabs)
        : m_face(face), m_tabStop(expandTabs ? kTabChars * std::max(1, face.Metrics().aveCharWidth) : 0) {}

    void Layout(std::wstring_view text, TextRun& run) const {
        m_face.Glyphs(text, run.glyphs);
        run.pens.resize(run.glyphs.size());
        int pen = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            run.pens[i] = pen;
            if (text[i] == L'\t') {
                run.glyphs[i] = &m_blank;
                pen = m_tabStop > 0 ? (pen / m_tabStop + 1) * m_tabStop : pen;
            } else {
                pen += run.glyphs[i]->advance;
            }
        }
        run.width = pen;
    }
    int Width(std::wstring_view text) const {
        thread_local TextRun run;
        Layout(text, run);
        return run.width;
    }

private:
    FontFace& m_face;
    int m_tabStop;
    Glyph m_blank;
};

// Removes the '&' prefixes: "&&" stands for '&', "&x" underlines x.
Line StripPrefixes(std::wstring_view text) {
    Line line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != L'&')
                line.mnemonic = static_cast<int>(line.text.size());
        } else if (text[i] == L'&') {
            continue;
        }
        line.text += text[i];
    }
    return line;
}

std::vector<std::wstring_view> Paragraphs(std::wstring_view text, bool single) {
    std::vector<std::wstring_view> out;
    if (single) {
        out.push_back(text);
        return out;
    }
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'\r' && text[i] != L'\n')
            continue;
        out.push_back(text.substr(start, i - start));
        if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')
            ++i;
        start = i + 1;
    }
    out.push_back(text.substr(start));
    return out;
}

// Greedy breaking at spaces; a word wider than the whole line stands alone and overflows.
void WrapInto(const Line& paragraph, const Measure& measure, int width, std::vector<Line>& lines) {
    const std::wstring& t = paragraph.text;
    std::size_t start = 0;
    do {
        std::size_t end = start, lastFit = std::wstring::npos;
        while (end < t.size()) {
            std::size_t wordEnd = t.find(L' ', end);
            if (wordEnd == std::wstring::npos)
                wordEnd = t.size();
            if (measure.Width(std::wstring_view(t).substr(start, wordEnd - start)) > width &&
                lastFit != std::wstring::npos)
                break;
            lastFit = wordEnd;
            end = wordEnd < t.size() ? wordEnd + 1 : wordEnd;
        }
        const std::size_t stop = lastFit == std::wstring::npos ? t.size() : lastFit;
        Line line{t.substr(start, stop - start), -1};
        if (paragraph.mnemonic >= static_cast<int>(start) && paragraph.mnemonic < static_cast<int>(stop))
            line.mnemonic = paragraph.mnemonic - static_cast<int>(start);
        lines.push_back(std::move(line));
        start = stop;
        while (start < t.size() && t[start] == L' ')
            ++start;
    } while (start < t.size());
}

// The longest start of `head` that, followed by the ellipsis and `tail`, fits the width. Widths
// grow with every character kept, so a binary search finds it in a few measurements even for a
// path thousands of characters long.
std::wstring ShortenHead(std::wstring_view head, std::wstring_view tail, const Measure& measure, int width) {
    auto candidate = [&](std::size_t n) {
        std::wstring s(head.substr(0, n));
        s += kEllipsis;
        s += tail;
        return s;
    };
    std::size_t fits = 0, tooWide = head.size() + 1;
    while (tooWide - fits > 1) {
        const std::size_t middle = fits + (tooWide - fits) / 2;
        if (measure.Width(candidate(middle)) <= width)
            fits = middle;
        else
            tooWide = middle;
    }
    return candidate(fits);
}

void Ellipsize(Line& line, const Measure& measure, int width, UINT format) {
    if (measure.Width(line.text) <= width)
        return;
    std::wstring_view text = line.text;
    std::size_t split = text.size();
    if (format & DT_PATH_ELLIPSIS) {
        const std::size_t slash = text.find_last_of(L"\\/");
        if (slash != std::wstring_view::npos)
            split = slash;
    }
    line.text = ShortenHead(text.substr(0, split), text.substr(split), measure, width);
    if (line.mnemonic >= static_cast<int>(line.text.size()) - static_cast<int>(kEllipsis.size()))
        line.mnemonic = -1;
}

} // namespace

int DrawTextW(HDC dc, LPCWSTR text, int count, LPRECT rect, UINT format) {
    DeviceContext* target = DcFrom(dc);
    if (!target || !rect || (!text && count != 0))
        return 0;
    const FontObject& font = CurrentFont(*target);
    FontFace* face = font.Face();
    if (!face)
        return 0;
    const std::wstring_view all(text ? text : L"",
                                count < 0 ? std::wcslen(text) : static_cast<std::size_t>(count));
    const FaceMetrics& m = face->Metrics();
    const int lineHeight = m.Height() + (format & DT_EXTERNALLEADING ? m.externalLeading : 0);
    const int width = rect->right - rect->left;
    const bool single = format & DT_SINGLELINE;
    const Measure measure(*face, format & DT_EXPANDTABS);

    std::vector<Line> lines;
    for (std::wstring_view paragraph : Paragraphs(all, single)) {
        Line line = format & DT_NOPREFIX ? Line{std::wstring(paragraph), -1} : StripPrefixes(paragraph);
        if (single)
            std::erase_if(line.text, [](wchar_t c) { return c == L'\r' || c == L'\n'; });
        if ((format & DT_WORDBREAK) && !single)
            WrapInto(line, measure, width, lines);
        else
            lines.push_back(std::move(line));
    }
    if (!(format & DT_CALCRECT) && (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS)))
        for (Line& line : lines)
            Ellipsize(line, measure, width, format);

    // The caller's buffer has room for the ellipsis, as the flag's contract demands.
    if ((format & DT_MODIFYSTRING) && (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS)) && text &&
        lines.size() == 1 && !(format & DT_CALCRECT)) {
        auto* buffer = const_cast<wchar_t*>(text);
        std::wmemcpy(buffer, lines[0].text.data(), lines[0].text.size());
        if (count < 0 || lines[0].text.size() < static_cast<std::size_t>(count) + 4)
            buffer[lines[0].text.size()] = L'\0';
    }

    const int height = lineHeight * static_cast<int>(lines.size());
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const Line& line : lines)
            widest = std::max(widest, measure.Width(line.text));
        rect->right = rect->left + widest;
        rect->bottom = rect->top + height;
        return height;
    }

    int top = rect->top;
    if (single && (format & DT_VCENTER))
        top = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
    else if (single && (format & DT_BOTTOM))
        top = rect->bottom - lineHeight;
    const Box clip = target->ToDevice(*rect);
    PaintOptions paint;
    paint.align = TA_LEFT | TA_TOP;
    paint.opaque = target->state().bkMode == OPAQUE;
    paint.clipTo = format & DT_NOCLIP ? nullptr : &clip;
    thread_local TextRun run;
    for (const Line& line : lines) {
        measure.Layout(line.text, run);
        int left = rect->left;
        if (format & DT_CENTER)
            left += (width - run.width) / 2;
        else if (format & DT_RIGHT)
            left = rect->right - run.width;
        // Mirrored, the line keeps its reading order and lands where its logical cell does.
        const Box cell = target->ToDevice(RECT{left, top, left + run.width, top});
        const Pt origin{cell.left, cell.top};
        PaintText(*target, font, run, origin, paint);
        if (line.mnemonic >= 0 && !(format & DT_HIDEPREFIX)) {
            const auto i = static_cast<std::size_t>(line.mnemonic);
            const int y = origin.y + m.ascent + m.underlineOffset;
            FillClipped(*target,
                        {origin.x + run.pens[i], y, origin.x + run.pens[i] + run.glyphs[i]->advance,
                         y + m.underlineThickness},
                        target->state().textColor, paint.clipTo);
        }
        top += lineHeight;
    }
    return height;
}

int DrawTextExW(HDC dc, LPWSTR text, int count, LPRECT rect, UINT format, DRAWTEXTPARAMS* params) {
    if (!params)
        return DrawTextW(dc, text, count, rect, format);
    if (!rect || params->cbSize != sizeof(DRAWTEXTPARAMS))
        return 0;
    RECT inner = *rect;
    inner.left += params->iLeftMargin;
    inner.right -= params->iRightMargin;
    const int height = DrawTextW(dc, text, count, &inner, format);
    if (format & DT_CALCRECT) {
        rect->right = inner.right + params->iRightMargin;
        rect->bottom = inner.bottom;
    }
    params->uiLengthDrawn = static_cast<UINT>(count < 0 && text ? std::wcslen(text) : std::max(count, 0));
    return height;
}
