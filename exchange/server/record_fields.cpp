/*
 * Cuts a record's fixed-width bytes into named fields and checks each against its form and its
 * written length. A table for each kind of record gives the names, widths and forms in the order
 * of the wire, and readFields walks the table, the bytes and the lengths in step. The first field
 * that fails its check rejects the whole record.
 */
#include "server/record_fields.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>
#include <span>

#include "platform/base/code_page.h"

namespace kob::exchange {
namespace {

// The form is only checked: numbers and dates stay texts in the JSON too.
enum Form { Text, Number, Date };

struct Field {
    const char* name;
    int width;
    Form form = Text;
};

// The names become the JSON keys; Dealer looks up codusu, numipe and tipmer by them.
constexpr Field kSession[] = {{"codusu", 21}, {"numipe", 16}, {"codus2", 21}, {"codcas", 3},
                              {"modulo", 1},  {"acceso", 1},  {"tipmer", 1}};

constexpr Field kSignal[] = {{"codusu", 21}, {"codope", 3}, {"codcas", 3}, {"reserv", 1}};

constexpr Field kOrder[] = {
    {"codusu", 21},        {"codope", 3},          {"numord", 7, Number},  {"fecord", 11, Date},
    {"tipord", 1},         {"codmer", 1},          {"modneg", 1},          {"codtit", 16},
    {"cserie", 13},        {"codemi", 4, Number},  {"tiptit", 3},          {"plaord", 4, Number},
    {"plaliq", 4, Number}, {"valnom", 15, Number}, {"precio", 15, Number}, {"fecven", 11, Date},
    {"codmie", 21},        {"codacb", 4},          {"codccm", 3},          {"codsec", 3},
    {"ctacli", 5},         {"ctacod", 6, Number},  {"ctatcu", 3},          {"comccb", 12, Number},
    {"codcli", 7},         {"codse1", 3},          {"ctaclc", 5},          {"ctacoc", 6, Number},
    {"ctatcc", 3},         {"comccc", 12, Number}, {"codclc", 7},          {"reserv", 2},
    {"op_esp", 2, Number}, {"op_int", 2, Number},  {"tn_ord", 1},          {"numref", 11, Number},
    {"codccp", 3},         {"condic", 1},          {"f_vent", 11, Date},   {"conamo", 2, Number},
    {"t_indv", 2, Number}, {"numtit", 11, Number}, {"period", 3},          {"tasvig", 14, Number},
    {"no_mul", 2, Number}, {"rentax", 1},          {"tn_ind", 1},          {"repsec", 1},
};

constexpr Field kAuction[] = {
    {"codusu", 21},         {"codope", 3},          {"numsub", 7, Number}, {"fecsub", 11, Date},   {"codmer", 1},
    {"modneg", 1},          {"codmie", 21},         {"codacb", 4},         {"codcas", 3},          {"tipsel", 1},
    {"monpar", 15, Number}, {"posici", 15, Number}, {"numpar", 7, Number}, {"numpuj", 11, Number},
};

constexpr std::span<const Field> layoutOf(wire::Kind kind) {
    switch (kind) {
        case wire::Kind::Session:
            return kSession;
        case wire::Kind::Order:
            return kOrder;
        case wire::Kind::Signal:
            return kSignal;
        case wire::Kind::Auction:
            return kAuction;
    }
    return {};
}

// The signal table, for one, has 4 fields and 21 + 3 + 3 + 1 = 28 bytes, and the wire's shape must
// say the same.
constexpr bool fitsTheWire(wire::Kind kind) {
    std::size_t bytes = 0;
    for (const Field& field : layoutOf(kind)) {
        bytes += field.width;
    }
    return layoutOf(kind).size() == wire::shapeOf(kind).fields && bytes == wire::shapeOf(kind).bytes;
}

// A table that disagrees with the wire stops the build. Only the count and the sum are compared,
// so two fields in the wrong order would still pass.
static_assert(fitsTheWire(wire::Kind::Session) && fitsTheWire(wire::Kind::Order) && fitsTheWire(wire::Kind::Signal) &&
              fitsTheWire(wire::Kind::Auction));

bool hasForm(const QString& text, Form form) {
    // Takes "12", "-3.50" and ".5", but not "5.", "+1" or "1e3".
    static const QRegularExpression kNumber(R"(\A-?(\d+(\.\d+)?|\.\d+)\z)");
    switch (form) {
        case Number:
            return kNumber.match(text).hasMatch();
        case Date:
            // The calendar counts as well as the pattern: 31/02/2024 is refused.
            return QDate::fromString(text, "dd/MM/yyyy").isValid();
        case Text:
            break;
    }
    // PostgreSQL cannot hold a null character in a text.
    return !text.contains(QChar::Null);
}

/// Only blanks may follow the length. Fields of one character carry none.
bool agreesWithLength(std::string_view bytes, int length) {
    // "AB  " agrees with the lengths 2, 3 and 4, but not with 1, which would leave the B outside.
    return bytes.size() == 1 ||
           (length >= 0 && length <= std::ssize(bytes) && bytes.find_first_not_of(' ', length) == bytes.npos);
}

} // namespace

std::optional<QJsonObject> readFields(const wire::Request& request) {
    QJsonObject fields;
    std::string_view rest = request.record;
    auto length = request.lengths.begin();
    for (const Field& field : layoutOf(request.kind)) {
        const std::string_view bytes = rest.substr(0, field.width);
        // The length and the bytes are both used up before any field is skipped, or the fields
        // after an unwritten one would be read out of step.
        const int written = *length++;
        rest.remove_prefix(field.width);
        if (bytes.find_first_not_of('\0') == bytes.npos) {
            continue;
        }
        const QString text = fromCodePage(bytes).trimmed();
        // A blank number or date needs no form, but its length must still lie within the field.
        if (!agreesWithLength(bytes, written) || (!text.isEmpty() && !hasForm(text, field.form))) {
            return std::nullopt;
        }
        fields[field.name] = text.isEmpty() ? QJsonValue() : text;
    }
    return fields;
}

} // namespace kob::exchange
