/*
 * Tests the date and time routines on a day count in which 0 is midnight on 30 December 1899 and
 * the fraction of a value is the time of day. It covers decoding into fields, calendar limits,
 * leap years and month lengths, month arithmetic, pattern formatting and reading text back. The
 * valid range runs from -693593, 1 January of year 1, to 2958465, 31 December 9999. Values outside
 * it fail to decode, and IncMonth and FormatDateTime throw EConvertError for them, as the 3e6 and
 * NaN cases show. The last test checks that text written with the c pattern reads back to the same
 * value.
 */
#include "platform/text/DateTime.h"

#include "platform/text/EConvertError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Day numbers that other programs using the same day count agree on (spreadsheet serial
// numbers are equal from March 1900 on).
struct DayCase {
    // value is the day count; dayOfWeek runs from 1 on a Sunday, as 31 December 1899 shows, to 7
    // on a Saturday.
    double value;
    int year, month, day, hour, minute, second, millisecond, dayOfWeek;
};

TEST(DateTime, DecodesKnownDayNumbers)
{
    // Worked rows: 2958465.999 keeps 0.999 x 86400 = 86313.6 seconds, which is 23 h 58 min 33 s
    // and 600 ms. -1.25 takes day -1, 29 December, plus 0.25 of a day, 6:00, so the whole part is
    // cut toward zero. 0.99999999999 rounds up to the next day.
    const DayCase cases[] = {
        {0, 1899, 12, 30, 0, 0, 0, 0, 7},
        {1, 1899, 12, 31, 0, 0, 0, 0, 1},
        {36526, 2000, 1, 1, 0, 0, 0, 0, 7},
        {45351, 2024, 2, 29, 0, 0, 0, 0, 5},
        {45351.5, 2024, 2, 29, 12, 0, 0, 0, 5},
        {-693593, 1, 1, 1, 0, 0, 0, 0, 2},
        {2958465.999, 9999, 12, 31, 23, 58, 33, 600, 6},
        {-1.25, 1899, 12, 29, 6, 0, 0, 0, 6},           // the fraction still counts from midnight
        {-0.25, 1899, 12, 30, 6, 0, 0, 0, 7},
        {0.99999999999, 1899, 12, 31, 0, 0, 0, 0, 1},   // rounded to the millisecond
        {1.0 / 86400000 * 1234, 1899, 12, 30, 0, 0, 1, 234, 7},
    };
    for (const DayCase& c : cases) {
        TDateTimeFields f;
        ASSERT_TRUE(DecodeDateTime(c.value, f)) << c.value;
        EXPECT_EQ(f.year, c.year) << c.value;
        EXPECT_EQ(f.month, c.month) << c.value;
        EXPECT_EQ(f.day, c.day) << c.value;
        EXPECT_EQ(f.hour, c.hour) << c.value;
        EXPECT_EQ(f.minute, c.minute) << c.value;
        EXPECT_EQ(f.second, c.second) << c.value;
        EXPECT_EQ(f.millisecond, c.millisecond) << c.value;
        EXPECT_EQ(f.dayOfWeek, c.dayOfWeek) << c.value;
    }
}

TEST(DateTime, ValuesOutsideTheCalendarDecodeToNothing)
{
    for (const double value : {-693594.0, 2958466.0, 1e12, std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::infinity()}) {
        // year is preset to a nonzero value, so the check below shows that a failed decode clears
        // the fields instead of leaving them as they were.
        TDateTimeFields f;
        f.year = 5;
        EXPECT_FALSE(DecodeDateTime(value, f)) << value;
        EXPECT_EQ(f.year, 0) << value;
    }
    TDateTimeFields t;
    // DecodeTime uses only the fraction, 0.75 x 24 = 18 hours, so it accepts a value far past year
    // 9999 and leaves the date fields zero; it still rejects 2e11.
    ASSERT_TRUE(DecodeTime(5e6 + 0.75, t)) << "the time of day of a value beyond the calendar";
    EXPECT_EQ(t.hour, 18);
    EXPECT_EQ(t.year, 0);
    EXPECT_FALSE(DecodeTime(2e11, t));
}

TEST(DateTime, MonthLengthsAndLeapYears)
{
    // 1900 is a century year not divisible by 400, so it is not a leap year, while 2000 is. Months
    // outside 1 to 12 give 0 days rather than an error.
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_TRUE(IsLeapYear(2024));
    EXPECT_FALSE(IsLeapYear(2023));
    EXPECT_EQ(DaysInAMonth(2024, 2), 29);
    EXPECT_EQ(DaysInAMonth(2023, 2), 28);
    EXPECT_EQ(DaysInAMonth(2023, 4), 30);
    EXPECT_EQ(DaysInAMonth(2023, 12), 31);
    EXPECT_EQ(DaysInAMonth(2023, 0), 0);
    EXPECT_EQ(DaysInAMonth(2023, 13), 0);
}

