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
constexpr UINT kEllipses = DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS;

struct Line {
    std::wstring text;
    int mnemonic = -1; // index of the underlined character, -1 for none
};

// Measures and lays out lines, expanding tabs to stops of eight average characters.
class Measure {
public:
    Measure(FontFace& face, UINT format) : m_face(face) {
        m_options.rtlReading = format & DT_RTLREADING;
        m_options.tabs = true;
        m_options.tabStop = format & DT_EXPANDTABS ? kTabChars * std::max(1, face.Metrics().aveCharWidth) : 0;
    }

    void Layout(std::wstring_view text, TextRun& run) const { LayoutText(m_face, text, m_options, run); }
    const LayoutOptions& Options() const { return m_options; }
    int Width(std::wstring_view text) const {
        thread_local TextRun run;
        Layout(text, run);
        return run.width;
    }
    // Where the text may be cut: never inside a shaped cluster or a surrogate pair.
    std::vector<std::size_t> Cuts(std::wstring_view text) const {
        thread_local TextRun run;
        Layout(text, run);
        return ClusterBoundaries(run, text.size());
    }

private:
    FontFace& m_face;
    LayoutOptions m_options;
};

bool IsIdeograph(wchar_t ch) {
    return (ch >= 0x2E80 && ch <= 0x9FFF) || (ch >= 0xF900 && ch <= 0xFAFF) ||
           (ch >= 0xFF00 && ch <= 0xFFEF) || (ch >= 0x20000 && ch <= 0x3FFFF) ||
           (ch >= 0xD840 && ch <= 0xD8BF);
}

// Characters that belong to the one before them: the second half of a surrogate pair, the joiner,
// combining marks and variation selectors.
bool ContinuesCharacter(wchar_t ch) {
    return (ch >= 0xDC00 && ch <= 0xDFFF) || ch == 0x200D || (ch >= 0x0300 && ch <= 0x036F) ||
           (ch >= 0x1AB0 && ch <= 0x1AFF) || (ch >= 0x1DC0 && ch <= 0x1DFF) ||
           (ch >= 0x20D0 && ch <= 0x20FF) || (ch >= 0xFE00 && ch <= 0xFE0F) || (ch >= 0xFE20 && ch <= 0xFE2F);
}

// Where the word that starts at `from` ends: at the next space, or, where ideographs are broken
// between, before and after each one, since such text has no spaces to break at.
std::size_t WordEnd(std::wstring_view t, std::size_t from, bool breakIdeographs) {
    std::size_t i = from;
    while (i < t.size() && t[i] != L' ') {
        const bool ideograph = breakIdeographs && IsIdeograph(t[i]);
        if (ideograph && i > from)
            break;
        ++i;
        while (i < t.size() && ContinuesCharacter(t[i]))
            ++i;
        if (ideograph)
            break;
    }
    return i;
}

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

