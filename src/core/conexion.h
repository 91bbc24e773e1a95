#pragma once

#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>

#include "platform/db/connection.h"

namespace kob {

struct Contexto;

inline const QString kUsuarioBD = "nunckchbuj";

/// A connection to the exchange's database, opened with the database account at its first use.
/// A lost connection ends the program. Any other failure throws, so that it is never taken for "no row".
class Conexion {
public:
    explicit Conexion(Contexto& ctx) : ctx_(ctx) {}

    /// Opens it anew. A failure also sets `gError`.
    void abrir(const QString& origen = "Abrir_Conexion");
    void cerrar() { abierta_.reset(); }

    db::Recordset gOpenRS(const db::Sql& sql);
    /// The first row, or nothing.
    std::optional<db::Row> fila(const db::Sql& sql);
    /// Returns the number of rows changed.
    int ejecutar(const db::Sql& sql);
    /// Inserts many rows in few statements; see `db::Connection::insertRows`.
    int insertar(const QString& en, const std::vector<db::Sql>& filas);
    /// Commits `trabajo`, or rolls it back when it throws.
    void transaccion(const std::function<void()>& trabajo);

private:
    friend void Abrir_Conexion_ini(Contexto& ctx);

    template <class Trabajo>
    auto usar(const char* origen, const Trabajo& trabajo);

    Contexto& ctx_;
    std::optional<db::Connection> abierta_;
};

/// Open `gConexion`, with the database account and with the bootstrap account. A failure is reported and sets `gError`.
void Abrir_Conexion(Contexto& ctx);
void Abrir_Conexion_ini(Contexto& ctx);

/// The database account's password, read on `gConexion`. Empty when the store has no row or cannot be read.
QString ClaveAdmin(Contexto& ctx);

/// The text of an error as its box and its log rows give it: its description, or, when it has none, what failed and
/// the error's number, so that no error is told or logged without words.
QString TextoDeError(int numero, const QString& descripcion, const QString& origen);
inline QString TextoDeError(const Error& error) {
    return TextoDeError(error.number, error.description, error.origin);
}

/// The box with the system's own words for an error. Under a command that sends, and after it for as long as what its
/// records got holds, it says that first (`LoQueObtuvoElRegistro`), as the box of a lost database does.
void MostrarErrorDeSistema(Contexto& ctx, const Error& error);

/// What a lost connection does to a caller that tells the dealer what became of a record.
enum class AnteConexionPerdida {
    Terminar, ///< It ends the program at once.
    Devolver, ///< It is given back like any other failure: the caller's box must come first.
};

/// A connection for one log row. Nothing when it cannot be opened, which has then been shown and kept locally; before
/// that, `guardar` may keep the row that was to be written, since a lost connection ends the program.
std::optional<db::Connection> ConexionLOG(Contexto& ctx, const std::function<void()>& guardar = {});
/// The same for a row whose caller tells and logs what became of it: a failure throws, and is neither shown nor kept.
db::Connection ConexionLOGSinAviso(Contexto& ctx, AnteConexionPerdida ante = AnteConexionPerdida::Terminar);

/// The expression that unscrambles the columns `seg_clv001` to `seg_clv020`, given the row's date column.
db::Sql ClaveEnClaro(const Contexto& ctx, const QString& columnaFecha);

/// "seg_clv001" to "seg_clv020".
QStringList ColumnasDeClave();

/// What the box that ends the program on a lost database says first, as the command that sends tells it (see
/// `ComandoDeEnvio`): until its first record leaves, that nothing was sent; from then on, what the server made of each
/// record that left, and, of the one about to leave, that it was not sent.
struct LoQueObtuvoElRegistro {
    QString sinEnviar;
    QStringList respuestas;
    bool soloAceptados = true; ///< Every reply in `respuestas` accepted its record.
    int comandos = 0;          ///< How deep the commands that send are nested.
    /// After the command: ends what the replies say at the dealer's next key or click.
    std::unique_ptr<QObject> hastaLaProximaTecla;

    QString texto() const;
    /// Over accepted records alone the box is a warning, as that of a failed close is: the records stand.
    bool sobreUnAceptado() const { return !respuestas.isEmpty() && soloAceptados; }
};

/// Keeps the error in the local log, says that the database is gone, and ends the program. The box says first
/// `loQueObtuvoElRegistro`: what became of the records of the command in course, or of the one that has just ended.
[[noreturn]] void TerminarSinConexion(Contexto& ctx, const Error& error, const QString& origen);
/// The same for a caller that has kept its error already, at the time that its row was to have; `sinConexion` is what
/// its box says of the database.
[[noreturn]] void CerrarSinConexion(Contexto& ctx, const QString& sinConexion = {});

} // namespace kob
