/*
 * Reads, locks and deletes pending offers with SQL put together from shared conditions, each of
 * which brings the values for its own placeholders. A lock is kept in the row itself: ttr_codmib
 * says who holds it and ttr_tipblo for what. It is taken by a single conditional update, whose row
 * count tells whether it was free. The functions at the end turn a row that was read into the
 * structures of the entry window and the order.
 */
#include "previous_offers/tabla.h"

#include "platform/base/format.h"

namespace kob::previas {
namespace {

// Resets the four columns that bloquear() sets. Deleting uses it too, so that a deleted row does
// not stay locked.
constexpr const char* kSinBloqueo = "TTR_BANDE2=0, TTR_BANDER=0, ttr_tipblo=null, ttr_codmib=null";
constexpr const char* kEnOrden = "order by ttr_fecord, ttr_numord";

QString letraDe(Bloqueo bloqueo) {
    // The enumerator's value is the stored letter: Borrado gives "B".
    return QChar(static_cast<char>(bloqueo));
}

db::Sql eliminacion() {
    // The row stays in the table; with state 'B' it drops out of the queries here, which ask for
    // 'P'. This 'B' is a state, not the lock letter in ttr_tipblo.
    return db::Sql("update ttr_ordenes_p set ttr_estado='B', ttr_f_proc=systimestamp,") + kSinBloqueo;
}

} // namespace

// Brings the "where", so it must come straight after the table or the "set" list, before the other
// conditions.
db::Sql Tabla::propias(const std::optional<db::Row>& fila) const {
    db::Sql condicion = "where ttr_estado = 'P'";
    condicion += usuario_.gParcas == "S" ? db::Sql("and ttr_codcas=?", usuario_.gCasa)
                                         : db::Sql("and ttr_codmie=?", usuario_.gCodUsuario);
    if (fila) {
        condicion += {"and ttr_numord=? and ttr_fecord=?", (*fila)["ttr_numord"], (*fila)["ttr_fecord"]};
    }
    return condicion;
}

db::Sql Tabla::retenida(Bloqueo bloqueo) const {
    // Has no leading "and", because it also serves inside a "case when" and after an "or".
    return {"ttr_codmib=? and ttr_tipblo=?", usuario_.gCodUsuario, letraDe(bloqueo)};
}

/// The user's own deletion mark keeps only the others away.
db::Sql Tabla::disponible() const {
    // The brackets matter: "and" binds tighter than "or", and without them a row marked by the
    // user would pass whatever its state or house. A row that the user holds for change or
    // transfer is not available, even to the same user.
    return db::Sql("and (ttr_codmib is null or") + retenida(Bloqueo::Borrado) + ")";
}

db::Recordset Tabla::listar(Bloqueo marca) {
    db::Sql sql =
        "select ttr_numord, ttr_fecord, ttr_plaliq, ttr_valorx, ttr_valnom, ttr_rendim, ttr_plaord, ttr_codacb,"
        " ttr_codccm, ttr_tasvig, ttr_period, ttr_f_vent, ttr_ctapro,"
        " decode(ttr_minneg,0,null,ttr_minneg) ttr_minneg, decode(ttr_mulneg,0,null,ttr_mulneg) ttr_mulneg,"
        " decode(ttr_tipord,'*','Cruzada','V','Venta','Compra') lado, case when";
    // The lock's values stand in the select list and so come before the house's. The list can be
    // wider than propias(): a user who acts only for themselves sees the house's other rows but
    // cannot lock them.
    sql += retenida(marca) + "then 1 else 0 end marca from vtr_orden_p_ar where ttr_estado = 'P'";
    if (usuario_.gModulo != "M") {
        sql += {"and ttr_codcas=?", usuario_.gCasa};
    }
    return conexion_.gOpenRS(sql + kEnOrden);
}

db::Recordset Tabla::retenidas(Bloqueo bloqueo, const std::optional<db::Row>& fila) {
    return conexion_.gOpenRS(db::Sql("select * from vtr_orden_p_ar") + propias(fila) + "and" + retenida(bloqueo) +
                             kEnOrden);
}

int Tabla::bloquear(Bloqueo bloqueo, const std::optional<db::Row>& fila) {
    // Testing and taking are one statement, so two desks cannot both get a row. For Traslado it
    // writes 'T', 0 and -1, for Borrado 'B', -1 and 0, for Modificacion 'M' and two zeros.
    // Changing an offer marked for deletion replaces its 'B' with 'M', and the later release
    // leaves it unmarked.
    const db::Sql sql{"update ttr_ordenes_p set ttr_tipblo=?, ttr_codmib=?, TTR_BANDE2=?, TTR_BANDER=?",
                      letraDe(bloqueo), usuario_.gCodUsuario, bloqueo == Bloqueo::Borrado ? -1 : 0,
                      bloqueo == Bloqueo::Traslado ? -1 : 0};
    return conexion_.ejecutar(sql + propias(fila) + disponible());
}

int Tabla::liberar(const std::optional<db::Row>& fila) {
    // Whatever the kind of lock, only the user's own is released.
    return conexion_.ejecutar(db::Sql("update ttr_ordenes_p set") + kSinBloqueo + propias(fila) +
                              db::Sql("and ttr_codmib=?", usuario_.gCodUsuario));
}

int Tabla::eliminarMarcadas() {
    return conexion_.ejecutar(eliminacion() + propias() + "and" + retenida(Bloqueo::Borrado));
}

int Tabla::eliminarTodas() {
    // Takes unmarked rows and the user's own deletion marks, and passes over those held by others
    // or for another purpose.
    return conexion_.ejecutar(eliminacion() + propias() + disponible());
}

// Needs the full row of retenidas(): listar() leaves out columns read here, such as ttr_tipord and
// ttr_codmie. Mind the similar names: gCodCli comes from ttr_codclc, but gCodClc from ttr_c_dclc.
OfertaEntregada EntregaDe(const db::Row& fila) {
    const auto texto = [&](const char* columna) { return fila[columna].text(); };
    // A null number becomes 0, so an empty column cannot be told from a stored zero afterwards.
    const auto numero = [&](const char* columna) { return fila[columna].number().valueOr(0); };
    return {.gTipOrd = texto("ttr_tipord"),
            .gCodMer = texto("ttr_codmer"),
            .gValorx = texto("ttr_valorx"),
            .gNumOrd = qRound64(numero("ttr_numord")),
            .gFecOrd = formatDate(fila["ttr_fecord"].date()),
            .gFecVen = formatDate(fila["ttr_fecven"].date()),
            .gPlaOrd = qRound(numero("ttr_plaord")),
            .gPlaLiq = qRound(numero("ttr_plaliq")),
            .gValNom = numero("ttr_valnom"),
            .gRendim = numero("ttr_rendim"),
            .gTipTra = texto("ttr_tiptra"),
            .gTIndv = qRound(numero("ttr_t_indv")),
            .gTitRef = texto("ttr_titref"),
            .gFVent = formatDate(fila["ttr_f_vent"].date()),
            .gPeriod = Nvl(fila["ttr_period"], "0").text(),
            .gTasVig = numero("ttr_tasvig"),
            .gCodMie = texto("ttr_codmie"),
            .gCodAcb = texto("ttr_codacb"),
            .gCodCli = texto("ttr_codclc"),
            .gCodSec = texto("ttr_codclb"),
            .gCtaCli = texto("ttr_ctacli"),
            .gCtaCod = qRound64(numero("ttr_ctacod")),
            .gCtaTcu = texto("ttr_ctatcu"),
            .gComCcb = numero("ttr_comccb"),
            .gCodClc = texto("ttr_c_dclc"),
            .gCodSe1 = texto("ttr_c_dclb"),
            .gCtaClc = texto("ttr_c_acli"),
            .gCtaCoc = qRound64(numero("ttr_c_acod")),
            .gCtaTcc = texto("ttr_c_atcu"),
            .gComCcc = numero("ttr_c_mccb")};
}

repo::Oferta OfertaDe(const db::Row& fila) {
    // EntregaDe() does not carry these columns, so they are taken from the row directly.
    const DatosDeEmision emision{.CODTIT = fila["ttr_codtit"].text(),
                                 .CSERIE = fila["ttr_cserie"].text(),
                                 .TIPTIT = fila["ttr_codsec"].text(),
                                 .CODEMI = fila["ttr_codemi"].number().valueOr(0),
                                 .CODTVA = fila["ttr_rentax"].text()};
    repo::Oferta oferta{.emision = {emision}};
    repo::TomarOfertaPrevia(oferta, EntregaDe(fila));
    return oferta;
}

} // namespace kob::previas
