/*
 * Turns a database row into an auction and derives from it what a house may enter and where a bid
 * leads. deLaLista reads what a listed auction has, and enProceso adds the state of the one in
 * process. FaseDe maps that state and the user's part in it to a phase. The bid arithmetic works
 * on the hundredths of POSULT, in the direction that PHACIA gives.
 */
#include "auctions/subasta.h"

#include <cmath>

#include "core/importes.h"
#include "platform/base/format.h"

namespace kob::subastas {
namespace {

// Null and negative amounts become 0, which lets the rules take 0 or less as missing.
double positivo(const Value& valor) {
    return std::max(0.0, valor.number().valueOr(0));
}

bool estaCompleta(const db::Row& fila, bool reportos) {
    const auto presente = [&](const char* clave) { return !fila[clave].isNull(); };
    const auto contador = [&](const char* clave) { return fila[clave].number() >= 0; };
    return std::ranges::all_of(std::array{"ttr_fecsub", "ttr_partio", "ttr_codtit", "ttr_cserie", "ttr_partir"},
                               presente) &&
           std::ranges::all_of(std::array{"ttr_numsub", "ttr_numpar", "ttr_numpuj"}, contador) &&
           (reportos || (presente("ttr_codmer") && presente("ttr_modneg")));
}

int centesimas(double posicion) {
    // Adding 0.5 rounds instead of truncating: 12.29 minus 12 falls slightly under 0.29 in binary
    // and would otherwise give 28.
    return static_cast<int>((posicion - std::floor(posicion)) * 100 + 0.5);
}

/// The house whose side the bids are taking away cannot bid against itself.
const QString& casaDesplazada(const Subasta& subasta) {
    // Rising prices displace the buyer and falling ones the seller. For repos the comparison
    // flips, so a rising yield displaces the seller.
    return subasta.haciaArriba() != subasta.reportos ? subasta.CODCCC : subasta.CODCCV;
}

} // namespace

Subasta Subasta::deLaLista(const db::Row& fila, bool reportos) {
    Subasta subasta{.reportos = reportos};
    subasta.NUMSUB = fila["ttr_numsub"].number();
    subasta.FECSUB = fila["ttr_fecsub"].date();
    subasta.VALORX = fila["ttr_valorx"].text();
    subasta.CODTIT = fila["ttr_codtit"].text();
    subasta.CSERIE = fila["ttr_cserie"].text();
    subasta.CODMER = fila["ttr_codmer"].text();
    subasta.MODNEG = fila["ttr_modneg"].text();
    subasta.PROPIE = fila["propie"].text();
    subasta.PLAORD = fila["ttr_plaord"].number();
    subasta.T_INDV = fila["ttr_t_indv"] == 1;
    subasta.VALNOM = positivo(fila["ttr_valnom"]);
    subasta.MONMIN = positivo(fila["ttr_minneg"]);
    subasta.MULNEG = positivo(fila["ttr_mulneg"]);
    subasta.RENPRE = positivo(fila[reportos ? "ttr_rendim" : "ttr_precio"]);
    subasta.CODCCC = fila["ttr_codccc"].text();
    subasta.CODCCV = fila["ttr_codccv"].text();
    if (reportos) {
        subasta.PLALIQ = fila["ttr_plaliq"].number().valueOr(0);
    } else {
        subasta.TN_SUB = fila["ttr_tn_sub"].text();
        subasta.NO_MUL = fila["ttr_no_mul"] == 1;
        subasta.CONAMO = fila["ttr_conamo"] == 1;
    }
    return subasta;
}

std::optional<Subasta> Subasta::enProceso(const db::Row& fila, bool reportos) {
    if (!estaCompleta(fila, reportos)) {
        return std::nullopt;
    }
    Subasta subasta = deLaLista(fila, reportos);
    subasta.NUMPAR = fila["ttr_numpar"].number();
    subasta.NUMPUJ = fila["ttr_numpuj"].number();
    subasta.PARTIR = fila["ttr_partir"].number();
    subasta.ESTADO = static_cast<int>(Nvl(fila["ttr_estado"], 0).integer());
    subasta.MONACU = positivo(fila["ttr_monacu"]);
    subasta.MONNUE = positivo(fila["ttr_monnue"]);
    subasta.MONPA2 = positivo(fila["ttr_monpar"]);
    subasta.POSINI = positivo(fila["ttr_posini"]);
    subasta.POSULT = positivo(fila["ttr_posult"]);
    subasta.PHACIA = fila["ttr_phacia"].number();
    subasta.CODCCM = fila["ttr_codccm"].text();
    subasta.CODMIM = fila["ttr_codmim"].text();
    subasta.CODCCA = fila["ttr_codcca"].text();
    subasta.CODMIA = fila["ttr_codmia"].text();
    subasta.CODCCP = fila["ttr_codccp"].text();
    subasta.CODMIP = fila["ttr_codmip"].text();
    if (!reportos) {
        // Judged as the panel shows them.
        subasta.MONNUE = parseNumber(formatNumber(subasta.MONNUE, "0.00")).value();
        // A stored 12.501 becomes 12.50 here, so a bid of 50 points compares equal to it when the
        // bid is checked.
        subasta.POSULT = parseNumber(formatNumber(subasta.POSULT, "0.00")).value();
    }
    // parteUnLadoTodoONada tests TN_SUB without asking for the market again, so the condition is
    // removed here from any other kind of auction.
    if (!subasta.esNormalDeSecundario()) {
        subasta.TN_SUB.clear();
    }
    return subasta;
}

QString Subasta::monto(const Number& valor) const {
    return formatNumber(valor, esDeAcciones() ? "###,###,##0" : "###,###,##0.00");
}

QString Subasta::posicion(const Number& valor) const {
    return formatNumber(valor, reportos ? "##0.00" : "###,##0.00");
}

Fase FaseDe(const Subasta& subasta, const Usuario& usuario, const std::function<bool()>& existeParticion) {
    const auto si = [](bool condicion, Fase fase) { return condicion ? fase : Fase::Ninguna; };
    const bool esTercera = !subasta.participa(usuario.gCasa);
    const bool marco = subasta.CODCCM == usuario.gCasa;
    switch (subasta.ESTADO) {
        case 1:
            return si(subasta.CODMIM == usuario.gUsuario, Fase::ParticionDeQuienMarco);
        case 2:
            return si(esTercera, Fase::Pujas);
        case 3:
            return si(esTercera && !marco, Fase::Particiones);
        case 4:
            return si(esTercera, Fase::Posiciones);
        case 5:
            // existeParticion is called only for a house that is neither a party nor the marker;
            // the others are settled before it, which spares the count.
            return !esTercera ? Fase::Ninguna : marco || existeParticion() ? Fase::Posiciones : Fase::Particiones;
        case 6: {
            // Without a direction any house may bid. Once PHACIA is 0 or 1 only the displaced
            // house is kept out, so the other party may bid too.
            const bool tieneSentido = subasta.PHACIA == 0 || subasta.PHACIA == 1;
            return si(!tieneSentido || casaDesplazada(subasta) != usuario.gCasa, Fase::Pujas);
        }
        default:
            return Fase::Ninguna;
    }
}

bool EnValoresMinimos(const Contexto& ctx, double monto, double minimo) {
    return monto < minimo || (ctx.mercado.esReportos() && monto < ctx.parametros.gParPR);
}

// With a multiple of 300, a gParPR of 1,000 holds three whole steps and is raised to 1,200; with
// 250 it stays at 1,000. Without a multiple, or when the issue's minimum is at least as high,
// MONMIN stands.
double MinimoEfectivo(const Subasta& subasta, double gParPR) {
    if (subasta.MULNEG <= 0 || EnCentavos(gParPR) <= EnCentavos(subasta.MONMIN)) {
        return subasta.MONMIN;
    }
    return Es_multiplo(gParPR, subasta.MULNEG) ? gParPR
                                               : EnCentavos(subasta.MULNEG * (1 + std::trunc(gParPR / subasta.MULNEG)));
}

double Diferencia(double desde, double hasta) {
    return std::round((hasta - desde) * 100) / 100;
}

double NuevaPosicion(const Subasta& subasta, int puntos) {
    const int ultimos = centesimas(subasta.POSULT);
    // The carry moves to the next whole number when the points lie behind the last hundredths.
    // Upward from 12.80, 90 points mean 12.90 and 30 mean 13.30; downward from 12.30, 80 mean
    // 11.80.
    const int acarreo = subasta.haciaArriba() ? (puntos < ultimos ? 1 : 0) : (puntos > ultimos ? -1 : 0);
    // Downward from 0.30, 80 points would give -0.20; the result stops at 0, which
    // posicionInservible refuses.
    return std::max(0.0, ((std::floor(subasta.POSULT) + acarreo) * 100 + puntos) / 100);
}

// Wraps once past either end: upward, 98 plus 5 gives 3; downward, 2 less 5 gives 97.
// NuevaPosicion then supplies the carry.
int PuntosTrasUnPaso(const Subasta& subasta, int paso) {
    const int ultimos = centesimas(subasta.POSULT);
    if (subasta.haciaArriba()) {
        return ultimos + paso <= 99 ? ultimos + paso : ultimos + paso - 100;
    }
    return ultimos - paso >= 0 ? ultimos - paso : ultimos - paso + 100;
}

} // namespace kob::subastas
