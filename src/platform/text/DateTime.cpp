/*
 * Converts TDateTime values to and from calendar fields, formatted text and parsed text; a
 * TDateTime is a double whose whole part counts days from 30 December 1899 and whose fraction,
 * taken without its sign, is the time of day. Decoding splits the value into a day number and a
 * millisecond of the day, then maps the day through the chrono civil calendar, and DayNumber goes
 * the other way. FormatDateTime decodes once and hands the fields to DateTimeWriter, which walks
 * the pattern one letter run at a time and calls itself for composite letters. The TryStrTo
 * functions read month, day, year and hour, minute shapes and return nothing on bad text, while
 * IncMonth and FormatDateTime throw EConvertError.
 */
#include "platform/text/DateTime.h"

#include "platform/text/EConvertError.h"

#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <optional>

namespace {

namespace chr = std::chrono;

constexpr std::int64_t kMsPerDay = 86400000;
// Days from 30 December 1899 to 1 January 1970.
constexpr int kUnixDayOffset = 25569;
// Day numbers of 1 January 0001 and 31 December 9999.
constexpr std::int64_t kFirstDay = -693593;
constexpr std::int64_t kLastDay = 2958465;

constexpr std::array<const char*, 12> kShortMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<const char*, 12> kLongMonths = {"January", "February", "March",     "April",
                                                     "May",     "June",     "July",      "August",
                                                     "September", "October", "November", "December"};
constexpr std::array<const char*, 7> kShortDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 7> kLongDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};

constexpr std::string_view kShortDateFormat = "m/d/yyyy";
constexpr std::string_view kLongDateFormat = "dddd, mmmm d, yyyy";
constexpr std::string_view kShortTimeFormat = "h:nn AMPM";
constexpr std::string_view kLongTimeFormat = "h:nn:ss AMPM";

// Largest magnitude whose milliseconds fit a 64-bit count.
constexpr double kLargestSplitValue = 1e11;

// The day number (whole days from 30 December 1899) and the millisecond of the day.
bool SplitDays(TDateTime value, std::int64_t& day, std::int64_t& msOfDay)
{
    // Written as a negated less-than so that NaN fails too; 1e11 days times 86400000 is 8.64e18
    // ms, below the int64 limit of about 9.22e18.
    if (!(std::fabs(value) < kLargestSplitValue))
        return false;
    // Rounding to whole milliseconds before the split absorbs binary fraction error. The day
    // truncates toward zero and the millisecond comes from the magnitude, so -1.25 gives ms
    // -108000000, day -1 and 21600000 ms, that is 6:00 on day -1.
    const std::int64_t ms = std::llround(value * static_cast<double>(kMsPerDay));
    day = ms / kMsPerDay;
    msOfDay = (ms < 0 ? -ms : ms) % kMsPerDay;
    return true;
}

void SetTimeFields(std::int64_t ms, TDateTimeFields& fields)
{
    // ms lies in [0, 86400000) as SplitDays yields; e.g. 45296789 gives 12:34:56.789.
    fields.hour = static_cast<int>(ms / 3600000);
    fields.minute = static_cast<int>(ms / 60000 % 60);
    fields.second = static_cast<int>(ms / 1000 % 60);
    fields.millisecond = static_cast<int>(ms % 1000);
}

std::int64_t DayNumber(int year, int month, int day)
{
    // Callers check the day against DaysInAMonth first. chrono counts days from 1 January 1970, so
    // adding 25569 moves the origin: 1 January 1970 gives 25569 and 30 December 1899 gives 0.
    const chr::sys_days days{chr::year{year} / chr::month{static_cast<unsigned>(month)} /
                             chr::day{static_cast<unsigned>(day)}};
    return days.time_since_epoch().count() + kUnixDayOffset;
}

std::string Padded(int value, int width)
{
    // Pads on the left only and never cuts, so Padded(7, 2) is "07" and Padded(2024, 2) stays
    // "2024".
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return digits;
}

bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view word)
{
    // word must already be lower case, since only the text side is lowered; at must not exceed
    // text.size(), as the subtraction is unsigned.
    if (text.size() - at < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != word[i])
            return false;
    return true;
}

// Up to maxDigits decimal digits at pos; nothing when there is none.
std::optional<int> ReadNumber(std::string_view text, std::size_t& pos, std::size_t maxDigits)
{
    // Stops after maxDigits even if digits follow, so reading "123" with 2 yields 12 and leaves
    // pos on the 3; caps of 2 to 4 digits keep value far from overflow.
    const std::size_t start = pos;
    int value = 0;
    while (pos < text.size() && pos - start < maxDigits && std::isdigit(static_cast<unsigned char>(text[pos])))
        value = value * 10 + (text[pos++] - '0');
    if (pos == start)
        return std::nullopt;
    return value;
}

