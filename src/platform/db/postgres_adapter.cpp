/*
 * Adapts a statement in one pass from left to right: the text is cut into tokens, and a recursive
 * descent over commas and brackets copies them, replacing what differs. Pieces travel as `Sql`,
 * text together with values, so that placeholders and values stay in the same order even where
 * `decode` repeats its first argument. The array insert shares the tokenizer but not the
 * rewriting: it turns the first row's expressions into a SELECT over `unnest`.
 */
#include "platform/db/postgres_adapter.h"

#include <QHash>
#include <QSet>

#include <algorithm>

#include "platform/base/format.h"

namespace kob::db {
namespace {

bool isWordCharacter(QChar c) {
    return c.isLetterOrNumber() || c == '_';
}

/// Words, quoted texts and single characters; joined again they give the statement.
QStringList tokenize(const QString& text) {
    QStringList tokens;
    // `end` begins one past `start`, so a character that is neither a quote nor part of a word
    // becomes a token of its own: `a<='x'` gives `a`, `<`, `=` and `'x'`.
    for (qsizetype start = 0, end = 1; start < text.size(); start = end++) {
        const QChar first = text[start];
        if (first == '\'' || first == '"') {
            // A doubled quote closes one run and opens the next.
            for (end = start; end < text.size() && text[end] == first;) {
                // A quote that is never closed takes the rest of the text.
                const qsizetype closing = text.indexOf(first, end + 1);
                end = closing < 0 ? text.size() : closing + 1;
            }
        } else if (isWordCharacter(first)) {
            while (end < text.size() && isWordCharacter(text[end])) {
                ++end;
            }
        }
        tokens += text.mid(start, end - start);
    }
    return tokens;
}

// Joins without a blank, unlike `Sql::operator+=`, because the tokens carry the statement's own
// spacing.
void append(Sql& to, const Sql& piece) {
    to.text += piece.text;
    to.values.insert(to.values.end(), piece.values.begin(), piece.values.end());
}

// A lone number or quoted text cannot be null, so `caseOf` may compare it with a plain `=`. An
// empty text has already become NULL by then, and 2.5 is three tokens, so both get the null-proof
// comparison.
bool isLiteral(const Sql& expression) {
    const QStringList tokens = tokenize(expression.text.trimmed());
    return tokens.size() == 1 && (tokens[0][0] == '\'' || tokens[0][0].isDigit());
}

/// A CASE evaluates only the branch taken, as `decode` does; and to `decode` null matches null.
Sql caseOf(const std::vector<Sql>& arguments) {
    Sql result("CASE");
    std::size_t next = 1;
    // Match and result go in pairs from index 1, and one left over is the default: of six
    // arguments, 1 and 2 make a pair, 3 and 4 another, and 5 is the ELSE.
    for (; next + 1 < arguments.size(); next += 2) {
        const char* matches = isLiteral(arguments[next]) ? ") = (" : ") IS NOT DISTINCT FROM (";
        result += Sql("WHEN (") + arguments[0] + matches + arguments[next] + ") THEN" + arguments[next + 1];
    }
    if (next < arguments.size()) {
        result += Sql("ELSE") + arguments[next];
    }
    return Sql("(") + result + "END)";
}

class Adapter {
public:
    explicit Adapter(const Sql& statement) : tokens_(tokenize(statement.text)), values_(statement.values) {}

    Sql statement() {
        Sql result = expression();
        // At the outermost level a comma or closing bracket only pauses `expression`; it is copied
        // and the walk goes on.
        while (!atEnd()) {
            result.text += tokens_[next_++];
            append(result, expression());
        }
        return result;
    }

private:
    bool atEnd() const { return next_ >= tokens_.size(); }

    /// Everything up to the next comma or closing bracket of this level.
    Sql expression() {
        static const QSet<QString> endsOfAPattern = {"and", "or", "then", "order", "group", "union", "where", "having"};
        Sql result;
        bool inPattern = false;
        while (!atEnd() && tokens_[next_] != "," && tokens_[next_] != ")") {
            const QString word = tokens_[next_].toLower();
            // Tested before the word is copied, so that the clause lands in front of it: with a
            // text value, `a like ? and b` becomes `a like CAST(? AS text) ESCAPE '' and b`.
            // Without the clause PostgreSQL takes a backslash in the pattern for an escape, which
            // Oracle does not.
            if (inPattern && endsOfAPattern.contains(word)) {
                result.text += " ESCAPE '' ";
                inPattern = false;
            }
            inPattern = word == "like" || (inPattern && word != "escape");
            append(result, term(word));
        }
        if (inPattern) {
            result.text += " ESCAPE ''";
        }
        return result;
    }