TEST(DateTime, IncMonthHoldsTheDayAtAShorterMonthsEnd)
{
    // 36526 is 1 January 2000, so 36556 is 31 January, and adding a month clamps to 29 February.
    // The fraction of the value passes through unchanged, and -12 x 101 months is 101 years back.
    struct Case { double from; int months; double to; };
    const Case cases[] = {
        {36556, 1, 36585},             // 31 Jan 2000 -> 29 Feb 2000
        {36556.25, 1, 36585.25},       // the time of day is kept
        {36556, 13, 36950},            // -> 28 Feb 2001
        {36526, -1, 36495},            // 1 Jan 2000 -> 1 Dec 1999
        {36526, -12 * 101, -363},      // 1 Jan 1899
        {45351, 12, 45716},            // 29 Feb 2024 -> 28 Feb 2025
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(IncMonth(c.from, c.months), c.to) << c.from << " + " << c.months;
    // The range limits are the first and last days of the calendar, so one month past either end
    // throws.
    EXPECT_THROW(IncMonth(2958465, 1), EConvertError) << "beyond year 9999";
    EXPECT_THROW(IncMonth(-693593, -1), EConvertError) << "before year 1";
}

TEST(DateTime, FormatsThePatternLetters)
{
    // The fraction is 13:05:09 in seconds over 86400, plus 0.042 s, so z prints 42 and zzz pads it
    // to 042.
    const double value = 45351 + (13 * 3600 + 5 * 60 + 9) / 86400.0 + 0.042 / 86400;  // Thu 29 Feb 2024 13:05:09.042
    struct Case { const char* pattern; const char* text; };
    // Pattern letters are read regardless of case, and quoted text in either kind of quote is
    // copied without the quotes. Characters that are not pattern letters pass through unchanged.
    // ddddd, dddddd, c, t and tt give the month-first date forms and the 12-hour times shown.
    const Case cases[] = {
        {"hh:nn:ss", "13:05:09"},
        {"h:n:s.z", "13:5:9.42"},
        {"hh:nn:ss.zzz", "13:05:09.042"},
        {"yyyy/mm/dd", "2024/02/29"},
        {"yy-m-d", "24-2-29"},
        {"ddd dddd", "Thu Thursday"},
        {"mmm mmmm", "Feb February"},
        {"ddddd", "2/29/2024"},
        {"dddddd", "Thursday, February 29, 2024"},
        {"c", "2/29/2024 1:05:09 PM"},
        {"t", "1:05 PM"},
        {"tt", "1:05:09 PM"},
        {"hh:mm", "13:05"},             // m right after an hour is the minute
        {"h am/pm", "1 pm"},
        {"h a/p", "1 p"},
        {"'day' d \"of\" m", "day 29 of 2"},
        {"HH:NN", "13:05"},
        {"x-#", "x-#"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDateTime(c.pattern, value), c.text) << c.pattern;
    // 0.5 is noon on day 0; 3e6 lies beyond the calendar and NaN has no date, so both throw.
    EXPECT_EQ(FormatDateTime("c", 45351), "2/29/2024") << "midnight leaves the time out";
    EXPECT_EQ(FormatDateTime("hh:nn", 0.5), "12:00");
    EXPECT_THROW(FormatDateTime("hh:nn", 3e6), EConvertError);
    EXPECT_THROW(FormatDateTime("hh:nn", std::nan("")), EConvertError);
}

TEST(DateTime, ReadsTextAsTheFormatsWriteIt)
{
    using Reader = std::optional<TDateTime> (*)(std::string_view);
    struct Case { Reader read; const char* text; std::optional<TDateTime> value; };
    const double oneFive = (13 * 3600 + 5 * 60 + 9) / 86400.0; // 1:05:09 PM
    // Dates are read month first, spaces around the text are allowed, and 99 reads as 1999. ISO
    // order, time text after a date, and an empty string are rejected. Times accept 24-hour or
    // 12-hour forms, but a 12-hour suffix after an hour above 12, hour 24, minute 60 or trailing
    // characters fail.
    const Case cases[] = {
        {TryStrToDate, "2/29/2024", 45351},
        {TryStrToDate, " 1/1/00 ", 36526},           // a two-digit year below 50 is this century
        {TryStrToDate, "12/31/99", 36525},
        {TryStrToDate, "2/29/2023", std::nullopt},   // no such day
        {TryStrToDate, "13/1/2024", std::nullopt},
        {TryStrToDate, "2/29/2024 1:05 PM", std::nullopt},
        {TryStrToDate, "2024-02-29", std::nullopt},
        {TryStrToDate, "", std::nullopt},
        {TryStrToTime, "1:05:09 PM", oneFive},
        {TryStrToTime, "13:05:09", oneFive},
        {TryStrToTime, "12:00 am", 0},
        {TryStrToTime, "0:00:00.500", 0.5 / 86400},
        {TryStrToTime, "13:05 PM", std::nullopt},    // beyond the twelve-hour clock
        {TryStrToTime, "24:00", std::nullopt},
        {TryStrToTime, "1:60", std::nullopt},
        {TryStrToTime, "1:05:09 PMx", std::nullopt},
        {TryStrToDateTime, "2/29/2024 1:05:09 PM", 45351 + oneFive},
        {TryStrToDateTime, "2/29/2024", 45351},
        {TryStrToDateTime, "1:05:09 PM", oneFive},
        {TryStrToDateTime, "12/29/1899 6:00", -1.25},   // the time counts forward from midnight
        {TryStrToDateTime, "2/29/2024 x", std::nullopt},
        {TryStrToDateTime, "x", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<TDateTime> read = c.read(c.text);
        ASSERT_EQ(read.has_value(), c.value.has_value()) << c.text;
        if (read)
            EXPECT_NEAR(*read, *c.value, 1e-9) << c.text;
    }
    // Each value is written with the c pattern and must read back within 1e-9 of a day; 2.0 is a
    // whole day with no time, and 0.25 is a time on day 0.
    for (const double value : {45351 + oneFive, 2.0, 0.25})
        EXPECT_NEAR(*TryStrToDateTime(FormatDateTime("c", value)), value, 1e-9) << value;
}

} // namespace
