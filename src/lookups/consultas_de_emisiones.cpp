/*
 * Builds the statements that list the active, unblocked issues a user may name in an offer. One
 * base query is extended with the conditions of the market and the user's rights, then with the
 * text searched. The current day travels through as a piece of SQL, so the same conditions work
 * with a bound date or with the database's own clock.
 */
#include "lookups/consultas_de_emisiones.h"

namespace kob::lookups {
namespace {

db::Sql segunDerechosExtranjeros(const QString& primero, const QString& segundo) {
    // One "N" in either right is enough to drop issues with ttr_coloca 'I'; otherwise the clause
    // is empty and filters nothing.
    return primero == "N" || segundo == "N" ? "and a.ttr_coloca <> 'I'" : "";
}

db::Sql admitidas(const Contexto& ctx, const db::Sql& hoy) {
    const Usuario& usuario = ctx.usuario;
    const Seleccion& oferta = ctx.seleccion;
    const db::Sql delUsuario = segunDerechosExtranjeros(usuario.gTitex1, usuario.gTitex2);
    if (ctx.mercado.esReportos()) {
        // This adds the 'V' issues of three categories to those that are not 'V'. The parentheses
        // around both keep the or from undoing the conditions before it.
        const char* acciones =
            usuario.gRepAcc == "S" ? "or a.ttr_tipren = 'V' and a.ttr_codcat in ('012', '013', '014')" : "";
        return delUsuario + "and (a.ttr_tipren <> 'V'" + acciones + ")";
    }
    // In the other markets an issue whose ttr_f_emis is today is left out until tomorrow, while
    // one without that date is admitted.
    if (oferta.gLstCodMer != "p" && oferta.gLstCodMer != "1") {
        return delUsuario + "and (a.ttr_f_emis is null or a.ttr_f_emis <" + hoy + ")";
    }
    const auto colocadasPor = [&](const QString& casa) {
        return db::Sql("and a.ttr_modneg = ? and a.ttr_colcas = ?", oferta.gLstModNeg.toUpper(), casa);
    };
    if (usuario.gModulo != "M") {
        return delUsuario + colocadasPor(usuario.gCasa) + "and a.ttr_f_colo =" + hoy;
    }
    // The exchange offers, for a member, what is left of an earlier placement.
    return segunDerechosExtranjeros(oferta.gLstCatiex, oferta.gLstCotiex) + colocadasPor(oferta.gLstCodCcm) +
           "and a.ttr_modneg in ('N', 'R') and a.ttr_f_colo <" + hoy;
}

db::Sql emisiones(const Contexto& ctx, const db::Sql& hoy, const db::Sql& buscadas) {
    // The left join keeps an issue that has no row in the limits view; its multiple and minimum
    // are then null, like those stored as 0.
    const QString base =
        "select a.ttr_codtit||a.ttr_cserie emision, a.ttr_f_vent,"
        " decode(c.%1, 0, null, c.%1) ttr_mulkob, decode(c.%2, 0, null, c.%2) ttr_minkob"
        " from vtr_tit_esp a left join %3 c on a.ttr_codtit = c.ttr_codtit and a.ttr_cserie = c.ttr_cserie"
        " where a.ttr_estado = 'A' and a.ttr_codtit||a.ttr_cserie not in (select ttr_valorx from ttr_emision_blq)";
    const db::Sql activas = ctx.mercado.esReportos() ? base.arg("ttr_mulneg", "ttr_minneg", "vtr_consolinfo")
                                                     : base.arg("ttr_mulkob", "ttr_minkob", "vtr_consolinf2");
    return activas + admitidas(ctx, hoy) + buscadas + "order by a.ttr_codtit, a.ttr_cserie";
}

db::Sql conCodigo(const QString& patron) {
    return {"and a.ttr_codtit||a.ttr_cserie like ?", patron};
}

} // namespace

db::Sql SelectEmisiones(const Contexto& ctx, const QString& patron) {
    return emisiones(ctx, {"?", ctx.mercado.gFechaServidor}, conCodigo(patron));
}

db::Sql SelectBusquedaEmisiones(const Contexto& ctx, CampoDeBusqueda campo, const QString& texto) {
    const QString patron = '%' + texto + '%';
    // The text "12" finds issuers whose name contains 12, but among the codes just 12 itself.
    const db::Sql delEmisor("and a.ttr_codemi in (select tmv_codemi from tmv_emisores"
                            " where tmv_nomemi like ? or to_char(tmv_codemi) = ?)",
                            patron, texto);
    const char* renta = campo == CampoDeBusqueda::RentaFija ? "and a.ttr_tipren <> 'V'" : "and a.ttr_tipren = 'V'";
    return emisiones(ctx, "trunc(sysdate)", campo == CampoDeBusqueda::Emisor ? delEmisor : conCodigo(patron) + renta);
}

} // namespace kob::lookups
