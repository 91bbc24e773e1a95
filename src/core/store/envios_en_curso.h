#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

#include "core/conexion.h"
#include "core/sesion_del_registro.h"
#include "core/tipo_log.h"
#include "platform/db/cipher_file.h"

namespace kob {

struct Contexto;

/// A record whose fate is not known, as the question about it names it.
struct RegistroEnDuda {
    QString accion;  ///< What it did, in the words of its log row.
    QDateTime hora;  ///< When it left.
    QString muestra; ///< Which window shows whether it was stored.
    QString fila;
};

/// Where a reply's log row is once something failed on its way.
enum class FilaDeLaRespuesta {
    EnElLogCentral,
    EnLaBaseLocal, ///< Kept in the desk, for the central log as soon as it takes it, or at the next start.
    EnNinguna,     ///< Only in memory, for the first of the two logs that takes it.
};

/// A reply whose closing failed: the note's close in the local log, its row's forwarding, or the mark that the row was
/// sent.
struct CierreFallido {
    FilaDeLaRespuesta fila;
    std::vector<Error> errores; ///< The system's own, in the order in which they came.

    /// The lost connection among the errors, after which the program can only end.
    std::optional<Error> conexionPerdida() const;
};

/// The records of this desk whose fate is not known, kept in its local log so that they outlive the window that sent
/// them and the program itself. A record in doubt is its user's, in its market: primary and secondary together, and
/// repo. A record is noted before it leaves; at the reply, the note is closed in the same local transaction that keeps
/// the reply's log row, which is then forwarded to the central log. A definite reply forgets the record; one that got
/// no confirmation, or whose program ended while it was at the server, stays in doubt until a definite reply to a
/// record of the same kind, user and market, or until a later trading day. Only one copy of the terminal runs on a
/// desk, so what is read once at the first use is kept in step with the file from then on.
class EnviosEnCurso {
public:
    /// A record about to leave. `fila` is the row of a window that sends one record for each of several rows.
    struct Salida {
        ClaseDeEnvio clase;
        QString ventana; ///< The name of the window that sends it.
        QString fila;
        QString origen; ///< As its log row will have it.
        QString accion;
        QString muestra;
        QDateTime hora;      ///< When it leaves, as `horaDeSalida` gives it.
        QString textoEnDuda; ///< Its log row's text should it get no confirmation.
    };

    explicit EnviosEnCurso(Contexto& ctx) : ctx_(ctx) {}

    /// At the start: each record still in flight whose reply the central log has is closed as that reply says. Each
    /// other gets the log row that it never had, to be forwarded with the other waiting rows, and stays in doubt. A
    /// failure is reported, and the records wait for the next start.
    void recuperar();

    /// The records in doubt for a record of that kind and row of the session's user in its market, the oldest first:
    /// those that still hold for the whole kind, and those of that row. None when it may go without asking.
    std::vector<RegistroEnDuda> enDuda(ClaseDeEnvio clase, const QString& fila);

    /// The server's time for a record about to leave, to the millisecond: with the user and the desk it names the
    /// record's log row in the central log. It is moved to the next free millisecond only when another record of the
    /// desk holds that one already, and reads only the times that it steps over. The file keeps the times of the
    /// records noted on the last `kDiasDeHorasTomadas` days that had any, so that a clock put back, or one that stands,
    /// never gives one twice, even once the record's row has left the file. Throws when it cannot be read.
    QDateTime horaDeSalida();
    /// Lets go of the file, which its compaction replaces: the next use opens the file that is there then.
    void soltarArchivo() { archivo_.reset(); }
    /// The time of an event's or an error's log row, fixed before its insert leaves, which its kept copy carries too:
    /// the server's now as the desk knows it, moved off every millisecond that the desk's records and rows took, in
    /// this run or in an earlier one, and taken in the file at once. So no two rows of the desk are alike at one time,
    /// however the clock stands or goes back between runs, and a start that asks the central log for a kept row by its
    /// time finds no other row of the desk's there. When the file cannot take the time, it cannot keep the row
    /// either, and the row goes to the central log alone.
    QDateTime horaDeFila();
    /// Forgets the times of the days before the last `kDiasDeHorasTomadas` days on which the desk took any. What the
    /// clock says plays no part: a start under a clock days ahead forgets none of the days that the desk has dealt on.
    void olvidarHorasViejas();
    static constexpr int kDiasDeHorasTomadas = 7;
    /// Notes the record before it leaves, and gives its number. Throws when it cannot be noted, or when the closes that
    /// the file could not take before still fail.
    qint64 salida(const Salida& salida);
    /// What became of it, and its log row: kept with the note's close and forwarded. What failed on the way is logged
    /// without a box and given back for the caller to tell, which comes only after all that: the program may end under
    /// its box. When the file cannot take the close, the row goes straight to the central log. What did not get
    /// through is tried again before the next note and at the end of the program: the close, the row on both logs, and
    /// the errors themselves, each going once to the first that takes it. A kept row that the central log did not take
    /// follows a later reply whose row it took.
    std::optional<CierreFallido> respuesta(qint64 numero, int codigo, TipoLog tipo, const QString& texto);
    /// A record noted that never left.
    void olvidar(qint64 numero);
    /// Tries again, before a note, what the logs did not take after earlier replies: the closes and the errors. The
    /// rows that wait for the central log are left to the catch-up that follows a reply whose row it took, so a note
    /// pays for none of them however many wait. Throws when a close still fails.
    void cerrarPendientes();
    /// Rows that the file keeps and the central log refused at the start, for the later notes to forward.
    void esperanAlLogCentral(const std::vector<qint64>& guardadas);
    /// The central log has just taken a row, an event's, an error's or a send's: the rows that wait follow. `fila` is
    /// its insert, with which the catch-up asks whether the central log still takes rows.
    void alTomarUnaFila(const db::Sql& fila);
    /// At the end of the program: the closes that the file did not take are tried once more, and the errors that no
    /// log took are kept in the file, the central log asked only when the file fails. Nothing is shown, and nothing
    /// ends the program again. Gives the texts of the replies' log rows that neither log took even then: the next
    /// start finds their records in flight, and asks about them.
    std::vector<QString> alTerminar();

private:
    struct Envio {
        qint64 numero;
        ClaseDeEnvio clase;
        RegistroEnDuda registro;
        QDate dia;
        bool deLaClase;   ///< Still puts every record of its kind in doubt, not just those of its row.
        db::Row columnas; ///< Its log row's, as the note keeps them.

