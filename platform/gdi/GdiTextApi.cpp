// Creating fonts, writing a line of text and measuring it.

#include "platform/gdi/FontCache.h"
#include "platform/gdi/FontFace.h"
#include "platform/gdi/Handles.h"
#include "platform/gdi/Text.h"
#include "platform/gdi/TextRender.h"
#include "platform/kernel/StringFunctions.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <vector>

using namespace platform::gdi;

namespace {

// The realised face of the DC's font, or null for a bad DC or a font no face serves.
FontFace* FaceOf(HDC dc) {
    DeviceContext* target = DcFrom(dc);
    return target ? CurrentFont(*target).Face() : nullptr;
}

// Measuring lays the line out in the direction drawing on the same DC would: right to left only
// when the DC's alignment asks for right-to-left reading.
LayoutOptions ReadingOf(HDC dc) {
    const DeviceContext* target = DcFrom(dc);
    LayoutOptions options;
    // A null DC yields false here, so the options are usable even when the handle is bad.
    options.rtlReading = target && (target->state().textAlign & TA_RTLREADING);
    return options;
}

// TA_CENTER covers both horizontal bits, so masking with it isolates the horizontal choice: left
// (0) becomes right (2), right becomes left, and centre (6) stays. The vertical and TA_UPDATECP
// bits pass through untouched.
UINT MirroredAlign(UINT align) {
    switch (align & TA_CENTER) {
    case TA_LEFT:
        return align | TA_RIGHT;
    case TA_RIGHT:
        return align & ~TA_RIGHT;
    default:
        return align;
    }
}

// The pitch-and-family byte of TEXTMETRIC, whose pitch bit is set for a variable pitch.
BYTE MetricPitchAndFamily(BYTE family, bool fixedPitch) {
    return static_cast<BYTE>(family | TMPF_VECTOR | TMPF_TRUETYPE | (fixedPitch ? 0 : TMPF_FIXED_PITCH));
}

// Where a caret before each character stands, and after the last one at `length`, as CaretX
// answers for one, in one pass over the glyphs: an edit asks for every place of a long line.
void CaretPositions(const TextRun& run, std::size_t length, int* carets, UINT count) {
    struct Cluster {
        // The inverted limits let the first glyph of a cluster set both edges through min and max.
        int left = INT_MAX;
        int right = INT_MIN;
        bool laidOut = false;
        bool rightToLeft = false;
    };
    thread_local std::vector<Cluster> clusters;
    // The vector keeps its storage between calls on a thread, so every entry has to be reset here.
    clusters.assign(length, {});
    for (const PlacedGlyph& g : run.glyphs) {
        if (static_cast<std::size_t>(g.cluster) >= length)
            continue;
        Cluster& c = clusters[static_cast<std::size_t>(g.cluster)];
        // A cluster may have several glyphs, and its edges enclose them all: one at 10 with
        // advance 6 and one at 14 with advance 4 give 10 to 18.
        c.left = std::min(c.left, g.x);
        c.right = std::max(c.right, g.x + g.advance);
        c.laidOut = true;
        c.rightToLeft = g.rightToLeft;
    }
    // Characters ahead of the first one with a glyph use this empty cluster, which puts their
    // caret at 0.
    const Cluster none{0, 0, false, false};
    const Cluster* owner = &none; // the cluster of the character before which the caret stands
    for (std::size_t i = 0; i < count; ++i) {
        const bool end = i >= length;
        // A character without a glyph of its own keeps the previous owner, so the later characters
        // of a cluster share its caret.
        if (!end && clusters[i].laidOut)
            owner = &clusters[i];
        // A caret before a character stands on the edge where reading enters it, and the one at
        // the end on the edge where reading leaves. For a cluster from 10 to 18 that is 10 and
        // then 18 left to right, but 18 and then 10 right to left.
        carets[i] = length == 0 ? 0 : (owner->rightToLeft != end ? owner->right : owner->left);
    }
}

// For each character its place from the left as drawn; the characters of one cluster take
// consecutive places in reading order, and a character no glyph stands for comes after the rest.
void VisualPlaces(const TextRun& run, std::size_t length, UINT* places, UINT described) {
    // The search below relies on these being in ascending order and ending with `length`, so that
    // a larger boundary exists for any character of the text.
    const std::vector<std::size_t> boundaries = ClusterBoundaries(run, length);
    thread_local std::vector<bool> placed;
    placed.assign(length, false);
    UINT next = 0;
    // `next` advances even for characters past `described`, so the places that are written still
    // count the whole line and not just the part reported.
    const auto place = [&](std::size_t i) {
        if (i < described)
            places[i] = next;
        placed[i] = true;
        ++next;
    };
    for (const PlacedGlyph& g : run.glyphs) {
        const auto first = static_cast<std::size_t>(g.cluster);
        // The first glyph of a cluster places all its characters, so its further glyphs are
        // skipped.
        if (first >= length || placed[first])
            continue;
        // The first boundary after `first` ends the cluster: with boundaries 0, 1, 3 and `first`
        // 1, characters 1 and 2 take the next two places.
        const std::size_t end = *std::upper_bound(boundaries.begin(), boundaries.end(), first);
        for (std::size_t i = first; i < end; ++i)
            place(i);
    }
    for (std::size_t i = 0; i < length; ++i)
        if (!placed[i])
            place(i);
}

} // namespace

