/*
 * Sorts a line of the market-state board by its market and modality codes, and tells which half of
 * it a column belongs to.
 */
#include "boards/linea.h"

#include "rules/mercados.h"

namespace kob::estado {

const Mitad* MitadDe(const QString& columna) {
    for (const Mitad* m : {&kCompra, &kVenta}) {
        // The own-account column is not in this list, so "ttr_ctaprc" yields null just as a
        // divider does, while "ttr_precom" yields kCompra.
        const QStringList columnas{m->ofertas,        m->agente,      m->nominal, m->monto,      m->precio,
                                   m->tipoDeOperador, m->rendimiento, m->plazo,   m->liquidacion};
        if (columnas.contains(columna)) {
            return m;
        }
    }
    return nullptr;
}

bool Presentes(const db::Row& linea, std::initializer_list<const char*> columnas) {
    // One null column is enough for false; an empty list gives true.
    return std::ranges::none_of(columnas, [&](const char* columna) { return linea[columna].isNull(); });
}

bool EsPrimaria(const db::Row& linea) {
    return kob::EsDePrimario(linea["ttr_codmer"].text());
}

bool EsSecundaria(const db::Row& linea) {
    return kob::EsDeSecundario(linea["ttr_codmer"].text());
}

bool EsDeAcciones(const db::Row& linea) {
    return kob::EsDeAcciones(linea["ttr_codmer"].text());
}

bool EsRemate(const db::Row& linea) {
    // Either case of the letter counts, so "r" is a remate as well.
    return linea["ttr_modneg"].text().toUpper() == "R";
}

bool EsTituloIndividual(const db::Row& linea) {
    return linea["ttr_codmer"] == "s" && linea["ttr_t_indv"] == 1;
}

} // namespace kob::estado
