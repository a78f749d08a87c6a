#pragma once
// The calculator's arithmetic as plain functions of its state, apart from any window: what each key
// does to the number shown, the pending operation and the memory. The calculator bar keeps one
// state, runs a key through PressCalculatorKey and shows the display text (or "Error").

#include "platform/base/String.h"

namespace calcmath {

// What a key does, by its command code.
enum Command : int {
    kDigit = 0,
    kClearEntry = 1,
    kClear = 2,
    kMemoryClear = 3,
    kMemoryRecall = 4,
    kMemoryAdd = 5,
    kAdd = 6,
    kSubtract = 7,
    kMultiply = 8,
    kDivide = 9,
    kChangeSign = 10,
    kPoint = 11,
    kSqrt = 12,
    kPercent = 13,
    kEquals = 14,
    kReciprocal = 15,
    kBackspace = 16,
    // The owner's extra keys are numbered from here.
    kFirstExtra = 100
};

struct CalculatorState {
    // The number shown; the second operand while an operation is pending.
    double value = 0;
    // The first operand of the pending operation; after "=" the last second operand, which a
    // repeated "=" uses again.
    double operand = 0;
    double memory = 0;
    // The text being typed, or the value formatted.
    CString text = L"0";
    // kAdd, kSubtract, kMultiply, kDivide, or 0 for none.
    int pending = 0;
    // The next digit starts a new number.
    BOOL newEntry = TRUE;
    // "Error" is shown; only "CE" and "C" are taken.
    BOOL error = FALSE;
    // Set by "=": a repeated "=" subtracts or divides the other way round.
    BOOL repeat = FALSE;
};

// The state a calculator starts with for the value: its formatted text, the error flag for a value
// that is not finite.
CalculatorState InitialCalculatorState(double value);

// The text shown for the value: scientific above 10^22, else at most 16 decimals without trailing
// zeros (10^-20 shows as 0). bError is set for a value that is not finite.
CString FormatCalculatorValue(double value, BOOL& bError);
void FormatValue(CalculatorState& state);

// Applies the pending operation to operand and value; the operation stays pending. A division by
// 0 sets the error flag and keeps the value.
void Calculate(CalculatorState& state);

// Appends a decimal digit to the number being typed (a new one after an operation).
void PushDigit(CalculatorState& state, int iDigit);

// A key of the code (iDigit for a digit key). Keys other than "CE" and "C" are ignored while an
// error shows. Extra keys (kFirstExtra and above) finish the pending calculation for the owner
// and start a new entry.
void PressCalculatorKey(CalculatorState& state, int nCommand, int iDigit = -1);

} // namespace calcmath