HFONT CreateFontIndirectW(const LOGFONTW* font) {
    if (!font)
        return nullptr;
    // The caller's structure is const and may hold a name that fills the whole array, so the
    // terminator is forced into a copy, cutting such a name by one character.
    LOGFONTW copy = *font;
    copy.lfFaceName[LF_FACESIZE - 1] = L'\0';
    return AddObject<HFONT>(std::make_unique<FontObject>(copy));
}

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, LPCWSTR faceName) {
    // The values must follow the member order of LOGFONTW. The three flags are compared with 0
    // before narrowing, since casting 256 straight to BYTE would give 0. The empty braces zero the
    // name, which leaves a terminator after the bounded copy below.
    LOGFONTW font{height,
                  width,
                  escapement,
                  orientation,
                  weight,
                  static_cast<BYTE>(italic != 0),
                  static_cast<BYTE>(underline != 0),
                  static_cast<BYTE>(strikeOut != 0),
                  static_cast<BYTE>(charSet),
                  static_cast<BYTE>(outPrecision),
                  static_cast<BYTE>(clipPrecision),
                  static_cast<BYTE>(quality),
                  static_cast<BYTE>(pitchAndFamily),
                  {}};
    if (faceName)
        std::wcsncpy(font.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirectW(&font);
}

UINT SetTextAlign(HDC dc, UINT align) {
    DeviceContext* target = DcFrom(dc);
    if (!target)
        return GDI_ERROR;
    const UINT previous = target->state().textAlign;
    target->state().textAlign = align & TA_MASK;
    return previous;
}

UINT GetTextAlign(HDC dc) {
    DeviceContext* target = DcFrom(dc);
    return target ? target->state().textAlign : GDI_ERROR;
}

BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int count) {
    // A negative count has to be refused before the cast, which would turn -1 into 4294967295.
    return count >= 0 && ExtTextOutW(dc, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}

// The steps depend on their order: the background rectangle is filled first, the line is laid out,
// the anchor is mirrored and then scaled, the text is painted, and last the current position
// moves. Without a usable face nothing is drawn, not even the rectangle.
BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count,
                 const INT* dx) {
    DeviceContext* target = DcFrom(dc);
    if (!target || (count > 0 && !text))
        return FALSE;
    const FontObject& font = CurrentFont(*target);
    FontFace* face = font.Face();
    if (!face)
        return FALSE;
    auto& state = target->state();
    const bool updateCp = state.textAlign & TA_UPDATECP;
    // With TA_UPDATECP the caller's x and y are ignored in favour of the stored position.
    if (updateCp) {
        x = state.position.x;
        y = state.position.y;
    }
    std::optional<Box> box;
    if (rect)
        box = target->ToDevice(*rect);
    // Does not depend on `count`, so a call with no text can be used to fill a rectangle with the
    // background colour.
    if (box && (options & ETO_OPAQUE))
        FillClipped(*target, *box, state.bkColor);

    LayoutOptions layout;
    layout.dx = dx;
    // Either the call or the DC's alignment is enough to ask for right-to-left reading.
    layout.rtlReading = (options & ETO_RTLREADING) || (state.textAlign & TA_RTLREADING);
    thread_local TextRun run;
    LayoutText(*face, std::wstring_view(text ? text : L"", count), layout, run);
    PaintOptions paint;
    paint.align = state.textAlign;
    paint.opaque = state.bkMode == OPAQUE;
    // Points into the local `box`, which outlives the PaintText call below.
    paint.clipTo = box && (options & ETO_CLIPPED) ? &*box : nullptr;
    Pt anchor = target->ToSurface(x, y);
    // The shift is made before scaling, so it is one logical pixel: at a scale of 2, x 40 becomes
    // 41 and then 82.
    if (target->IsMirrored()) {
        // The text still reads left to right; what started at the point now ends at it.
        anchor.x += 1;
        paint.align = MirroredAlign(paint.align);
    }
    const DeviceScale scale = target->Scale();
    anchor = {scale.ToDevice(anchor.x), scale.ToDevice(anchor.y)};
    const std::wstring_view line(text ? text : L"", count);
    PaintText(*target, font, {line, layout, run}, anchor, paint);
    // Lets consecutive calls join up: a position of 100 and a run 45 wide leave 145 for the next
    // call. Only x moves.
    if (updateCp)
        state.position.x = ClampCoord(static_cast<long long>(state.position.x) + run.width);
    return TRUE;
}

BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, LPSIZE size) {
    FontFace* face = FaceOf(dc);
    if (!face || !size || count < 0 || (count > 0 && !text))
        return FALSE;
    size->cx = TextWidth(*face, std::wstring_view(text ? text : L"", static_cast<std::size_t>(count)),
                         ReadingOf(dc));
    // The height comes from the face and not from the characters, so an empty text still reports a
    // full line.
    size->cy = face->Metrics().Height();
    return TRUE;
}

BOOL GetTextExtentExPointW(HDC dc, LPCWSTR text, int count, int maxExtent, INT* fit, INT* dx, LPSIZE size) {
    FontFace* face = FaceOf(dc);
    if (!face || !size || count < 0 || (count > 0 && !text))
        return FALSE;
    const std::wstring_view line(text ? text : L"", static_cast<std::size_t>(count));
    thread_local TextRun run;
    LayoutText(*face, line, ReadingOf(dc), run);
    // Each cluster's advance, at its first character; the extent of a character is that of every
    // cluster up to and including its own, so a cut by these extents never splits a cluster.
    thread_local std::vector<long long> advances;
    // Reset on each call because the sums below add to it; the extra entry gives an index equal to
    // the text length a place too.
    advances.assign(line.size() + 1, 0);
    for (const PlacedGlyph& g : run.glyphs)
        advances[static_cast<std::size_t>(g.cluster)] += g.advance;
    const std::vector<std::size_t> boundaries = ClusterBoundaries(run, line.size());
    long long extent = 0;
    int fitting = 0;
    // Each pair of neighbouring boundaries encloses one cluster, so the last boundary only closes
    // the one before it.
    for (std::size_t b = 0; b + 1 < boundaries.size(); ++b) {
        extent += advances[boundaries[b]];
        const int clamped = ClampCoord(extent);
        // A cluster counts only if all before it did, so the count stops at the first that is too
        // wide. Single-character advances of 10, 8 and 9 with a limit of 20 give extents 10, 18
        // and 27, and a fit of 2.
        if (fit && clamped <= maxExtent && fitting == static_cast<int>(boundaries[b]))
            fitting = static_cast<int>(boundaries[b + 1]);
        // Extents are written for the whole text and not just the fitting part, so `dx` needs
        // `count` entries.
        if (dx)
            std::fill(dx + boundaries[b], dx + boundaries[b + 1], clamped);
    }
    if (fit)
        *fit = fitting;
    // The size is that of the whole line, whatever `maxExtent` was.
    size->cx = run.width;
    size->cy = face->Metrics().Height();
    return TRUE;
}