void SkipBlanks(std::string_view text, std::size_t& pos)
{
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
}

// "m/d/yyyy" at pos, which moves past it.
std::optional<TDateTime> ReadDate(std::string_view text, std::size_t& pos)
{
    // Works on a copy of pos and writes it back only on success, so a failed read leaves the
    // caller's position for another reader.
    std::size_t p = pos;
    const auto month = ReadNumber(text, p, 2);
    if (!month || p >= text.size() || text[p] != kDateSeparator)
        return std::nullopt;
    ++p;
    const auto day = ReadNumber(text, p, 2);
    if (!day || p >= text.size() || text[p] != kDateSeparator)
        return std::nullopt;
    ++p;
    const std::size_t yearStart = p;
    auto year = ReadNumber(text, p, 4);
    if (!year)
        return std::nullopt;
    // Years of one or two digits pivot at 50: 49 becomes 2049, 50 becomes 1950 and 7 becomes 2007;
    // three or four digits are taken as written, so 0049 stays year 49.
    if (p - yearStart <= 2)
        *year += *year < 50 ? 2000 : 1900;
    // Year 0 is rejected, and a bad month makes DaysInAMonth return 0, which fails the day test
    // too.
    if (*year < 1 || *month < 1 || *month > 12 || *day < 1 || *day > DaysInAMonth(*year, *month))
        return std::nullopt;
    pos = p;
    return static_cast<TDateTime>(DayNumber(*year, *month, *day));
}

// "h:nn[:ss[.zzz]] [AM|PM]" at pos, which moves past it.
std::optional<TDateTime> ReadTime(std::string_view text, std::size_t& pos)
{
    std::size_t p = pos;
    auto hour = ReadNumber(text, p, 2);
    if (!hour || p >= text.size() || text[p] != kTimeSeparator)
        return std::nullopt;
    ++p;
    const auto minute = ReadNumber(text, p, 2);
    if (!minute)
        return std::nullopt;
    int second = 0, ms = 0;
    if (p < text.size() && text[p] == kTimeSeparator) {
        ++p;
        const auto s = ReadNumber(text, p, 2);
        if (!s)
            return std::nullopt;
        second = *s;
        if (p < text.size() && text[p] == kDecimalSeparator) {
            ++p;
            const auto z = ReadNumber(text, p, 3);
            if (!z)
                return std::nullopt;
            ms = *z;
        }
    }
    // Blanks before the suffix are skipped even when no suffix follows; callers skip trailing
    // blanks anyway.
    SkipBlanks(text, p);
    const bool am = StartsWithNoCase(text, p, "am");
    const bool pm = !am && StartsWithNoCase(text, p, "pm");
    if (am || pm) {
        // With a suffix the hour must be 1 to 12: 12 AM maps to 0, 12 PM to 12 and 1 PM to 13.
        // Only two letters are taken, so any letters after them are left for the caller to reject.
        if (*hour < 1 || *hour > 12)
            return std::nullopt;
        *hour = *hour % 12 + (pm ? 12 : 0);
        p += 2;
    }
    if (*hour >= 24 || *minute >= 60 || second >= 60)
        return std::nullopt;
    pos = p;
    return (*hour * 3600000.0 + *minute * 60000.0 + second * 1000.0 + ms) / static_cast<double>(kMsPerDay);
}

// The whole text read by read, blanks around it allowed.
std::optional<TDateTime> ReadWhole(std::string_view text,
                                   std::optional<TDateTime> (*read)(std::string_view, std::size_t&))
{
    // When the reader fails it leaves pos where it was, and the value counts only when reading and
    // blanks together reach the end of the text.
    std::size_t pos = 0;
    SkipBlanks(text, pos);
    const std::optional<TDateTime> value = read(text, pos);
    SkipBlanks(text, pos);
    return pos == text.size() ? value : std::nullopt;
}

// Writes one pattern; nested for the composite letters (c, ddddd, t ...).
class DateTimeWriter {
public:
    explicit DateTimeWriter(const TDateTimeFields& f) : f_(f) {}

