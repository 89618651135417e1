/*
 * Reads and writes the fixed-form boxes: formOf gives the Qt pattern for each kind, blankForm and
 * format fill it, and read checks a typed text position by position against that pattern before
 * building the value, whose state problemText turns into a message.
 */
#include "DateTimeInput.h"

namespace DateTimeInput {

namespace {

const QString DateForm = QStringLiteral("dd.MM.yyyy");
const QString TimeForm = QStringLiteral("HH:mm");

// DateTime joins both with a blank, "dd.MM.yyyy HH:mm", 16 characters, and read's fixed positions
// rely on that layout.
QString formOf(Kind kind)
{
    switch (kind) {
    case Kind::Date:
        return DateForm;
    case Kind::Time:
        return TimeForm;
    case Kind::DateTime:
        break;
    }
    return DateForm + u' ' + TimeForm;
}

QString example(Kind kind)
{
    switch (kind) {
    case Kind::Date:
        return QStringLiteral("31.10.2026");
    case Kind::Time:
        return QStringLiteral("23:30");
    case Kind::DateTime:
        break;
    }
    return QStringLiteral("31.10.2026 23:30");
}

bool isBlank(QChar ch)
{
    return ch == u'_' || ch == u' ';
}

// The number in text[from, from + size), all digits.
int number(QStringView text, qsizetype from, qsizetype size)
{
    return text.mid(from, size).toInt();
}

} // namespace

// Each pattern letter becomes '_', so "HH:mm" gives "__:__" while the separators stay.
QString blankForm(Kind kind)
{
    QString form = formOf(kind);
    for (QChar &ch : form)
        if (ch.isLetter())
            ch = u'_';
    return form;
}

QString format(Kind kind, const QDateTime &value)
{
    // A time box needs only a valid time; date and date-time boxes are judged by their date.
    if (kind == Kind::Time ? !value.time().isValid() : !value.date().isValid())
        return blankForm(kind);
    return value.toString(formOf(kind));
}

Reading read(Kind kind, QStringView text)
{
    const QString form = formOf(kind);
    // A wrong-length text is Blank only when it holds nothing but blanks and separators; one digit
    // or any other character makes it Incomplete.
    if (text.size() != form.size()) {
        // A text that lost its fixed form (pasted without separators) is no value unless it
        // holds no digit at all.
        for (const QChar ch : text)
            if (!isBlank(ch) && ch != u'.' && ch != u':')
                return {Reading::State::Incomplete, {}};
        return {Reading::State::Blank, {}};
    }
    bool anyDigit = false;
    bool anyBlank = false;
    for (qsizetype i = 0; i < form.size(); ++i) {
        if (form[i].isLetter()) {
            // Only ASCII digits count, so digits of other scripts are refused rather than read.
            if (text[i].isDigit() && text[i].unicode() < 128)
                anyDigit = true;
            else if (isBlank(text[i]))
                anyBlank = true;
            else
                return {Reading::State::Incomplete, {}};
        } else if (text[i] != form[i]) {
            return {Reading::State::Incomplete, {}};
        }
    }
    if (!anyDigit)
        return {Reading::State::Blank, {}};
    // Blank needs every digit position empty; a mix such as "31.1_.2026" is Incomplete.
    if (anyBlank)
        return {Reading::State::Incomplete, {}};

    QDate date(2000, 1, 1);
    qsizetype timeAt = 0;
    if (kind != Kind::Time) {
        // Fixed places in "31.10.2026": day at 0, month at 3, year at 6; the year is checked
        // first, so "31.02.3000" reports the year, not the day.
        const int year = number(text, 6, 4);
        if (year < FirstYear || year > LastYear)
            return {Reading::State::YearOutOfRange, {}};
        date = QDate(year, number(text, 3, 2), number(text, 0, 2));
        if (!date.isValid())
            return {Reading::State::NoSuchDate, {}};
        // In a date-time text the time starts after "dd.MM.yyyy ", at position 11.
        timeAt = 11;
    }
    QTime time(0, 0);
    if (kind != Kind::Date) {
        // An hour above 23 or a minute above 59 makes the QTime invalid.
        time = QTime(number(text, timeAt, 2), number(text, timeAt + 3, 2));
        if (!time.isValid())
            return {Reading::State::NoSuchTime, {}};
    }
    return {Reading::State::Valid, QDateTime(date, time)};
}

QString problemText(Kind kind, const QString &what, const QString &typed, Reading::State state)
{
    const QString head =
        what + QStringLiteral(" olarak yazılan \"") + typed + QStringLiteral("\" ");
    switch (state) {
    case Reading::State::Incomplete:
        // A time box asks for hour and minute, the others for day, month and year, each with a
        // filled-in example of its kind.
        return head + QStringLiteral("eksik. Lütfen %1 biçiminde tam yazınız (örnek: %2).")
                          .arg(kind == Kind::Time ? QStringLiteral("saat ve dakika")
                                                  : QStringLiteral("gün, ay ve yıl"),
                               example(kind));
    case Reading::State::NoSuchDate:
        return head + QStringLiteral("diye bir tarih yoktur. Lütfen tarihi düzeltiniz.");
    case Reading::State::NoSuchTime:
        return head + QStringLiteral("diye bir saat yoktur. Saat 00:00 ile 23:59 arasında "
                                     "olmalıdır.");
    case Reading::State::YearOutOfRange:
        return head + QStringLiteral("kabul edilmedi: yıl %1 ile %2 arasında olmalıdır.")
                          .arg(FirstYear)
                          .arg(LastYear);
    // Blank and Valid give an empty text; a required box left blank is told with blankText
    // instead.
    case Reading::State::Blank:
    case Reading::State::Valid:
        break;
    }
    return QString();
}

QString blankText(const QString &what)
{
    return what + QStringLiteral(" boş bırakılamaz.");
}

} // namespace DateTimeInput
