#include "app/IPRangeLayout.h"

#include <algorithm>

namespace {

constexpr int kMargin = 5;
constexpr int kAddressWidth = 150;
constexpr int kAddressHeight = 22;
constexpr int kAddressRow = 27;
constexpr int kMinListHeight = 55;
// A list shows its header and this many rows without scrolling.
constexpr int kListRows = 3;
// What the list control adds to a line of text: the header's raised edges (2 pixels above and
// below) and 3 more, each row's 2, and the 1-pixel border around the list.
constexpr int kHeaderExtra = 7;
constexpr int kRowExtra = 2;
constexpr int kListBorders = 2;

CRect At(int x, int y, int cx, int cy) {
    return CRect(x, y, x + cx, y + cy);
}

// A label and its address control on one row.
void AddressRow(const IPRangeLayoutInput& in, int x0, int& y, CRect& label, CRect& control) {
    label = At(x0, y, 5 * in.nCharWidth, in.nLineHeight);
    control = At(x0 + 5 * (in.nCharWidth + 1), y, kAddressWidth, kAddressHeight);
    y += kAddressRow;
}

int ListHeight(int nLineHeight) {
    return std::max(kMinListHeight,
                    kListBorders + nLineHeight + kHeaderExtra + kListRows * (nLineHeight + kRowExtra));
}

// The buttons sit under the middles of the list's two halves.
IPListLayout ListRows(const IPRangeLayoutInput& in, BOOL bOpen, CSize sizeDelete, int x0, int width, int& y) {
    IPListLayout rows;
    rows.check = At(x0, y, width, in.nLineHeight);
    y += in.nLineHeight + kMargin;
    if (!bOpen)
        return rows;
    rows.list = At(x0, y, width, ListHeight(in.nLineHeight));
    rows.nColumnWidth = width / 2 - 3;
    y += rows.list.Height() + kMargin;
    const int cx = sizeDelete.cx;
    const int cy = sizeDelete.cy - 3;
    rows.add = At(x0 + width / 4 - cx / 2, y, cx, cy);
    rows.del = At(x0 + (width / 4) * 3 - cx / 2, y, cx, cy);
    y += sizeDelete.cy + 2;
    return rows;
}

} // namespace

IPRangeLayout LayOutIPRangeView(const IPRangeLayoutInput& in) {
    CRect area = in.client;
    area.DeflateRect(kMargin, kMargin);
    const int width = area.Width();
    const int x0 = area.left;
    int y = area.top;

    IPRangeLayout layout;
    layout.radioRange = At(x0, y, width / 2, in.nLineHeight);
    layout.radioAddress = At(x0 + width / 2, y, width / 2, in.nLineHeight);
    y += in.nLineHeight + kMargin;
    if (in.bRangeMode) {
        AddressRow(in, x0, y, layout.labelFrom, layout.from);
        AddressRow(in, x0, y, layout.labelTo, layout.to);
    } else {
        AddressRow(in, x0, y, layout.labelIp, layout.single);
    }
    layout.additional = ListRows(in, in.bAdditionalOpen, in.sizeAdditionalDelete, x0, width, y);
    layout.excluded = ListRows(in, in.bExcludedOpen, in.sizeExcludedDelete, x0, width, y);
    return layout;
}