    void Write(std::string_view pattern, std::string& out, int depth = 0)
    {
        // Nesting stops past two levels; the built-in formats reached from c, ddddd, dddddd and t
        // hold no composite letters, so they need only one.
        if (depth > 2)
            return;
        // Decided once per pattern: an am/pm, a/p or ampm anywhere in it turns every h into a
        // 12-hour hour, even one written before the marker.
        const bool twelveHour = UsesTwelveHourClock(pattern);
        bool afterHour = false;
        std::size_t i = 0;
        while (i < pattern.size()) {
            const char c = pattern[i];
            const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            const std::size_t run = RunLength(pattern, i, lower);
            // Text between matching quotes is copied as is; an unclosed quote copies the rest of
            // the pattern.
            if (c == '"' || c == '\'') {
                const std::size_t end = pattern.find(c, i + 1);
                out.append(pattern.substr(i + 1, end == std::string_view::npos ? std::string_view::npos : end - i - 1));
                i = end == std::string_view::npos ? pattern.size() : end + 1;
                continue;
            }
            // An a that starts no half-day marker falls through and is written literally by the
            // default case.
            if (lower == 'a' && WriteHalfDay(pattern, i, out))
                continue;
            switch (lower) {
            case 'c':
                Write(kShortDateFormat, out, depth + 1);
                if (f_.hour != 0 || f_.minute != 0 || f_.second != 0 || f_.millisecond != 0) {
                    out += ' ';
                    Write(kLongTimeFormat, out, depth + 1);
                }
                i += 1;
                break;
            case 'd':
                WriteDay(std::min<std::size_t>(run, 6), out, depth);
                i += std::min<std::size_t>(run, 6);
                break;
            case 'm':
                // An m run of one or two after an h, with only blanks or colons between, is the
                // minute, so h:mm writes minutes while mm on its own writes the month.
                if (afterHour && run <= 2)
                    out += Padded(f_.minute, static_cast<int>(run));
                else if (run <= 2)
                    out += Padded(f_.month, static_cast<int>(run));
                else
                    out += (run == 3 ? kShortMonths : kLongMonths)[static_cast<std::size_t>(f_.month - 1)];
                i += std::min<std::size_t>(run, 4);
                break;
            case 'y':
                // One or two y give the last two digits, e.g. 2005 gives 05; three or four give
                // the whole year.
                out += run <= 2 ? Padded(f_.year % 100, 2) : Padded(f_.year, 4);
                i += std::min<std::size_t>(run, 4);
                break;
            case 'h': {
                int hour = f_.hour;
                if (twelveHour) {
                    hour %= 12;
                    if (hour == 0)
                        hour = 12;
                }
                out += Padded(hour, run >= 2 ? 2 : 1);
                i += std::min<std::size_t>(run, 2);
                // continue skips the reset at the loop's end, so afterHour survives into the
                // following letters; after that it holds only across blanks and colons.
                afterHour = true;
                continue;
            }
            case 'n':
                out += Padded(f_.minute, run >= 2 ? 2 : 1);
                i += std::min<std::size_t>(run, 2);
                break;
            case 's':
                out += Padded(f_.second, run >= 2 ? 2 : 1);
                i += std::min<std::size_t>(run, 2);
                break;
            case 'z':
                out += Padded(f_.millisecond, run >= 3 ? 3 : 1);
                i += run >= 3 ? 3 : 1;
                break;
            case 't':
                Write(run >= 2 ? kLongTimeFormat : kShortTimeFormat, out, depth + 1);
                i += std::min<std::size_t>(run, 2);
                break;
            case '/':
                out += kDateSeparator;
                i += 1;
                break;
            case ':':
                out += kTimeSeparator;
                i += 1;
                break;
            default:
                out += c;
                i += 1;
                break;
            }
            afterHour = afterHour && (lower == ' ' || lower == ':');
        }
    }

private:
    static std::size_t RunLength(std::string_view pattern, std::size_t at, char lower)
    {
        std::size_t n = 0;
        while (at + n < pattern.size() && std::tolower(static_cast<unsigned char>(pattern[at + n])) == lower)
            ++n;
        return n;
    }

    static bool UsesTwelveHourClock(std::string_view pattern)
    {
        for (std::size_t i = 0; i < pattern.size(); ++i)
            if (StartsWithNoCase(pattern, i, "am/pm") || StartsWithNoCase(pattern, i, "a/p") ||
                StartsWithNoCase(pattern, i, "ampm"))
                return true;
        return false;
    }

    bool WriteHalfDay(std::string_view pattern, std::size_t& i, std::string& out) const
    {
        const bool pm = f_.hour >= 12;
        // The output's case follows the marker kind, not the pattern's case: am/pm and a/p write
        // lower case and ampm upper case, so AM/PM still writes pm.
        if (StartsWithNoCase(pattern, i, "am/pm")) {
            out += pm ? "pm" : "am";
            i += 5;
        } else if (StartsWithNoCase(pattern, i, "a/p")) {
            out += pm ? "p" : "a";
            i += 3;
        } else if (StartsWithNoCase(pattern, i, "ampm")) {
            out += pm ? "PM" : "AM";
            i += 4;
        } else {
            return false;
        }
        return true;
    }

