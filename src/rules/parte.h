#pragma once

#include <QString>

#include "platform/base/nullable.h"

/// The client on one side of an offer, and what its economic sector demands of its account.
namespace kob {

/// What a client block holds. Any of it may be empty.
struct Parte {
    /// Whether the account has a number or a type. The holder alone, which windows preset, is no account.
    bool tieneCuenta() const { return !tipo.isEmpty() || correlativo != 0; }

    QString cliente; ///< The house's own code for it.
    QString sector;
    QString titular; ///< The depository account: its holder, number and type.
    Number correlativo;
    QString tipo;
    Number comision;
};

bool EsSectorAFP(const QString& sector);
/// The investment funds: "07", "40" and "41".
bool EsSectorDeFondos(const QString& sector);
/// "04", "05" and "06", whose accounts may be of any holder and any type.
bool EsSectorLibre(const QString& sector);
/// The free sectors, the funds and "42": those whose account need not be held by the house.
bool EsSectorEspecial(const QString& sector);

/// The type of account that "01", "02" and the sectors beginning with "3" must use. Empty for any other sector.
QString TipoDeCuentaDelSector(const QString& sector);
/// The type of account that a fund must use, which depends on who holds it. Empty for any other sector.
QString TipoDeCuentaDelFondo(const QString& sector, bool titularEsLaCasa);
/// The house itself, or one of the funds' custodians.
bool EsTitularDeFondos(const QString& titular, const QString& casa);

/// Own account ("01") against portfolio administration ("02"), in either order.
bool EsPropiaContraCartera(const QString& sector, const QString& sectorContrario);
/// Whether a title with `DV` days to maturity, on the year basis `TIPANO`, is too long for a portfolio account.
bool ExcedePlazoDeCartera(const Number& DV, const Number& TIPANO);

} // namespace kob
