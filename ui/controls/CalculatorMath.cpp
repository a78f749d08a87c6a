/*
 * Runs the calculator's keys on a CalculatorState. PressCalculatorKey is the way in and hands the
 * command to a helper, which changes the number, its text and the pending operation. The flag
 * newEntry links the steps: typing clears it, while an operation or "=" sets it, so that the next
 * digit starts afresh. Typed digits are appended to the text and read back into the value, so the
 * two must be kept in step.
 */
#include "ui/controls/CalculatorMath.h"

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <string>

namespace calcmath {

namespace {

// The number the text reads as; a text that reads as none is 0.
double ReadValue(const CString& text) {
    double value = 0;
    if (std::swscanf(text.GetString(), L"%lf", &value) != 1)
        return 0;
    return value;
}

// The pending operation and its first operand are left alone, so a mistyped second number can be
// replaced: 5 + 7 CE 8 = gives 13.
void ClearEntry(CalculatorState& state) {
    state.value = 0;
    state.text = L"0";
    state.error = FALSE;
    state.newEntry = TRUE;
    state.repeat = FALSE;
}

BOOL IsOperation(int nCommand) {
    return nCommand == kAdd || nCommand == kSubtract || nCommand == kMultiply || nCommand == kDivide;
}

void Backspace(CalculatorState& state) {
    // Only a number being typed can be shortened; a result stays whole.
    if (state.error || state.newEntry)
        return;
    if (state.text.GetLength() < 2)
        state.text = L"0";
    else
        state.text = state.text.Left(state.text.GetLength() - 1);
    state.value = ReadValue(state.text);
}

void Point(CalculatorState& state) {
    if (state.newEntry) {
        state.value = 0;
        state.text = L"0.";
        state.newEntry = FALSE;
    }
    // A second point is ignored. The value need not be read again, as a trailing point does not
    // change it.
    if (state.text.IsEmpty() || state.text.Find(L'.') < 0)
        state.text += L'.';
}

// A number typed after an operation completes it; after "=" (or another operation) the result
// shown is taken as it stands, not computed again.
void FinishEntry(CalculatorState& state) {
    if (!state.newEntry)
        Calculate(state);
}

// The keys that end by showing the value formatted.
void PressValueKey(CalculatorState& state, int nCommand) {
    switch (nCommand) {
    case kClear:
        state.operand = 0;
        state.pending = 0;
        ClearEntry(state);
        break;
    case kClearEntry:
        ClearEntry(state);
        break;
    case kMemoryRecall:
        state.value = state.memory;
        break;
    case kMemoryAdd:
        FinishEntry(state);
        state.newEntry = TRUE;
        state.memory += state.value;
        break;
    case kChangeSign:
        state.newEntry = TRUE;
        state.value = -state.value;
        break;
    case kSqrt:
        if (state.value < 0) {
            state.error = TRUE;
        } else {
            state.value = std::sqrt(state.value);
            state.newEntry = TRUE;
        }
        break;
    case kPercent:
        // The percentage is taken of the first operand: 200 + 10 % gives 20, and "=" then shows
        // 220.
        state.value = state.operand * state.value / 100;
        state.newEntry = TRUE;
        break;
    case kReciprocal:
        if (state.value == 0) {
            state.error = TRUE;
        } else {
            state.newEntry = TRUE;
            state.value = 1 / state.value;
        }
        break;
    case kEquals: {
        // Calculate overwrites the value, so the second operand is saved first. For 10 - 3 = the
        // value becomes 7 and the operand 3; the next "=" finds newEntry set, keeps the 3 and
        // gives 4.
        const double saved = state.value;
        Calculate(state);
        if (!state.newEntry)
            state.operand = saved;
        state.newEntry = TRUE;
        state.repeat = TRUE;
        break;
    }
    default:
        return;
    }
    // Formatting can set the error flag but does not clear it, so an error raised above, such as
    // 1/x of 0, survives this call.
    FormatValue(state);
}

} // namespace

CalculatorState InitialCalculatorState(double value) {
    CalculatorState state;
    state.value = value;
    FormatValue(state);
    return state;
}

CString FormatCalculatorValue(double value, BOOL& bError) {
    if (!std::isfinite(value)) {
        bError = TRUE;
        return std::isnan(value) ? CString(L"nan") : CString(value > 0 ? L"inf" : L"-inf");
    }
    wchar_t buffer[512];
    // Up to this bound the fixed form needs at most a sign, 23 digits, a point and 16 decimals,
    // which fits the buffer with room to spare.
    if (std::fabs(value) > 1e22) {
        std::swprintf(buffer, std::size(buffer), L"%le", value);
        return CString(buffer);
    }
    std::swprintf(buffer, std::size(buffer), L"%.16lf", value);
    std::wstring text(buffer);
    // Stripping stops at the point, so 100.0000000000000000 becomes "100." and then "100", with
    // its own zeros kept.
    while (!text.empty() && text.back() == L'0')
        text.pop_back();
    if (!text.empty() && text.back() == L'.')
        text.pop_back();
    // A negative value too small to show reads as 0, not as "-0".
    if (text == L"-0")
        text = L"0";
    return CString(text.c_str());
}

void FormatValue(CalculatorState& state) {
    state.text = FormatCalculatorValue(state.value, state.error);
}

void Calculate(CalculatorState& state) {
    switch (state.pending) {
    case kAdd:
        state.value = state.operand + state.value;
        break;
    case kSubtract:
        state.value = state.repeat ? state.value - state.operand : state.operand - state.value;
        break;
    case kMultiply:
        state.value = state.operand * state.value;
        break;
    case kDivide: {
        // On a repeated "=" the value is the result so far and the operand the divisor: 12 / 4 =
        // gives 3, and the next "=" gives 0.75.
        const double divisor = state.repeat ? state.operand : state.value;
        if (divisor == 0)
            state.error = TRUE;
        else
            state.value = state.repeat ? state.value / state.operand : state.operand / state.value;
        break;
    }
    default:
        break;
    }
}

void PushDigit(CalculatorState& state, int iDigit) {
    if (state.error)
        return;
    if (state.newEntry) {
        state.value = 0;
        state.text = L"0";
        state.newEntry = FALSE;
    }
    // A lone 0 is dropped so that 0 and 7 read as "7", not "07"; "0." does not match and keeps its
    // zero.
    if (state.text == L"0")
        state.text.Empty();
    state.text.AppendFormat(L"%d", iDigit);
    state.value = ReadValue(state.text);
}

void PressCalculatorKey(CalculatorState& state, int nCommand, int iDigit) {
    if (state.error && nCommand != kClearEntry && nCommand != kClear)
        return;
    if (nCommand >= kFirstExtra) {
        FinishEntry(state);
        state.newEntry = TRUE;
        FormatValue(state);
        return;
    }
    if (nCommand != kEquals)
        state.repeat = FALSE;
    if (nCommand == kDigit) {
        PushDigit(state, iDigit);
    } else if (nCommand == kMemoryClear) {
        state.memory = 0;
    } else if (IsOperation(nCommand)) {
        // Operations run from left to right without precedence: in 2 + 3 * 4 = the "*" first works
        // out 5, and the result is 20. With no new number typed, a second operation key only
        // replaces the pending one.
        if (!state.newEntry) {
            Calculate(state);
            FormatValue(state);
        }
        state.pending = nCommand;
        state.operand = state.value;
        state.newEntry = TRUE;
    } else if (nCommand == kPoint) {
        Point(state);
    } else if (nCommand == kBackspace) {
        Backspace(state);
    } else {
        PressValueKey(state, nCommand);
    }
}

} // namespace calcmath
