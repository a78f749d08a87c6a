// The calculator's arithmetic and key layout as plain functions: key sequences as a user types them
// and what the display shows after them, the formatting of values, and where the keys lie.

#include "ui/controls/CalculatorMath.h"
#include "ui/controls/CalculatorLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>

namespace {

using namespace calcmath;

// Presses the keys of a sequence written as on the keys, separated by spaces ("X" is the first
// extra key), and answers what the display shows.
std::wstring Press(CalculatorState& state, const std::wstring& keys) {
    struct Named {
        const wchar_t* text;
        int command;
    };
    static constexpr Named kNamed[] = {{L"CE", kClearEntry},   {L"C", kClear},      {L"MC", kMemoryClear},
                                       {L"MR", kMemoryRecall}, {L"M+", kMemoryAdd}, {L"+", kAdd},
                                       {L"-", kSubtract},      {L"*", kMultiply},   {L"/", kDivide},
                                       {L"+/-", kChangeSign},  {L".", kPoint},      {L"Sqrt", kSqrt},
                                       {L"%", kPercent},       {L"=", kEquals},     {L"1/x", kReciprocal},
                                       {L"<-", kBackspace},    {L"X", kFirstExtra}};
    std::wistringstream in(keys);
    std::wstring key;
    while (in >> key) {
        if (key.size() == 1 && key[0] >= L'0' && key[0] <= L'9') {
            PressCalculatorKey(state, kDigit, key[0] - L'0');
            continue;
        }
        bool bFound = false;
        for (const Named& named : kNamed) {
            if (key == named.text) {
                PressCalculatorKey(state, named.command);
                bFound = true;
            }
        }
        EXPECT_TRUE(bFound) << "no key " << std::string(key.begin(), key.end());
    }
    return state.error ? L"Error" : std::wstring(state.text.GetString());
}

std::wstring Press(const std::wstring& keys) {
    CalculatorState state = InitialCalculatorState(0);
    return Press(state, keys);
}

TEST(CalculatorMathTest, KeySequencesShowTheirResult) {
    struct Case {
        const wchar_t* keys;
        const wchar_t* shown;
    };
    const Case cases[] = {
        // Chains, and "=" repeated with the last second operand.
        {L"1 2 + 3 =", L"15"},
        {L"1 2 + 3 = =", L"18"},
        {L"5 - 3 =", L"2"},
        {L"5 - 3 = =", L"-1"},
        {L"1 2 / 4 =", L"3"},
        {L"1 2 / 4 = =", L"0.75"},
        {L"9 - =", L"0"},
        {L"9 - = =", L"-9"},
        {L"2 + 3 * 4 =", L"20"},
        {L"1 . 5 * 2 =", L"3"},
        {L"2 0 0 + 1 0 %", L"20"},
        {L"7 +", L"7"},
        // Entry: digits, the point, sign, backspace.
        {L"0 0 7", L"7"},
        {L"2 . 5", L"2.5"},
        {L".", L"0."},
        {L". .", L"0."},
        {L"1 . 2 .", L"1.2"},
        {L"7 <-", L"0"},
        {L"1 2 <-", L"1"},
        {L"1 2 = <-", L"12"},
        {L"4 +/-", L"-4"},
        {L"4 +/- 5", L"5"},
        // Functions.
        {L"9 Sqrt", L"3"},
        {L"4 1/x", L"0.25"},
        {L"3 1/x", L"0.3333333333333333"},
        // Memory.
        {L"3 M+ C MR", L"3"},
        {L"3 M+ 4 M+ C MR", L"7"},
        {L"3 M+ MC C MR", L"0"},
        {L"2 + 3 M+ C MR", L"5"},
        {L"1 2 + 3 = M+", L"15"},
        {L"1 2 + 3 = M+ C MR", L"15"},
        // Errors, and the way out of them.
        {L"5 / 0 =", L"Error"},
        {L"5 / 0 = 3 + =", L"Error"},
        {L"5 / 0 = C", L"0"},
        {L"5 / 0 = CE 4", L"4"},
        {L"4 +/- Sqrt", L"Error"},
        {L"0 1/x", L"Error"},
        // An extra key finishes the pending calculation and starts a new entry.
        {L"2 + 3 X", L"5"},
        {L"2 + 3 X 4", L"4"},
        {L"2 + 3 = X", L"5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Press(c.keys), c.shown) << std::string(c.keys, c.keys + std::wcslen(c.keys));
}

TEST(CalculatorMathTest, ClearForgetsThePendingOperationAndClearEntryKeepsIt) {
    CalculatorState state = InitialCalculatorState(0);
    EXPECT_EQ(Press(state, L"8 + 5 CE 2 ="), L"10");
    EXPECT_EQ(Press(state, L"8 + 5 C 2 ="), L"2");
    EXPECT_EQ(state.pending, 0);
}

TEST(CalculatorMathTest, ValuesAreFormattedWithoutTrailingZeros) {
    struct Case {
        double value;
        const wchar_t* text;
        BOOL error;
    };
    const Case cases[] = {
        {2.5, L"2.5", FALSE},
        {3, L"3", FALSE},
        {-0.125, L"-0.125", FALSE},
        {1e-20, L"0", FALSE},
        {-1e-20, L"0", FALSE},
        {1e22, L"10000000000000000000000", FALSE},
        {1e23, L"1.000000e+23", FALSE},
        {-2e30, L"-2.000000e+30", FALSE},
        {std::numeric_limits<double>::infinity(), nullptr, TRUE},
        {std::nan(""), nullptr, TRUE},
    };
    for (const Case& c : cases) {
        BOOL bError = FALSE;
        const CString text = FormatCalculatorValue(c.value, bError);
        EXPECT_EQ(bError, c.error) << c.value;
        if (c.text != nullptr) {
            EXPECT_EQ(std::wstring(text.GetString()), c.text) << c.value;
        }
    }
    EXPECT_TRUE(InitialCalculatorState(std::numeric_limits<double>::infinity()).error)
        << "a calculator made for an infinite value starts in error";
    EXPECT_EQ(Press(L"9 9 9 9 9 9 9 9 9 9 9 9 * = = = = = = = = = = = = = = = = = = = = = = = = = = = = ="),
              L"Error")
        << "a result grown past the largest number";
}

TEST(CalculatorMathTest, KeysFillTheGridUnderTheDisplay) {
    // The display, the backspace key and 25 grid keys in a large client area.
    const calclayout::KeyLayout large = calclayout::LayOutKeys(CRect(0, 0, 200, 230), 13, 5, 5, 27);
    ASSERT_EQ(large.keys.size(), 27u);
    EXPECT_EQ(large.margin, 3);
    // Columns of (200 - 6) / 5 = 38 from x = 3; the display line 13 + 12 + 2 high, less the margins.
    EXPECT_EQ(large.keys[0], CRect(6, 6, 3 + 4 * 38 - 3, 3 + 27 - 3)) << "the display up to the last column";
    EXPECT_EQ(large.keys[1], CRect(3 + 4 * 38 + 3, 6, 3 + 5 * 38 - 3, 27))
        << "backspace over the last column";
    // Rows of (227 - 30) / 5 = 39 from y = 30.
    EXPECT_EQ(large.keys[2], CRect(6, 33, 38, 66)) << "MC";
    EXPECT_EQ(large.keys[6], CRect(3 + 4 * 38 + 3, 33, 3 + 5 * 38 - 3, 66)) << "CE ends the first line";
    EXPECT_EQ(large.keys[7], CRect(6, 33 + 39, 38, 66 + 39)) << "7 starts the second";
    EXPECT_EQ(large.keys[26], CRect(3 + 4 * 38 + 3, 33 + 4 * 39, 3 + 5 * 38 - 3, 66 + 4 * 39)) << "1/x";

    // A small area: margins of 1, keys of at least 25.
    const calclayout::KeyLayout small = calclayout::LayOutKeys(CRect(0, 0, 100, 140), 13, 5, 5, 27);
    EXPECT_EQ(small.margin, 1);
    EXPECT_EQ(small.keys[2].Width(), 23);
    EXPECT_EQ(small.keys[2].Height(), 23);

    EXPECT_EQ(calclayout::CalculatorRows(27, false), 5);
    EXPECT_EQ(calclayout::CalculatorRows(29, true), 6) << "two extra keys start a sixth line";
    EXPECT_EQ(calclayout::CalculatorRows(33, true), 7);
    EXPECT_EQ(calclayout::CalculatorSize(CSize(20, 13), 5, 5, 3, 3, 13), CSize(5 * 34 + 6, 5 * 31 + 13 + 18));
}

} // namespace
