/*
 * Sorts economic sectors into groups and derives from them the account type and holder that a
 * client may use. All of it is pure comparison of codes, with no database access.
 */
#include "rules/parte.h"

namespace kob {

bool EsSectorAFP(const QString& sector) {
    return sector == "04";
}

bool EsSectorDeFondos(const QString& sector) {
    return sector == "07" || sector == "40" || sector == "41";
}

bool EsSectorLibre(const QString& sector) {
    return sector == "04" || sector == "05" || sector == "06";
}

bool EsSectorEspecial(const QString& sector) {
    return EsSectorLibre(sector) || EsSectorDeFondos(sector) || sector == "42";
}

// Sector "35" gives "03", as does any other code that begins with "3". An empty result means that
// this rule sets no type.
QString TipoDeCuentaDelSector(const QString& sector) {
    if (sector == "01" || sector == "02") {
        return sector;
    }
    return sector.startsWith('3') ? "03" : "";
}

QString TipoDeCuentaDelFondo(const QString& sector, bool titularEsLaCasa) {
    if (!EsSectorDeFondos(sector)) {
        return {};
    }
    if (titularEsLaCasa) {
        return "03";
    }
    // Reached only by funds not held by the house: "07" uses "01", while "40" and "41" use "02".
    return sector == "07" ? "01" : "02";
}

bool EsTitularDeFondos(const QString& titular, const QString& casa) {
    return titular == casa || titular == "1304" || titular == "1305" || titular == "1306";
}

bool EsPropiaContraCartera(const QString& sector, const QString& sectorContrario) {
    return (sector == "01" && sectorContrario == "02") || (sector == "02" && sectorContrario == "01");
}

// The limit itself is allowed: on basis 1, 360 days pass and 361 do not. Any other basis has no
// limit here.
bool ExcedePlazoDeCartera(const Number& DV, const Number& TIPANO) {
    return (TIPANO == 1 && DV > 360) || (TIPANO == 2 && DV > 365);
}

} // namespace kob