// On entry `nGlyphs` is the room in the caller's arrays, on return the number of characters
// described. The maximum extent and the flags are ignored, and each output array may be null. Bad
// input, including a wrong `lStructSize`, gives 0.
DWORD GetCharacterPlacementW(HDC dc, LPCWSTR text, int count, int, GCP_RESULTSW* results, DWORD) {
    FontFace* face = FaceOf(dc);
    if (!face || !results || count < 0 || (count > 0 && !text) ||
        results->lStructSize != sizeof(GCP_RESULTSW))
        return 0;
    const std::wstring_view line(text ? text : L"", static_cast<std::size_t>(count));
    thread_local TextRun run;
    LayoutText(*face, line, ReadingOf(dc), run);
    const UINT described = std::min(results->nGlyphs, static_cast<UINT>(count));
    if (results->lpDx) {
        // Cleared because the loop adds to it. A character without a glyph of its own stays at 0,
        // so a two-character cluster 12 wide reads 12, 0.
        std::fill(results->lpDx, results->lpDx + described, 0);
        for (const PlacedGlyph& g : run.glyphs)
            if (static_cast<UINT>(g.cluster) < described)
                results->lpDx[g.cluster] += g.advance;
    }
    if (results->lpCaretPos) {
        // Arrays with room for one more also learn where a caret after the last character stands.
        CaretPositions(run, line.size(), results->lpCaretPos,
                       std::min(results->nGlyphs, static_cast<UINT>(count) + 1));
    }
    if (results->lpOrder)
        VisualPlaces(run, line.size(), results->lpOrder, described);
    // Must follow the caret step, which still needs the caller's room: with 4 characters and room
    // for 5 it writes 5 carets, while `nGlyphs` comes back as 4.
    results->nGlyphs = described;
    // Width goes in the low word and height in the high one. Each is capped, since a width of
    // 70000 would otherwise wrap to 4464.
    return MAKELONG(static_cast<WORD>(std::min(run.width, 0xFFFF)),
                    static_cast<WORD>(std::min(face->Metrics().Height(), 0xFFFF)));
}

BOOL GetTextMetricsW(HDC dc, LPTEXTMETRICW metrics) {
    DeviceContext* target = DcFrom(dc);
    if (!target || !metrics)
        return FALSE;
    const FontObject& font = CurrentFont(*target);
    FontFace* face = font.Face();
    if (!face)
        return FALSE;
    const FaceMetrics& m = face->Metrics();
    const LOGFONTW& lf = font.font;
    // Zeroed so that the fields not set below read as 0, and copied to the caller only once
    // complete.
    TEXTMETRICW tm{};
    tm.tmHeight = m.Height();
    tm.tmAscent = m.ascent;
    tm.tmDescent = m.descent;
    tm.tmInternalLeading = m.internalLeading;
    tm.tmExternalLeading = m.externalLeading;
    tm.tmAveCharWidth = m.aveCharWidth;
    tm.tmMaxCharWidth = m.maxCharWidth;
    tm.tmWeight = lf.lfWeight == FW_DONTCARE ? FW_NORMAL : lf.lfWeight;
    tm.tmDigitizedAspectX = tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = L' ';
    tm.tmLastChar = face->IsSymbol() ? 0xFF : 0xFFFD;
    tm.tmDefaultChar = face->IsSymbol() ? L' ' : 0x1F;
    tm.tmBreakChar = L' ';
    tm.tmItalic = lf.lfItalic ? 1 : 0;
    tm.tmUnderlined = lf.lfUnderline ? 1 : 0;
    tm.tmStruckOut = lf.lfStrikeOut ? 1 : 0;
    BYTE family = face->IsSymbol() ? FF_DECORATIVE : (m.fixedPitch ? FF_MODERN : FF_SWISS);
    // A family named in the request wins over the one derived from the face, but the pitch still
    // comes from the face. A request of 0x12 keeps only its family, 0x10.
    if ((lf.lfPitchAndFamily & 0xF0) != FF_DONTCARE)
        family = lf.lfPitchAndFamily & 0xF0;
    tm.tmPitchAndFamily = MetricPitchAndFamily(family, m.fixedPitch);
    tm.tmCharSet =
        face->IsSymbol() ? SYMBOL_CHARSET : (lf.lfCharSet == DEFAULT_CHARSET ? ANSI_CHARSET : lf.lfCharSet);
    *metrics = tm;
    return TRUE;
}

