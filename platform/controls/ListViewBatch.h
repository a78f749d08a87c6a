#pragma once
// The list view's messages of our own, for lists of a million rows: rows inserted a batch at a
// time, and a sort by keys made once for each row instead of comparing rows again and again.
// Their numbers lie past the list view's own messages.

#include "platform/controls/CommCtrl.h"

// Inserts LVROWSW::cRows rows at LVROWSW::iItem (past the end appends); lParam is the LVROWSW.
// Answers the first row's index, or -1. The rows hold stored texts only (no callback texts) and
// no state. The parent hears one LVN_INSERTITEM for the whole batch, naming its first row, once
// every row is in.
constexpr UINT LVM_INSERTROWSW = LVM_FIRST + 0xF0;
// Sorts the rows by a key each: lParam points to wParam keys, and a row's key is the one its item
// data indexes; rows of equal keys keep their order. Sorting numbers costs little however dear
// the keys were to make, and the caller makes each once. Answers FALSE, the rows as they were,
// when the keys are missing or a row's item data lies outside them.
constexpr UINT LVM_SORTITEMSBYKEY = LVM_FIRST + 0xF1;

struct LVROWSW {
    UINT mask; // LVIF_TEXT, LVIF_IMAGE and LVIF_PARAM: which of the fields below count
    int iItem; // where the first row goes
    int cRows;
    int cSubItems;          // the texts each row has in pszTexts, from sub-item 0 on
    LPCWSTR pszTexts;       // every row's texts in order, each text ended by a NUL
    const int* piImages;    // an image a row
    const LPARAM* plParams; // item data a row
};
