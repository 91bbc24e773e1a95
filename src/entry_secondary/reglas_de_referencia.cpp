/*
 * Checks what an order refers to through NUMTIT: an individual title or a repo operation.
 * RevisarTitulo first runs its table, which may refresh the title from the database, and then
 * examines the title's characteristics. RechazoDePosicion judges a repo position already read as a
 * row, and returns the first reason for which it cannot be sold, or nothing. The remaining
 * functions give the notices and warnings a common wording.
 */
#include "entry_secondary/consultas.h"
#include "entry_secondary/reglas.h"
#include "platform/base/format.h"

namespace kob::secundario {
namespace {

// A purchase carries a title only once a maturity has been entered for it; a sale of an individual
// title always does, unless it is a repo.
bool llevaTitulo(const Revision& r) {
    return r.esDeTituloIndividual() && !r.esDeReporto() && (!r.esCompra() || !r.titulo.F_VENT.isNull());
}

/// Reads the title again, so that the order carries what is registered now.
bool noSeEncuentra(Revision& r) {
    // A purchase may name a title that is not registered: it is not refused, and the title it
    // already carries stays untouched.
    const std::optional<db::Row> fila = SelectTituloDe(r.conexion, r);
    if (fila) {
        r.titulo = TituloDeFila(*fila, r.emision.TIPTAS);
    }
    return !fila && !r.esCompra();
}

// The rate type is required first because TituloDeFila needs it in the last rule. A new repo must
// have NUMTIT equal to gNumOpeReporto, apart from surrounding blanks, so a number merely typed in
// is refused while gNumOpeReporto is empty.
const ReglaDeOferta kAlAceptar[] = {
    {[](Revision& r) { return r.esDeTituloIndividual() && r.emision.TIPTAS.isEmpty(); },
     "Falta información de la emisión sobre el tipo de tasa ... Verifique",
     {"VALORX"}},
    {[](Revision& r) { return r.esNueva() && r.esDeReporto() && r.gNumOpeReporto.trimmed() != r.NUMTIT.trimmed(); },
     kTituloSinAsignar,
     {"NUMTIT"}},
    {[](Revision& r) { return llevaTitulo(r) && !r.esCompra() && !r.NUMTIT.isEmpty() && r.tituloSinAsignar; },
     kTituloSinAsignar,
     {"NUMTIT"}},
    {[](Revision& r) { return llevaTitulo(r) && !r.NUMTIT.isEmpty() && noSeEncuentra(r); },
     kTituloNoEncontrado,
     {"NUMTIT"}},
};

QString nombreDelMercado(const QString& codigo) {
    static const QHash<QString, QString> kNombres = {{"p", "Primario"},
                                                     {"s", "Secundario"},
                                                     {"i", "Internacional"},
                                                     {"1", "Primario Accionario"},
                                                     {"2", "Secundario Accionario"}};
    // An unknown code gives an empty name, and the message then ends after the word mercado.
    return kNombres.value(codigo);
}

ui::Message aviso(const QString& texto) {
    return {texto + ", favor de verificar"};
}

ui::Message alerta(const QString& texto) {
    return {aviso(texto).text, "¡¡ ATENCION !!", ui::Icon::Warning};
}

} // namespace

Veredicto RevisarTitulo(Revision& revision) {
    const Veredicto veredicto = PrimerRechazo(kAlAceptar, revision);
    if (veredicto || !llevaTitulo(revision)) {
        return veredicto;
    }
    // Reached with an empty NUMTIT too, since a title may be described by its characteristics
    // alone.
    return RevisarCaracteristicas(revision.conexion, revision.titulo, revision.emision.TIPTAS, revision.hoy);
}

ui::Message PosicionNoEncontrada(const QString& numero) {
    return alerta("Operación de reportos " + numero + " no se ha encontrado");
}

std::optional<ui::Message> RechazoDePosicion(const Contexto& ctx, const db::Row& posicion, const QString& numero) {
    const QString& casa = ctx.usuario.gCasa;
    const QDate hoy = ctx.mercado.gFechaServidor;
    const Date recompra = posicion["tmv_fecrec"].date();
    const QString mercado = posicion["tmv_codmer"].text();
    const QString operacion = "La operación de reportos " + numero;
    // Every message is built before any condition is looked at, so each must be constructible from
    // any row. The order sets the priority: a position that belongs to another house and has also
    // expired is reported as belonging to another house.
    const std::pair<bool, ui::Message> reglas[] = {
        {posicion["tmv_codccc"].text() != casa,
         aviso("La Casa corredora " + casa.trimmed() + " no tiene la posición de compra de la operación de reportos " +
               numero + ' ')},
        {!posicion["ttr_titref"].isNull(), aviso(operacion + " ya ha sido ingresada este día")},
        {posicion["tmv_fecope"].date() == hoy,
         alerta(operacion + " es de este día, no puede vender su posiciópn de compra")},
        {recompra < hoy, alerta(operacion + " venció el " + formatDate(recompra))},
        {recompra == hoy, alerta(operacion + " vence hoy")},
        {mercado != "r",
         alerta("La operación " + numero + " no es de reportos, es de mercado " + nombreDelMercado(mercado))},
    };
    for (const auto& [falla, mensaje] : reglas) {
        if (falla) {
            return mensaje;
        }
    }
    return std::nullopt;
}

} // namespace kob::secundario