BOOL GetCharWidth32W(HDC dc, UINT first, UINT last, INT* widths) {
    FontFace* face = FaceOf(dc);
    // Both ends are inclusive, so `widths` needs last - first + 1 entries. The upper limit also
    // keeps the loop from running forever, as `ch` would wrap to 0 after the largest UINT.
    if (!face || !widths || last < first || last > 0x10FFFF)
        return FALSE;
    for (UINT ch = first; ch <= last; ++ch) {
        const auto one = static_cast<wchar_t>(ch);
        widths[ch - first] = TextWidth(*face, std::wstring_view(&one, 1));
    }
    return TRUE;
}

BOOL GetCharWidthW(HDC dc, UINT first, UINT last, INT* widths) {
    return GetCharWidth32W(dc, first, last, widths);
}

int GetTextFaceW(HDC dc, int count, LPWSTR faceName) {
    DeviceContext* target = DcFrom(dc);
    if (!target)
        return 0;
    const FontObject& font = CurrentFont(*target);
    // The program compares against the names it asked for, so a mapped face keeps its name.
    std::wstring name(font.font.lfFaceName, wcsnlen(font.font.lfFaceName, LF_FACESIZE));
    // A font created without a name reports the family of the face that serves it.
    if (name.empty()) {
        FontFace* face = font.Face();
        name = face ? face->Family() : L"";
    }
    const int needed = static_cast<int>(name.size()) + 1;
    // A null buffer asks for the size needed, terminator included.
    if (!faceName)
        return needed;
    if (count <= 0)
        return 0;
    // One place is kept for the terminator: with a count of 5, "Arial" is cut to "Aria" and the
    // result is 5.
    const int copied = std::min(count - 1, static_cast<int>(name.size()));
    std::wmemcpy(faceName, name.data(), static_cast<std::size_t>(copied));
    faceName[copied] = L'\0';
    return copied + 1;
}

int GetTextCharsetInfo(HDC dc, LPFONTSIGNATURE signature, DWORD) {
    if (signature)
        *signature = FONTSIGNATURE{};
    TEXTMETRICW tm{};
    // A failed query reports DEFAULT_CHARSET, which GetTextMetricsW itself turns into ANSI_CHARSET
    // when a font asks for it.
    return GetTextMetricsW(dc, &tm) ? tm.tmCharSet : DEFAULT_CHARSET;
}

// A null `family` lists all installed families; otherwise names are compared without regard to
// case. The result is the callback's last answer, or 1 if it was not called, and an answer of 0
// ends the listing.
int EnumFontFamiliesW(HDC dc, LPCWSTR family, FONTENUMPROCW proc, LPARAM data) {
    if (!DcFrom(dc) || !proc)
        return 0;
    int answer = 1;
    for (const InstalledFamily& installed : InstalledFamilies()) {
        if (family && lstrcmpiW(installed.name.c_str(), family) != 0)
            continue;
        const BYTE kind = installed.symbol ? FF_DECORATIVE : (installed.fixedPitch ? FF_MODERN : FF_SWISS);
        const BYTE charSet = installed.symbol ? SYMBOL_CHARSET : ANSI_CHARSET;
        // Both structures live for one turn of the loop, so the callback has to copy what it wants
        // to keep.
        LOGFONTW font{};
        font.lfWeight = FW_NORMAL;
        font.lfCharSet = charSet;
        font.lfOutPrecision = OUT_TT_PRECIS;
        font.lfPitchAndFamily =
            static_cast<BYTE>((installed.fixedPitch ? FIXED_PITCH : VARIABLE_PITCH) | kind);
        // `copy` adds no terminator; the zeroed structure and the limit of one less than the array
        // provide it.
        installed.name.copy(font.lfFaceName, LF_FACESIZE - 1);
        TEXTMETRICW metrics{};
        metrics.tmWeight = FW_NORMAL;
        metrics.tmFirstChar = L' ';
        metrics.tmBreakChar = L' ';
        metrics.tmPitchAndFamily = MetricPitchAndFamily(kind, installed.fixedPitch);
        metrics.tmCharSet = charSet;
        answer = proc(&font, &metrics, TRUETYPE_FONTTYPE, data);
        if (answer == 0)
            break;
    }
    return answer;
}
