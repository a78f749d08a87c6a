// Validations of exchanged values.

#include "platform/afx/DDX.h"

#include "platform/user/MessageApi.h"

#include <cfloat>
#include <cstdio>
#include <string>
#include <type_traits>

namespace platform::afx {

namespace {

// Fifteen significant digits (DBL_DIG) keep a limit such as 0.1 readable; more could show its
// binary rounding error.
template <typename Value> std::wstring Text(Value value) {
    if constexpr (std::is_floating_point_v<Value>) {
        wchar_t text[64];
        std::swprintf(text, 64, L"%.*g", DBL_DIG, static_cast<double>(value));
        return text;
    } else {
        return std::to_wstring(value);
    }
}

template <typename Value> void MinMax(CDataExchange* pDX, Value value, Value minVal, Value maxVal) {
    // Both limits are allowed: with 1 to 10, the value 10 passes and 11 is refused. A NaN fails
    // both comparisons, so it is refused too.
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) {
        return;
    }
    const UINT prompt = std::is_floating_point_v<Value> ? AFX_IDP_PARSE_REAL_RANGE : AFX_IDP_PARSE_INT_RANGE;
    FailWith(pDX, prompt, Text(minVal).c_str(), Text(maxVal).c_str());
}

} // namespace
} // namespace platform::afx

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
    platform::afx::MinMax(pDX, value, minVal, maxVal);
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) {
    platform::afx::MinMax(pDX, value, minVal, maxVal);
}

void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal) {
    platform::afx::MinMax(pDX, value, minVal, maxVal);
}

void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal) {
    platform::afx::MinMax(pDX, value, minVal, maxVal);
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
    if (!pDX->m_bSaveAndValidate) {
        // Acts on whichever control was exchanged last, so this call must directly follow the DDX
        // call for its own control. The combo flag matters because a combo box takes a different
        // limit message from an edit.
        if (pDX->m_hWndLastControl != nullptr) {
            SendMessageW(pDX->m_hWndLastControl, pDX->m_bComboBoxLastControl ? CB_LIMITTEXT : EM_LIMITTEXT,
                         static_cast<WPARAM>(nChars), 0);
        }
        return;
    }
    // The limit set when loading restrains typing, not text set by code, so the length is checked
    // again. With nChars 5, six characters fail.
    if (value.GetLength() > nChars) {
        platform::afx::FailWith(pDX, AFX_IDP_PARSE_STRING_SIZE, std::to_wstring(nChars).c_str());
    }
}