        QString usuario() const;
        QString mercado() const;
    };
    /// A close that the file did not take.
    struct Cierre {
        std::vector<db::Sql> cambios;
        std::optional<db::Row> fila; ///< The reply's log row, when the central log did not take it either.
    };

    db::CipherFile& archivo();
    std::vector<Envio>& envios();
    /// The first millisecond from that one on that no record or row of the desk holds.
    QDateTime primeraLibre(QDateTime hora);
    bool vigente(const Envio& envio) const;
    /// What a reply to the record changes: at once in memory, and the statements that say so in the file.
    std::vector<db::Sql> resolver(qint64 numero, int codigo);
    /// Takes the close into the file, with its row, in one transaction, and gives the row's number there. Throws when
    /// the file cannot take it.
    qint64 cerrar(const Cierre& cierre);
    /// Forwards a row just kept; what went wrong is kept for another try and given back.
    std::optional<CierreFallido> reenviar(qint64 guardada);
    /// Logs the errors of a failed close, each once, unless the connection is lost: the box that ends the program
    /// then comes first, and the end keeps them.
    void anotar(const CierreFallido& fallido);
    /// Logs the errors that no log has taken yet, each once.
    void anotarErrores(AnteConexionPerdida ante = AnteConexionPerdida::Terminar);
    /// Forwards one waiting row, asking first, since the central log may have taken it already, as it does a row whose
    /// mark failed or whose insert committed while its reply was lost: true when the central log has it now. The
    /// caller puts a refused row where it waits.
    bool reintentar(qint64 guardada, bool marcando = true);
    /// After a row that the central log took: the rows that wait follow, one in each turn of the event loop, so that
    /// keys, datagrams and the next note are served between them. Each is tried once in the pass. Two refusals in a
    /// row have the pass ask whether the central log takes rows: if it does, the rows were refused on their own, and
    /// go behind every other from then on; if not, the pass ends. The rows refused on their own are tried last, and
    /// two refusals in a row among them end the pass, so that however many there are, a pass costs two of them.
    void reintentarLosDemas();
    /// Whether the central log takes rows: the last row that it took, inserted again and rolled back.
    bool tomaFilas();
    /// One turn of the pass of that number, which then leaves the next turn to the event loop.
    void turnoDeReintento(quint64 pasada);
    /// Ends the pass, and marks the rows that went through in it.
    void terminarReintentos();
    /// Marks sent, in one statement, the rows that went through in the pass. A mark of its own for each row would
    /// soon fill the file's write-ahead log, whose move into the file waits for the disk and would stall a turn; so
    /// would the marks of a thousand rows at once.
    void marcarEnviadas();
    static constexpr int kMarcasALaVez = 50;
    /// The pass that forwards the waiting rows, while it lasts.
    struct Reintentos {
        quint64 pasada;
        std::size_t porIntentar;       ///< Rows still to try in this pass, each once.
        std::size_t apartePorIntentar; ///< Rows refused on their own still to try in this pass, after the others.
        int rechazosSeguidos = 0;
        std::vector<qint64> seguidas; ///< Refused since the last row that the pass got through.
        bool preguntar = false;       ///< The next turn asks whether the central log takes rows.
    };
    static constexpr int kRechazosQueDetienen = 2;

    Contexto& ctx_;
    std::optional<db::CipherFile> archivo_;
    std::optional<std::vector<Envio>> envios_;
    std::vector<Cierre> pendientes_;
    std::vector<qint64> porReenviar_; ///< Rows that the file keeps and the central log may lack, the next to try first.
    std::vector<qint64> aparte_;      ///< Rows that the central log refused while it took others, the next first.
    std::optional<db::Sql> tomada_;   ///< The last row that the central log took, as a plain insert.
    std::optional<Reintentos> reintentos_;
    std::vector<qint64> sinMarcar_; ///< Taken by the central log in the pass; a start asks it about them.
    quint64 pasadas_ = 0;
    std::vector<Error> errores_; ///< Of replies, for the first log that takes them.
};

} // namespace kob
