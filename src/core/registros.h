/*
 * Defines the layouts of the fixed-width records and one template that fills and reads them. Each
 * layout struct pairs an enum of fields with a table of names and widths, and Registro inherits
 * both it and link::FixedRecord. A field's enum value is its position in the table, so the two
 * lists must keep the same order and length. The setters turn text, numbers and dates into the
 * field's characters, and operator[] reads them back.
 */
#pragma once

#include "platform/base/format.h"
#include "platform/link/fixed_record.h"

/// The four records that go to the dealing server.
namespace kob {

// The seven widths add up to 64 characters.
struct CamposDeSesion {
    enum Campo { CODUSU, NUMIPE, CODUS2, CODCAS, MODULO, ACCESO, TIPMER };
    static constexpr link::FieldLayout kCampos[] = {{"CODUSU", 21}, {"NUMIPE", 16}, {"CODUS2", 21}, {"CODCAS", 3},
                                                    {"MODULO", 1},  {"ACCESO", 1},  {"TIPMER", 1}};
};

// There are 48 fields, whose widths add up to 300. Changing a width moves all the fields after it,
// so the server must expect the same layout.
struct CamposDeOrden {
    // clang-format off
    enum Campo {
        // Twelve names a row here against six in the table below, so each row of the enum covers
        // two of the table's: PLALIQ, the first of the second row, has index 12 and opens the
        // table's third row.
        CODUSU, CODOPE, NUMORD, FECORD, TIPORD, CODMER, MODNEG, CODTIT, CSERIE, CODEMI, TIPTIT, PLAORD,
        PLALIQ, VALNOM, PRECIO, FECVEN, CODMIE, CODACB, CODCCM, CODSEC, CTACLI, CTACOD, CTATCU, COMCCB,
        CODCLI, CODSE1, CTACLC, CTACOC, CTATCC, COMCCC, CODCLC, RESERV, OP_ESP, OP_INT, TN_ORD, NUMREF,
        CODCCP, CONDIC, F_VENT, CONAMO, T_INDV, NUMTIT, PERIOD, TASVIG, NO_MUL, RENTAX, TN_IND, REPSEC,
    };
    // clang-format on
    static constexpr link::FieldLayout kCampos[] = {
        {"CODUSU", 21}, {"CODOPE", 3},  {"NUMORD", 7},  {"FECORD", 11}, {"TIPORD", 1},  {"CODMER", 1},
        {"MODNEG", 1},  {"CODTIT", 16}, {"CSERIE", 13}, {"CODEMI", 4},  {"TIPTIT", 3},  {"PLAORD", 4},
        {"PLALIQ", 4},  {"VALNOM", 15}, {"PRECIO", 15}, {"FECVEN", 11}, {"CODMIE", 21}, {"CODACB", 4},
        {"CODCCM", 3},  {"CODSEC", 3},  {"CTACLI", 5},  {"CTACOD", 6},  {"CTATCU", 3},  {"COMCCB", 12},
        {"CODCLI", 7},  {"CODSE1", 3},  {"CTACLC", 5},  {"CTACOC", 6},  {"CTATCC", 3},  {"COMCCC", 12},
        {"CODCLC", 7},  {"RESERV", 2},  {"OP_ESP", 2},  {"OP_INT", 2},  {"TN_ORD", 1},  {"NUMREF", 11},
        {"CODCCP", 3},  {"CONDIC", 1},  {"F_VENT", 11}, {"CONAMO", 2},  {"T_INDV", 2},  {"NUMTIT", 11},
        {"PERIOD", 3},  {"TASVIG", 14}, {"NO_MUL", 2},  {"RENTAX", 1},  {"TN_IND", 1},  {"REPSEC", 1, true}};
};

// The four widths add up to 28 characters.
struct CamposDeSenal {
    enum Campo { CODUSU, CODOPE, CODCAS, RESERV };
    static constexpr link::FieldLayout kCampos[] = {{"CODUSU", 21}, {"CODOPE", 3}, {"CODCAS", 3}, {"RESERV", 1}};
};

// The fourteen widths add up to 121 characters. FECSUB has 11, one more than a "dd/mm/yyyy" date
// takes.
struct CamposDeSubasta {
    // clang-format off
    enum Campo {
        CODUSU, CODOPE, NUMSUB, FECSUB, CODMER, MODNEG, CODMIE, CODACB, CODCAS, TIPSEL, MONPAR, POSICI,
        NUMPAR, NUMPUJ,
    };
    // clang-format on
    static constexpr link::FieldLayout kCampos[] = {
        {"CODUSU", 21}, {"CODOPE", 3}, {"NUMSUB", 7}, {"FECSUB", 11}, {"CODMER", 1},  {"MODNEG", 1}, {"CODMIE", 21},
        {"CODACB", 4},  {"CODCAS", 3}, {"TIPSEL", 1}, {"MONPAR", 15}, {"POSICI", 15}, {"NUMPAR", 7}, {"NUMPUJ", 11}};
};

/// Starts as zero bytes. A value that does not fit its field is an error, and then nothing is sent.
template <class Campos>
class Registro : public Campos, public link::FixedRecord {
public:
    using Campo = typename Campos::Campo;

    // Hands over the static table of the layout, which outlives every record.
    Registro() : FixedRecord(Campos::kCampos) {}

    // Each layout has its own Campo type, so a field of one record does not compile with another,
    // even where the names coincide, as CODUSU does.
    void texto(Campo campo, const QString& valor) { writeText(campo, valor); }
    /// As ".25", after `prefijo`. Null is an error.
    void numero(Campo campo, const Number& valor, const QString& prefijo = {}) {
        // The prefix shares the field's width with the number, so a long one leaves less room for
        // digits.
        writeNumber(campo, valor.value(), prefijo);
    }
    /// As "dd/mm/yyyy". Null leaves blanks.
    void fecha(Campo campo, const Date& valor) { writeText(campo, formatDate(valor)); }

    /// What was written, without its padding.
    QString operator[](Campo campo) const { return readText(campo); }
};

using RegistroSesion = Registro<CamposDeSesion>;
using RegistroOrden = Registro<CamposDeOrden>;
using RegistroSenal = Registro<CamposDeSenal>;
using RegistroSubasta = Registro<CamposDeSubasta>;

} // namespace kob