// Greedy breaking at spaces (and between ideographs); a word wider than the whole line stands
// alone and overflows.
void WrapInto(const Line& paragraph, const Measure& measure, int width, UINT format,
              std::vector<Line>& lines) {
    const std::wstring& t = paragraph.text;
    const bool breakIdeographs = !(format & DT_NOFULLWIDTHCHARBREAK);
    std::size_t start = 0;
    do {
        std::size_t end = start, lastFit = std::wstring::npos;
        while (end < t.size()) {
            const std::size_t wordEnd = WordEnd(t, end, breakIdeographs);
            if (measure.Width(std::wstring_view(t).substr(start, wordEnd - start)) > width &&
                lastFit != std::wstring::npos)
                break;
            lastFit = wordEnd;
            end = wordEnd < t.size() && t[wordEnd] == L' ' ? wordEnd + 1 : wordEnd;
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

// The longest start of `head`, cut at one of `cuts` (ascending, from 0), that followed by the
// ellipsis and `tail` fits the width; the start as cut, or nothing when even the shortest is too
// wide. Widths grow with every cluster kept, so a binary search finds it in a few measurements
// even for a path thousands of characters long.
std::wstring ShortenHead(std::wstring_view head, std::wstring_view tail, const std::vector<std::size_t>& cuts,
                         const Measure& measure, int width, bool* fitted) {
    auto candidate = [&](std::size_t n) {
        std::wstring s(head.substr(0, n));
        s += kEllipsis;
        s += tail;
        return s;
    };
    std::size_t fits = 0, tooWide = cuts.size();
    while (tooWide - fits > 1) {
        const std::size_t middle = fits + (tooWide - fits) / 2;
        if (measure.Width(candidate(cuts[middle])) <= width)
            fits = middle;
        else
            tooWide = middle;
    }
    *fitted = fits > 0;
    return candidate(cuts[fits]);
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
    std::vector<std::size_t> cuts = measure.Cuts(text);
    std::erase_if(cuts, [&](std::size_t cut) { return cut > split; });
    std::wstring shortened;
    bool fitted = false;
    if (format & DT_WORD_ELLIPSIS) {
        // Whole words first: a cut where a word ends, the spaces before it dropped.
        std::vector<std::size_t> wordEnds{0};
        for (std::size_t cut : cuts)
            if (cut > 0 && text[cut - 1] != L' ' && (cut == text.size() || text[cut] == L' '))
                wordEnds.push_back(cut);
        shortened = ShortenHead(text.substr(0, split), text.substr(split), wordEnds, measure, width, &fitted);
    }
    if (!fitted)
        shortened = ShortenHead(text.substr(0, split), text.substr(split), cuts, measure, width, &fitted);
    line.text = std::move(shortened);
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
    // Clamped to the device's coordinate space, so that no sum below overflows.
    const RECT box{ClampCoord(rect->left), ClampCoord(rect->top), ClampCoord(rect->right),
                   ClampCoord(rect->bottom)};
    const int width = box.right - box.left;
    const bool single = format & DT_SINGLELINE;
    const Measure measure(*face, format);

    std::vector<Line> lines;
    for (std::wstring_view paragraph : Paragraphs(all, single)) {
        Line line = format & DT_NOPREFIX ? Line{std::wstring(paragraph), -1} : StripPrefixes(paragraph);
        if (single)
            std::erase_if(line.text, [](wchar_t c) { return c == L'\r' || c == L'\n'; });
        if ((format & DT_WORDBREAK) && !single)
            WrapInto(line, measure, width, format, lines);
        else
            lines.push_back(std::move(line));
    }
    if (!(format & DT_CALCRECT) && (format & kEllipses))
        for (Line& line : lines)
            Ellipsize(line, measure, width, format);

    // The caller's buffer has room for the ellipsis, as the flag's contract demands.
    if ((format & DT_MODIFYSTRING) && (format & kEllipses) && text && lines.size() == 1 &&
        !(format & DT_CALCRECT)) {
        auto* buffer = const_cast<wchar_t*>(text);
        std::wmemcpy(buffer, lines[0].text.data(), lines[0].text.size());
        if (count < 0 || lines[0].text.size() < static_cast<std::size_t>(count) + 4)
            buffer[lines[0].text.size()] = L'\0';
    }

    const int height = ClampCoord(static_cast<long long>(lineHeight) * static_cast<long long>(lines.size()));
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const Line& line : lines)
            widest = std::max(widest, measure.Width(line.text));
        rect->right = ClampCoord(static_cast<long long>(box.left) + widest);
        rect->bottom = ClampCoord(static_cast<long long>(box.top) + height);
        return height;
    }

    long long top = box.top;
    if (single && (format & DT_VCENTER))
        top = box.top + (box.bottom - box.top - lineHeight) / 2;
    else if (single && (format & DT_BOTTOM))
        top = box.bottom - lineHeight;
    const Box clip = target->ToDevice(box);
    PaintOptions paint;
    paint.align = TA_LEFT | TA_TOP;
    paint.opaque = target->state().bkMode == OPAQUE;
    paint.clipTo = format & DT_NOCLIP ? nullptr : &clip;
    thread_local TextRun run;
    for (const Line& line : lines) {
        measure.Layout(line.text, run);
        int left = box.left;
        if (format & DT_CENTER)
            left += (width - run.width) / 2;
        else if (format & DT_RIGHT)
            left = box.right - run.width;
        // Mirrored, the line keeps its reading order and lands where its logical cell does.
        const Box cell = target->ToSurface(RECT{left, ClampCoord(top), left + run.width, ClampCoord(top)});
        const DeviceScale scale = target->Scale();
        PaintText(*target, font, {line.text, measure.Options(), run},
                  {scale.ToDevice(cell.left), scale.ToDevice(cell.top)}, paint);
        if (line.mnemonic >= 0 && !(format & DT_HIDEPREFIX)) {
            const auto [left, right] = ClusterExtent(run, static_cast<std::size_t>(line.mnemonic));
            const int y = cell.top + m.ascent + m.underlineOffset;
            FillClipped(*target,
                        Scaled({cell.left + left, y, cell.left + right, y + m.underlineThickness}, scale),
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
    inner.left = ClampCoord(static_cast<long long>(inner.left) + params->iLeftMargin);
    inner.right = ClampCoord(static_cast<long long>(inner.right) - params->iRightMargin);
    const int height = DrawTextW(dc, text, count, &inner, format);
    if (format & DT_CALCRECT) {
        rect->right = ClampCoord(static_cast<long long>(inner.right) + params->iRightMargin);
        rect->bottom = inner.bottom;
    }
    params->uiLengthDrawn = static_cast<UINT>(count < 0 && text ? std::wcslen(text) : std::max(count, 0));
    return height;
}