    Sql term(const QString& word) {
        // The keys are in lower case because `word` is; a token not found here keeps its own
        // spelling.
        static const QHash<QString, QString> renamed = {{"nvl", "coalesce"},
                                                        {"sysdate", "sysdate()"},
                                                        {"systimestamp", "systimestamp()"},
                                                        {"rowid", "ctid"},
                                                        {"''", "NULL"}};
        const QString token = tokens_[next_++];
        if (token == "?") {
            return parameter();
        }
        if (token == "(") {
            return bracketed();
        }
        if (word == "decode") {
            // Passes over blanks up to the bracket, since `arguments` begins right behind it.
            while (!atEnd() && tokens_[next_++] != "(") {
            }
            return caseOf(arguments());
        }
        return Sql(renamed.value(word, token));
    }

    /// The list that follows an opening bracket; takes the closing one too.
    std::vector<Sql> arguments() {
        std::vector<Sql> list;
        do {
            // Each item goes through `expression`, so a `decode` nested in another is adapted too.
            list.push_back(expression());
        } while (!atEnd() && tokens_[next_++] == ",");
        return list;
    }

    Sql bracketed() {
        Sql result;
        for (const Sql& argument : arguments()) {
            // Empty brackets still yield one empty item, so `()` comes out as `()`.
            result.text += result.text.isEmpty() ? '(' : ',';
            append(result, argument);
        }
        result.text += ')';
        return result;
    }

    /// Uncast, a parameter takes the type of its neighbour, and 2.5 can become 3.
    Sql parameter() {
        if (nextValue_ >= values_.size()) {
            throw Error(Error::kStatementFailed, "Falta un valor de la sentencia");
        }
        const Value& value = values_[nextValue_++];
        const char* type = value.type() == Value::Type::Text     ? "text"
                           : value.type() == Value::Type::Number ? "numeric"
                                                                 : "timestamp";
        return {QString("CAST(? AS %1)").arg(type), value};
    }

    QStringList tokens_;
    qsizetype next_ = 0;
    // Refers to the statement's own list, so the statement must outlive the adapter.
    const std::vector<Value>& values_;
    std::size_t nextValue_ = 0;
};

/// The rows' values of one parameter as a PostgreSQL array's text, each element quoted and nulls bare.
QString arrayOf(std::span<const Sql> rows, std::size_t parameter) {
    QString array;
    array.reserve(static_cast<qsizetype>(rows.size()) * 16);
    array += '{';
    for (const Sql& row : rows) {
        // The index is not checked against each row, so every row needs at least as many values as
        // the first.
        const Value& value = row.values[parameter];
        if (&row != rows.data()) {
            array += ',';
        }
        if (value.isNull()) {
            array += QLatin1String("NULL");
            continue;
        }
        const QString text = postgresText(value);
        // The quotes keep commas and braces inside the element and tell the text NULL from a null.
        // Whatever precedes the first quote or backslash is copied in one go; after that each of
        // those two gets a backslash, so `a"b` becomes `"a\"b"`.
        array += '"';
        const auto special = std::ranges::find_if(text, [](QChar c) { return c == '"' || c == '\\'; });
        array += QStringView(text.cbegin(), special);
        for (auto c = special; c != text.cend(); ++c) {
            if (*c == '"' || *c == '\\') {
                array += '\\';
            }
            array += *c;
        }
        array += '"';
    }
    array += '}';
    return array;
}

} // namespace

Sql adaptToPostgres(const Sql& statement) {
    return Adapter(statement).statement();
}

QString postgresText(const Value& value) {
    return value.type() == Value::Type::Date ? formatDateTime(value.dateTime(), "yyyy-mm-dd hh:mm:ss") : value.text();
}

Sql insertOfRowsFromArrays(const QString& into, std::span<const Sql> rows) {
    if (rows.empty()) {
        return into;
    }
    // Each parameter of the list becomes a column of the arrays' rows.
    QString list;
    QStringList columns;
    QStringList arrays;
    std::vector<Value> values;
    // With a text and a number, `?, nvl(?, 0)` gives the list `fila_.p1, nvl(fila_.p2, 0)` over
    // the arrays `CAST(? AS text[])` and `CAST(? AS numeric[])`.
    for (const QString& token : tokenize(rows.front().text)) {
        if (token != "?") {
            list += token;
            continue;
        }
        const std::size_t parameter = values.size();
        if (parameter >= rows.front().values.size()) {
            throw Error(Error::kStatementFailed, "Falta un valor de la sentencia");
        }
        const Value::Type type = rows.front().values[parameter].type();
        columns << QString("p%1").arg(parameter + 1);
        list += "fila_." + columns.back();
        arrays << QString("CAST(? AS %1[])")
                      .arg(type == Value::Type::Text     ? "text"
                           : type == Value::Type::Number ? "numeric"
                                                         : "timestamp");
        values.emplace_back(arrayOf(rows, parameter));
    }
    // Given several texts at once, `arg` fills the markers in one pass, so a percent sign in
    // `into` or `list` is not taken for a marker.
    Sql statement(
        QString("%1 SELECT %2 FROM unnest(%3) AS fila_(%4)").arg(into, list, arrays.join(','), columns.join(',')));
    statement.values = std::move(values);
    return statement;
}

} // namespace kob::db
