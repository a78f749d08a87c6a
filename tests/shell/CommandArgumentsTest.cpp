/*
 * Feeds command lines to SplitCommandArguments and compares the resulting lists, covering blanks,
 * quotes, backslashes and shell characters, which stay plain text.
 */
#include "platform/shell/CommandArguments.h"

#include <gtest/gtest.h>

namespace {

using platform::shell::SplitCommandArguments;
using Arguments = std::vector<std::wstring>;

TEST(CommandArgumentsTest, ALineIsCutAtBlanksOutsideQuotes) {
    struct Case {
        const wchar_t* line;
        Arguments arguments;
    };
    // Backslashes count only before a quote: two become one and the quote still acts, while an odd
    // one left over makes the quote literal. A doubled quote inside quotes gives one, and an empty
    // pair gives an empty argument.
    const Case cases[] = {
        {L"", {}},
        {L"   \t ", {}},
        {L"-a  --b\tc", {L"-a", L"--b", L"c"}},
        {L"\"two words\" x", {L"two words", L"x"}},
        {L"pre\"fix and\"post", {L"prefix andpost"}},
        {L"\"\" x \"\"", {L"", L"x", L""}},
        {L"\"say \"\"hi\"\"\"", {L"say \"hi\""}},
        {L"/home/a\\b C:\\dir\\", {L"/home/a\\b", L"C:\\dir\\"}},
        {L"a\\\"b", {L"a\"b"}},
        {L"\"a\\\\\" b", {L"a\\", L"b"}},
        {L"a\\\\\\\"b", {L"a\\\"b"}},
        {L"\"unclosed quote ", {L"unclosed quote "}},
        {L"$(rm -rf x) `id` 'single' ; | >out",
         {L"$(rm", L"-rf", L"x)", L"`id`", L"'single'", L";", L"|", L">out"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.line)));
        EXPECT_EQ(SplitCommandArguments(c.line), c.arguments);
    }
}

} // namespace
