/*
 * Builds a date picture into a list of elements and reads CSV date fields with it; it also
 * rewrites a picture so the year is written in full. Build splits the picture with SplitPicture
 * and keeps one day, one month and one year element. Any later run of the same letter becomes
 * Unused, still read but discarded. Weekday runs are dropped and neighbouring text is merged. When
 * the month may be a name, Build loads the system locale's month names. Parse walks the elements
 * over the field in order, matching literal text and reading numbers or month names. It gives
 * MakeDate once day, month and year are all found, and kNoDate otherwise. A failed Build leaves no
 * elements, so Parse then always gives kNoDate.
 */
#include "storage/CsvDatePattern.h"

#include "model/DateFormat.h"
#include "model/TextId.h"

#include <QLocale>

#include <algorithm>
#include <limits>
#include <utility>

namespace {


// A run of d this long or longer shows the weekday's name.
constexpr int kWeekdayRun = 3;
// A run of M this long or longer shows the month's name.
constexpr int kMonthNameRun = 3;
// y and yy show the year without century; longer runs show it whole.
constexpr int kFullYearRun = 4;
// Year runs this short or shorter are widened to kFullYearRun by FullYearPicture.
constexpr int kShortYearMaxRun = 2;

void SkipSpace(QStringView field, qsizetype& pos)
{
    while (pos < field.size() && field[pos].isSpace())
        ++pos;
}

// A signed decimal number after optional white space. Values past the range
// of int stop at its ends; the date rules bring them into range later.
bool ReadNumber(QStringView field, qsizetype& pos, int& value)
{
    // Works on a copy of pos, so a failed read leaves pos where it was.
    qsizetype i = pos;
    SkipSpace(field, i);
    bool negative = false;
    if (i < field.size() && (field[i] == u'-' || field[i] == u'+')) {
        negative = field[i] == u'-';
        ++i;
    }
    const qsizetype digitsStart = i;
    qint64 magnitude = 0;
    // The cap keeps magnitude * 10 + digit within qint64 and lets -2147483648 come out exactly.
    // For example, 99999999999 caps at 2147483648 and clamps to 2147483647.
    constexpr qint64 kCap = qint64(std::numeric_limits<int>::max()) + 1;
    while (i < field.size() && field[i] >= u'0' && field[i] <= u'9') {
        magnitude = std::min(kCap, magnitude * 10 + (field[i].unicode() - u'0'));
        ++i;
    }
    // A sign or white space with no digits after it is not a number.
    if (i == digitsStart)
        return false;
    const qint64 signedValue = negative ? -magnitude : magnitude;
    value = int(std::clamp<qint64>(signedValue, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    pos = i;
    return true;
}

// Literal picture text against the field: white space matches any run of
// white space, every other character itself.
bool MatchText(QStringView text, QStringView field, qsizetype& pos)
{
    // A space in the picture also matches no space at all. On a mismatch, pos may already have
    // moved, but Parse stops at that point anyway.
    for (const QChar c : text) {
        if (c.isSpace()) {
            SkipSpace(field, pos);
        } else if (pos < field.size() && field[pos] == c) {
            ++pos;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

bool CsvDatePattern::Build(const QString& picture, int& errorText)
{
    // Clears earlier state so one pattern can be built again.
    m_elements.clear();
    m_monthNames.clear();
    bool haveDay = false;
    bool haveMonth = false;
    bool haveYear = false;
    for (const PictureToken& token : SplitPicture(picture)) {
        Element element;
        if (token.letter.isNull()) {
            element.text = token.text;
            // Text next to a dropped weekday joins the text before it.
            if (!m_elements.isEmpty() && m_elements.last().part == Part::Text) {
                m_elements.last().text += token.text;
                continue;
            }
        } else if (token.letter == u'd') {
            if (token.count >= kWeekdayRun)
                continue;
            // A second d run is still read from the field but its value is discarded.
            element.part = haveDay ? Part::Unused : Part::Day;
            haveDay = true;
        } else if (token.letter == u'M') {
            element.part = haveMonth ? Part::Unused : Part::Month;
            // A name is allowed but not required: ReadValue tries a number first.
            element.nameAllowed = token.count >= kMonthNameRun;
            haveMonth = true;
        } else {
            element.part = haveYear ? Part::Unused : Part::Year;
            haveYear = true;
        }
        m_elements.append(element);
    }

    // Year is checked first, so a picture lacking both year and day reports the missing year.
    if (!haveYear)
        errorText = TextNumber(TextId::CsvDateNoYear);
    else if (!haveMonth)
        errorText = TextNumber(TextId::CsvDateNoMonth);
    else if (!haveDay)
        errorText = TextNumber(TextId::CsvDateNoDay);
    else
        errorText = 0;
    if (errorText != 0) {
        m_elements.clear();
        return false;
    }

    // Names are loaded at most once, however many elements allow them.
    for (const Element& element : std::as_const(m_elements)) {
        if (element.nameAllowed) {
            const QLocale locale = QLocale::system();
            // Long names first, then short: 24 entries, where entry i is month i % 12 + 1.
            for (const QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat})
                for (int month = 1; month <= 12; ++month)
                    m_monthNames.append(locale.monthName(month, type));
            break;
        }
    }
    return true;
}

PackedDate CsvDatePattern::Parse(QStringView field) const
{
    if (field.isEmpty() || m_elements.isEmpty())
        return kNoDate;

    int day = 0;
    int month = 0;
    int year = 0;
    int found = 0;
    qsizetype pos = 0;
    // Any element that fails to match ends the walk with kNoDate.
    for (const Element& element : m_elements) {
        if (element.part == Part::Text) {
            if (!MatchText(element.text, field, pos))
                break;
            continue;
        }
        int value = 0;
        if (!ReadValue(element, field, pos, value))
            break;
        if (element.part == Part::Unused)
            continue;
        (element.part == Part::Day ? day : element.part == Part::Month ? month : year) = value;
        // Returns at the third part found, so field text after it, and any remaining elements, are
        // not checked. For example, with d/M/yyyy, "5/3/2020 extra" still reads as a date.
        if (++found == 3)
            return MakeDate(year, month, day);
    }
    return kNoDate;
}

bool CsvDatePattern::ReadValue(const Element& element, QStringView field, qsizetype& pos, int& value) const
{
    if (ReadNumber(field, pos, value))
        return true;
    if (!element.nameAllowed)
        return false;
    SkipSpace(field, pos);
    value = ReadMonthName(field, pos);
    return value != 0;
}

int CsvDatePattern::ReadMonthName(QStringView field, qsizetype& pos) const
{
    const QStringView rest = field.sliced(pos);
    int best = 0;
    qsizetype bestLength = 0;
    for (qsizetype i = 0; i < m_monthNames.size(); ++i) {
        const QString& name = m_monthNames[i];
        // The longest matching name wins, case-insensitively: "September" beats "Sep" and moves
        // pos by 9. Because the test is strictly greater, an equally long later name does not
        // replace an earlier one.
        if (name.size() > bestLength && rest.startsWith(name, Qt::CaseInsensitive)) {
            best = int(i % 12) + 1;
            bestLength = name.size();
        }
    }
    // With no match, bestLength is 0, so pos stays put and 0 reports failure.
    pos += bestLength;
    return best;
}

QString CsvDatePattern::FullYearPicture(const QString& picture)
{
    QString full;
    for (const PictureToken& token : SplitPicture(picture)) {
        if (token.letter.isNull()) {
            QString text = token.text;
            // Literal text is wrapped in single quotes, with any single quote inside it doubled.
            text.replace(QStringLiteral("'"), QStringLiteral("''"));
            full += u'\'' + text + u'\'';
        } else {
            // Only y and yy become yyyy; yyy and longer runs, and other letters, keep their count.
            const bool shortYear = token.letter == u'y' && token.count <= kShortYearMaxRun;
            full += QString(shortYear ? kFullYearRun : token.count, token.letter);
        }
    }
    return full;
}
