/*
 * Checks dates written with script patterns and dates read from free text, using tables of input
 * and expected text. An empty expectation means that the input yields no text.
 */
#include "misc/Calendar.h"
#include "misc/ZunDateFormatter.h"
#include "support/TestSupport.h"

#include <gmock/gmock.h>

namespace zun {
namespace {

TEST(DateFormatter, WritesEveryLetter)
{
    const double afternoon = Calendar::localInstant(2013, 5, 7, 14, 5, 9, 42);
    const double midnight = Calendar::localInstant(2013, 12, 1);
    // The hour letters differ in where they start: at midnight HH and KK give 00, kk gives 24 and
    // hh gives 12. Milliseconds come from QQQ (042), while SSS gives 000.
    const std::tuple<double, QString, QString> cases[] = {
        {afternoon, "dd/MM/yyyy HH:mm", "07/05/2013 14:05"},
        {afternoon, "h:mm a", "2:05 PM"},
        {afternoon, "yy M d E K k s", "13 5 7 2 2 14 9"},
        {afternoon, "EEE, yyyyy", "Tue, 02013"},
        {afternoon, "ss.SSS QQQ", "09.000 042"},
        {midnight, "EEEE, MMMM d", "Sunday, December 1"},
        {midnight, "MMM HH kk KK hh aa", "Dec 00 24 00 12 AM"},
        {afternoon, "'T' d", "'T' 7"},
        {afternoon, "yyyy-MM-dd MM", ""},
        {afternoon, "--", ""},
        {1e300, "yyyy", ""},
    };
    for (const auto& [instant, pattern, text] : cases)
        EXPECT_EQ(ZunDateFormatter::forScriptPattern(pattern).format(instant), text) << pattern.toStdString();
}

TEST(DateFormatter, ReadsFreeTextMonthFirst)
{
    // Slashes and dots both put the month first, so 07.05.2013 is July 5. Two-digit years land in
    // either century (05 is 2005, 99 is 1999), a zone offset leaves the clock time as written, and
    // 2/30 is refused, not rolled into March.
    const std::pair<QString, QString> cases[] = {
        {"5/7/2013", "2013-05-07 00:00:00"},
        {"2013-05-07", "2013-05-07 00:00:00"},
        {"07.05.2013", "2013-07-05 00:00:00"},
        {"Tue May 7 12:30:15 GMT+0200 2013", "2013-05-07 12:30:15"},
        {"1/2/05", "2005-01-02 00:00:00"},
        {"1/2/99 3:04 pm", "1999-01-02 15:04:00"},
        {"12:30 AM 1/2/2013", "2013-01-02 00:30:00"},
        {"2/30/2013", ""},
        {"13/1/2013", ""},
        {"May 2013", ""},
        {"", ""},
    };
    const ZunDateFormatter formatter("YYYY-MM-DD JJ:NN:SS");
    for (const auto& [text, date] : cases)
        EXPECT_EQ(formatter.format(text), date) << text.toStdString();
}

} // namespace
} // namespace zun