    void WriteDay(std::size_t run, std::string& out, int depth)
    {
        const auto weekday = static_cast<std::size_t>(f_.dayOfWeek - 1);
        // Runs of 1 and 2 give the day number, 3 and 4 the weekday name, 5 the short date and 6
        // the long date.
        switch (run) {
        case 1: case 2: out += Padded(f_.day, static_cast<int>(run)); break;
        case 3: out += kShortDays[weekday]; break;
        case 4: out += kLongDays[weekday]; break;
        case 5: Write(kShortDateFormat, out, depth + 1); break;
        default: Write(kLongDateFormat, out, depth + 1); break;
        }
    }

    // Held by reference, so the writer must not outlive the fields; FormatDateTime uses it only as
    // a temporary.
    const TDateTimeFields& f_;
};

}  // namespace

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInAMonth(int year, int month)
{
    static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Returns 0 for a month outside 1 to 12, which makes every day check against it fail.
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

bool DecodeDateTime(TDateTime value, TDateTimeFields& fields)
{
    fields = {};
    std::int64_t day = 0;
    std::int64_t ms = 0;
    if (!SplitDays(value, day, ms) || day < kFirstDay || day > kLastDay)
        return false;
    const chr::sys_days days{chr::days{day - kUnixDayOffset}};
    const chr::year_month_day ymd{days};
    fields.year = static_cast<int>(ymd.year());
    fields.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    fields.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    // c_encoding counts Sunday as 0, so dayOfWeek runs 1 for Sunday to 7 for Saturday, matching
    // the index dayOfWeek - 1 into the day-name arrays; day 0 gives 7.
    fields.dayOfWeek = static_cast<int>(chr::weekday{days}.c_encoding()) + 1;
    SetTimeFields(ms, fields);
    return true;
}

bool DecodeTime(TDateTime value, TDateTimeFields& fields)
{
    fields = {};
    std::int64_t day = 0;
    std::int64_t ms = 0;
    if (!SplitDays(value, day, ms))
        return false;
    SetTimeFields(ms, fields);
    return true;
}

TDateTime IncMonth(TDateTime value, int months)
{
    TDateTimeFields f;
    if (!DecodeDateTime(value, f))
        throw EConvertError("Invalid argument to date encode");
    // Counts months from year 0 to carry across year ends: 31 January 2024 plus 1 gives index
    // 24289, so year 2024, month 2, and the day is cut to 29.
    const std::int64_t monthIndex = static_cast<std::int64_t>(f.year) * 12 + (f.month - 1) + months;
    // A negative index maps to -1 so that it fails the year check instead of dividing toward zero;
    // once the check passes the index is at least 12, so the remainder is never negative.
    const std::int64_t year = monthIndex >= 0 ? monthIndex / 12 : -1;
    if (year < 1 || year > 9999)
        throw EConvertError("Invalid argument to date encode");
    const int month = static_cast<int>(monthIndex % 12) + 1;
    const int day = std::min(f.day, DaysInAMonth(static_cast<int>(year), month));
    const double days = static_cast<double>(DayNumber(static_cast<int>(year), month, day));
    // The time of day is kept as a magnitude and applied away from zero, matching how SplitDays
    // reads negative values.
    const double time = std::fabs(value - std::trunc(value));
    return days >= 0 ? days + time : days - time;
}

std::string FormatDateTime(std::string_view pattern, TDateTime value)
{
    TDateTimeFields f;
    if (!DecodeDateTime(value, f))
        throw EConvertError("Invalid argument to date encode");
    std::string out;
    // An empty pattern means c: the short date, plus the long time unless the time is midnight.
    DateTimeWriter(f).Write(pattern.empty() ? std::string_view("c") : pattern, out);
    return out;
}

std::optional<TDateTime> TryStrToDate(std::string_view text) { return ReadWhole(text, ReadDate); }

std::optional<TDateTime> TryStrToTime(std::string_view text) { return ReadWhole(text, ReadTime); }

std::optional<TDateTime> TryStrToDateTime(std::string_view text)
{
    std::size_t pos = 0;
    SkipBlanks(text, pos);
    // ReadDate leaves pos alone on failure, so the time reader then starts at the same place.
    const std::optional<TDateTime> date = ReadDate(text, pos);
    std::optional<TDateTime> time;
    if (date) {
        SkipBlanks(text, pos);
        // A date may stand alone, but text after it must read as a time or the end check below
        // fails the whole text.
        if (pos < text.size())
            time = ReadTime(text, pos);
    } else {
        time = ReadTime(text, pos);
    }
    SkipBlanks(text, pos);
    if ((!date && !time) || pos != text.size())
        return std::nullopt;
    const double day = date.value_or(0);
    // A time of day counts forward from midnight, also before the calendar's day 0.
    return day < 0 ? day - time.value_or(0) : day + time.value_or(0);
}
