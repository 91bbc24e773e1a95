#pragma once

#include <QString>

/// Which session of the exchange a record is dealt in.
namespace kob {

/// The kinds of record that share a doubt. Every window that sends orders sends them to the same market, so one
/// order without confirmation puts the next order of any of them in doubt; the auctions' records have theirs.
enum class ClaseDeEnvio { Orden, Subasta };

/// The session that a record of that kind and market code is dealt in, by the letter that the exchange gives it: "P"
/// for the primary market's codes ("p", and "1" for shares), "S" for the secondary's ("s" and "2"), and "R" for the
/// repos' ("r" for the first session, "R" for the second), which is where a previous offer goes when it is
/// transferred. Nothing for an auction's record, which its auction holds, nor for a code of no market. The exchange
/// keeps the same rule for the orders that it takes.
QString SesionDelRegistro(ClaseDeEnvio clase, const QString& mercado);

} // namespace kob
