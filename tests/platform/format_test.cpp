/*
 * Checks the texts that numbers and dates are written as, the texts they are read from, and how
 * null behaves in comparisons. Most tests walk a table of inputs beside expected results. The mask
 * or text is added to many of the failure messages, since the checks share one line in a loop.
 */
#include "platform/base/format.h"

#include "support/printing.h"

namespace kob::test {
namespace {

TEST(Format, NumbersFollowTheirMask) {
    // The double nearest 1.005 lies just under it, so rounding the binary value would give 1.00;
    // reaching 1.01 takes decimal rounding. Halves go away from zero, as -2.5 gives -3, and a
    // number that rounds to zero loses its minus sign.
    const std::tuple<Number, const char*, const char*> cases[] = {
        {1234567.891, "###,###,##0.00", "1,234,567.89"},
        {1.005, "##0.00", "1.01"},
        {999.995, "#,##0.00", "1,000.00"},
        {-0.001, "##0.00", "0.00"},
        {-2.5, "##0", "-3"},
        {0.5, "##0.000000", "0.500000"},
        {7, "0##", "007"},
        {0, "###,###,###", ""},
        {0, "###,##0.00;;0", "0"},
        {12.5, "##0.######", "12.5"},
        {123456, "##0", "123456"},
        {{}, "##0", ""},
    };
    for (const auto& [number, mask, expected] : cases) {
        EXPECT_EQ(formatNumber(number, mask), expected) << mask;
    }
}

TEST(Format, AMaskOfFixedDecimalsWritesNoNumberLongerThanTheLargestAndTheSmallest) {
    for (const char* mask : {"###,###,##0.00", "##0", "###,###,###", "##0.00;(##0.00)", "###,##0.00;;"}) {
        EXPECT_TRUE(longestAtTheEnds(mask)) << mask;
    }
    // 0.25 is longer than 1, and zero has a text of its own.
    for (const char* mask : {"", "##0.######", "##0.00;-##0.##", "###,##0.00;;0.000", "dd/mm/yyyy"}) {
        EXPECT_FALSE(longestAtTheEnds(mask)) << mask;
    }
}

TEST(Format, RecordNumbersHaveNoLeadingZeroNoExponentAndNoNoise) {
    // As a double, 0.1 + 0.2 is 0.30000000000000004, and that tail must not reach the text.
    const std::pair<double, const char*> cases[] = {
        {0.25, ".25"},     {-0.75, "-.75"},    {0, "0"},       {100, "100"},
        {0.1 + 0.2, ".3"}, {1e-7, ".0000001"}, {99.5, "99.5"}, {1e16, "10000000000000000"}};
    for (const auto& [number, expected] : cases) {
        EXPECT_EQ(recordNumber(number), expected);
    }
}

TEST(Format, OnlyPlainNumbersAndRealDatesAreRead) {
    for (const auto& [text, number] : {std::pair{" -.5 ", -0.5}, {"1.", 1.0}, {"+3", 3.0}, {"007.250", 7.25}}) {
        EXPECT_EQ(parseNumber(text), number) << text;
    }
    for (const char* text :
         {"", ".", "-", "+.", "1e3", "1,000", "1.2.3", "- 5", "1 000", "0x10", "nan", "inf", "12a"}) {
        EXPECT_TRUE(parseNumber(text).isNull()) << text;
    }
    EXPECT_TRUE(parseDate("31/02/2025").isNull());
    EXPECT_EQ(formatDateTime({{2025, 3, 5}, {14, 7, 9}}), "05/03/2025 14:07:09");
    EXPECT_EQ(formatDate(QDate(2025, 3, 5), "mm/dd/yy"), "03/05/25");
}

// Even null == null and null != 1 are false, and null + 1 stays null. An empty string counts as
// null, while zero does not, so Nvl keeps the 0.
TEST(Null, MatchesNoComparison) {
    const Number null;
    EXPECT_FALSE(null == null || null != 1 || 1 != null || null < 1 || null >= 1 || null + 1 > 0);
    EXPECT_FALSE(Value("") == "" || Value() != "R" || Value("r") == "R");
    EXPECT_EQ(Nvl(0, 5), 0);
}

} // namespace
} // namespace kob::test
