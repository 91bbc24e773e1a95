#pragma once

#include <QRegularExpression>
#include <QString>

#include <ostream>

#include <gmock/gmock.h>

#include "platform/base/value.h"

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QDate& date, std::ostream* out) {
    *out << date.toString(Qt::ISODate).toStdString();
}

namespace kob {

inline void PrintTo(const Value& value, std::ostream* out) {
    *out << (value.isNull() ? "null" : value.text().toStdString());
}

template <class T>
void PrintTo(const Nullable<T>& value, std::ostream* out) {
    PrintTo(Value(value), out);
}

namespace test {

/// `HasSubstr` for Qt's texts.
MATCHER_P(HasText, part, "contains " + testing::PrintToString(QString(part))) {
    return arg.contains(part);
}

/// `StartsWith` for Qt's texts.
MATCHER_P(BeginsWith, part, "begins with " + testing::PrintToString(QString(part))) {
    return arg.startsWith(part);
}

/// The question before a record that follows one without confirmation: it names the record in doubt, in the words of
/// its log row, and the window that shows whether it was stored, and then asks about the record that would leave: a
/// new one, or the same again.
MATCHER_P2(AsksAbout, record, shows,
           "asks about a record in doubt that contains " + testing::PrintToString(QString(record)) + " and says " +
               testing::PrintToString(QString(shows))) {
    const QString question = arg;
    return (question.startsWith("El registro anterior no obtuvo la confirmación del servidor y puede haber quedado "
                                "registrado:") ||
            question.contains(" registros anteriores no obtuvieron la confirmación del servidor")) &&
           question.contains(QString(record)) && question.contains(QString(shows)) &&
           question.indexOf(QString(record)) < question.indexOf("\r\n\r\nEl registro que se enviará es ") &&
           ((question.contains("\r\n\r\nEl registro que se enviará es uno nuevo, no ") &&
             QRegularExpression("\r\n\r\n¿Desea enviar (el registro nuevo|los \\d+ registros nuevos)\\?$")
                 .match(question)
                 .hasMatch()) ||
            (question.contains(" otra vez:\r\n") && question.contains(" quedó registrado, con este serán dos.") &&
             QRegularExpression("\r\n\r\n¿Desea enviarlo otra vez(, y después de él (el otro registro|los otros \\d+ "
                                "registros))?\\?$")
                 .match(question)
                 .hasMatch()));
}

/// The words of the record that such a question names after its heading; empty when it names none.
inline QString NewRecordOf(const QString& question) {
    const QString heading = "\r\n\r\nEl registro que se enviará es ";
    const qsizetype start = question.indexOf(heading);
    const qsizetype words = start < 0 ? -1 : question.indexOf("\r\n", start + heading.size()) + 2;
    if (words < 2) {
        return {};
    }
    // A new record's words end the question, or are followed by the count of those after it; those of one in doubt
    // again are followed by what that makes.
    qsizetype end = -1;
    for (const char* after : {"\r\n\r\n¿Desea enviar el registro nuevo?", "\r\nDespués de él se enviar",
                              "\r\nSi el anterior quedó registrado", "\r\nSi aquel quedó registrado"}) {
        if (const qsizetype found = question.indexOf(QString(after), words); found >= 0 && (end < 0 || found < end)) {
            end = found;
        }
    }
    return end < 0 ? QString() : question.sliced(words, end - words);
}

/// `AsksAbout`, and the new record that would leave has words that begin with `next`.
MATCHER_P3(AsksAboutBeforeSending, record, shows, next,
           testing::DescribeMatcher<QString>(AsksAbout(record, shows)) + ", and then about a record that begins " +
               testing::PrintToString(QString(next))) {
    const QString question = arg;
    *result_listener << "whose new record is " << testing::PrintToString(NewRecordOf(question));
    return testing::Matches(AsksAbout(record, shows))(question) && NewRecordOf(question).startsWith(QString(next));
}

/// The box after a record without confirmation: the system's text, and that the record it names may be stored.
MATCHER_P2(WarnsOfDoubtAbout, record, shows,
           "warns that the record may be stored, naming " + testing::PrintToString(QString(record)) + " and saying " +
               testing::PrintToString(QString(shows))) {
    const QString box = arg;
    return box.startsWith("No se puede obtener la confirmación del servidor \r\nEl registro puede haber quedado "
                          "registrado:\r\n") &&
           box.contains(QString(record)) && box.endsWith(QString(shows));
}

/// Which window shows whether an order was stored, as the question and the box after a 79 say it.
inline constexpr char kShownOnTheBoard[] = "La pizarra o la administración de ofertas muestran si lo fue.";

} // namespace test
} // namespace kob
