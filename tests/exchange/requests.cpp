/*
 * Builds the fixed width records that a desk sends, from values given by field name. The helpers
 * by(), offer() and naming() give groups of fields, operator+ layers them, and one of the record
 * functions hands the result to fill() with the layout of its kind. Field order and widths in a
 * layout are the format itself, and callers also rely on them by position.
 */
#include "requests.h"

#include <sstream>
#include <stdexcept>

namespace kob::exchange::test {
namespace {

/// The layout is "NAME WIDTH NAME WIDTH...".
wire::Request fill(wire::Kind kind, const char* layout, Fields fields) {
    wire::Request request{.kind = kind};
    std::istringstream words(layout);
    std::string name;
    for (std::size_t width = 0; words >> name >> width;) {
        // Taking the field out of the map leaves behind just the names that the layout does not
        // have, which the check after the loop turns into an exception. A misspelt name thus
        // cannot pass as an absent field.
        const auto field = fields.extract(name);
        std::string text = field ? field.mapped() : "";
        // Measured before padding, so " 99.5" gives 5 in a field of 15. Fields of width 1 carry 0.
        // A text that is too long is cut below but keeps its full length here.
        request.lengths.push_back(width > 1 ? static_cast<int>(text.size()) : 0);
        // A field given as "" becomes blanks, while one left out becomes zero bytes.
        text.resize(width, field ? ' ' : '\0');
        request.record += text;
    }
    if (!fields.empty()) {
        throw std::invalid_argument("no field " + fields.begin()->first);
    }
    return request;
}

} // namespace

// insert() skips keys that are already there, so the right side keeps its values: {PLALIQ 1} +
// {PLALIQ 0} gives 0.
Fields operator+(const Fields& fields, Fields changes) {
    changes.insert(fields.begin(), fields.end());
    return changes;
}

// RunningExchange::send() cuts the user and the address out by position, so CODUSU 21 and NUMIPE
// 16 must stay first.
wire::Request sessionRecord(int operation, const Fields& fields) {
    wire::Request request =
        fill(wire::Kind::Session, "CODUSU 21 NUMIPE 16 CODUS2 21 CODCAS 3 MODULO 1 ACCESO 1 TIPMER 1", fields);
    request.operation = operation;
    return request;
}

wire::Request orderRecord(const Fields& fields) {
    return fill(wire::Kind::Order, R"(
        CODUSU 21 CODOPE 3 NUMORD 7 FECORD 11 TIPORD 1 CODMER 1 MODNEG 1 CODTIT 16 CSERIE 13 CODEMI 4 TIPTIT 3 PLAORD 4
        PLALIQ 4 VALNOM 15 PRECIO 15 FECVEN 11 CODMIE 21 CODACB 4 CODCCM 3 CODSEC 3 CTACLI 5 CTACOD 6 CTATCU 3
        COMCCB 12 CODCLI 7 CODSE1 3 CTACLC 5 CTACOC 6 CTATCC 3 COMCCC 12 CODCLC 7 RESERV 2 OP_ESP 2 OP_INT 2 TN_ORD 1
        NUMREF 11 CODCCP 3 CONDIC 1 F_VENT 11 CONAMO 2 T_INDV 2 NUMTIT 11 PERIOD 3 TASVIG 14 NO_MUL 2 RENTAX 1
        TN_IND 1 REPSEC 1)",
                fields);
}

wire::Request signalRecord(const Fields& fields) {
    return fill(wire::Kind::Signal, "CODUSU 21 CODOPE 3 CODCAS 3 RESERV 1", fields);
}

wire::Request auctionRecord(const Fields& fields) {
    return fill(wire::Kind::Auction, R"(
        CODUSU 21 CODOPE 3 NUMSUB 7 FECSUB 11 CODMER 1 MODNEG 1 CODMIE 21 CODACB 4 CODCAS 3 TIPSEL 1 MONPAR 15
        POSICI 15 NUMPAR 7 NUMPUJ 11)",
                fields);
}

Fields by(const std::string& user) {
    // OPER12B gives house 12 and agent 122, OPER14 gives 14 and 141. A user name other than ADMIN
    // needs a 1 or a 2 in it, or substr() throws.
    const std::string house = user == "ADMIN" ? "99" : user.substr(user.find_first_of("12"), 2);
    const std::string agent = house + (user.ends_with('B') ? '2' : '1');
    return {{"CODUSU", user}, {"CODMIE", user}, {"CODACB", agent}, {"CODCCM", house}};
}

Fields offer(const std::string& user, const std::string& side, const std::string& price, const std::string& amount) {
    // The client follows from the house, so OPER14 deals for 140001 unless a test replaces CODCLI.
    const std::string house = by(user).at("CODCCM");
    return by(user) + Fields{{"CODOPE", "2"},
                             {"TIPORD", side},
                             {"CODMER", "s"},
                             {"MODNEG", "N"},
                             {"CODTIT", "BONO"},
                             {"CSERIE", "---"},
                             {"PLAORD", "2"},
                             {"PRECIO", price},
                             {"VALNOM", amount},
                             {"FECVEN", "05/03/2025"},
                             {"CODSEC", "30"},
                             {"CTACLI", house},
                             {"CODCLI", house + "0001"},
                             {"CTACOD", "1001"},
                             {"CTATCU", "03"},
                             {"COMCCB", ".25"},
                             {"TN_ORD", ""}};
}

Fields naming(int order) {
    // The date has to be the scratch exchange's own day, since an order is named by number and
    // date together.
    return {{"NUMORD", std::to_string(order)}, {"FECORD", "05/03/2025"}};
}

} // namespace kob::exchange::test
