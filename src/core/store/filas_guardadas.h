#pragma once

#include "core/store/filas_de_log.h"
#include "platform/db/cipher_file.h"

/// What the store's files share about a row that `log.kob` keeps: where it stands on its way to the central log, and
/// how it is written there. Only the store includes it; the rest of the program goes through `log_local.h`.
namespace kob {

struct Contexto;

namespace guardadas {

// What became of a kept row, in its ttr_logenv. Files written before the forwarding noted its steps hold only the first
// and the last.
inline constexpr int kEnEspera = 0;
inline constexpr int kEnEnvio = 1; // Handed to the central log, which may or may not have stored it.
inline constexpr int kPropia =
    2; // A send's row, handed over as the desk's own; the central log may or may not have it.
// An event's or an error's row whose own insert failed: the central log may have stored it as the desk's own, at the
// same time, while its reply was lost. It goes as a forwarded row, only while the central log has neither kind.
inline constexpr int kIntentada = 3;
inline constexpr int kEnviada = -1;

/// How a kept row reaches the central log, by its ttr_logenv.
enum class Via {
    Reenviada, ///< Forwarded, with the time it was forwarded.
    Propia,    ///< As the desk's own row.
    Intentada, ///< Forwarded, after its own insert that may have been stored.
};
Via viaDe(const db::Row& fila);

/// The kept row's columns as the central log holds them, in the order of `kColumnasDeLog`: the empty text is null
/// there, its numbers are numbers, a time has its milliseconds, and a row of the loopback address has the desk's.
std::vector<Value> formaCentral(const Contexto& ctx, const db::Row& local);
/// The places, from 1, of the columns of `kColumnasDeLog` among those of a kept row, which every row of its recordset
/// shares: a row read by them gives its columns without looking their names up.
std::vector<int> posicionesDeLog(const db::Row& local);
/// The same central form, of a row whose columns are at those places.
std::vector<Value> formaCentral(const Contexto& ctx, const db::Row& local, const std::vector<int>& posiciones);
/// Those values for a statement of the central log, each as its column takes it.
std::vector<db::Sql> valoresCentrales(const std::vector<Value>& centrales);
/// Whether two rows, their values in the central form in the order of `kColumnasDeLog`, are alike, whichever log they
/// were read from: each column null in both, or of one value in both.
bool igualesEnElCentral(const std::vector<Value>& una, const std::vector<Value>& otra);
/// The kept rows that `cuales` picks, a condition on `fila`, in their order, each with `debidas`: how many rows like it
/// the central log should have, counting those kept before it, as a row just like one forwarded earlier is another
/// event all the same. Only the rows that may stand there as copies of the kind that it counts are counted: a send's
/// row, which reaches the central log as the desk's own, is no copy of a forwarded row, nor the other way round.
db::Recordset conSusCopias(db::CipherFile& local, const db::Sql& cuales);
/// The values of a row in the central form for an insert, between commas, each as its column takes it.
db::Sql listaCentral(const std::vector<Value>& centrales);
/// The values, one after the other, between commas.
db::Sql separadas(const std::vector<db::Sql>& partes);
/// The central row: forwarded, with the time it was forwarded, or the desk's own. With `copias`, stored only while the
/// central log has fewer rows like it.
db::Sql filaCentral(const Contexto& ctx, const db::Row& local, Via via, std::optional<int> copias = std::nullopt);
/// Sets the kept row's ttr_logenv.
void marcar(db::CipherFile& local, const Value& id, int estado);

} // namespace guardadas
} // namespace kob
