#pragma once

#include <exception>
#include <functional>

#include "core/codigos_de_retorno.h"
#include "core/contexto.h"
#include "core/lo_guardado.h"
#include "core/registros.h"
#include "platform/ui/look.h"
#include "platform/ui/window.h"

/// The sending of records. Each call blocks until the dealing server replies, and returns its code.
namespace kob {

enum class OperacionSesion { Ingreso = 1, SalidaDelPrograma = 5, IngresoAlMercado = 30, SalidaDelMercado = 31 };

int EnviarSesion(Contexto& ctx, OperacionSesion operacion);
int EnviarOrden(Contexto& ctx, const RegistroOrden& orden);
int EnviarSubasta(Contexto& ctx, const RegistroSubasta& subasta);
/// Has every desk read the previous offers again.
int EnviarSenal(Contexto& ctx);

inline constexpr char kTituloSinConfirmacion[] = "Confirmación";
/// The title of the box over an accepted record whose closing failed.
inline constexpr char kTituloAceptadoSinFila[] = "Registro aceptado";

/// A record about to leave, as its log row and the question about it will name it.
struct Anotacion {
    QString accion;     ///< The log row's text when it is accepted.
    QString referencia; ///< The offer that a refusal names.
    QString fila;       ///< The row, for a window that sends one record for each of several.
    QString muestra = kMuestranLaPizarraOLaAdministracion;
    /// The session that the record is dealt in, as `SesionDelRegistro` names it, whose stop ends its command; none for
    /// a record that no session holds, such as an auction's.
    QString sesion;
    /// Of the box of its refusal, which names the record at the head of its text too; when empty, the program's name.
    QString titulo;
};

/// An order about to leave: the windows that show whether it was stored, and the session that it is dealt in, are
/// those of its market and modality.
Anotacion AnotacionDeOrden(const RegistroOrden& orden, const QString& accion, const QString& referencia,
                           const QString& fila = {});

/// The question before a record that follows some whose outcome is unknown: it names them, the latest first, and
/// says where each shows whether it was stored; then it names the record about to leave, which is another, and asks
/// about that one. When that record has the words of one in doubt, it says that it is the same again, and that it makes
/// two should the earlier one have been stored. `salientes` counts the records of the command that are to leave from
/// that one on, it included, and the question asks about them all.
QString PreguntaSinConfirmacion(const std::vector<RegistroEnDuda>& enDuda, const Anotacion& saliente,
                                int salientes = 1);
/// The box after a reply whose closing failed: what the server made of the record, where the reply's row is, and then
/// what went wrong, in the system's words. With no errors, what the box that ends the program says first.
QString AvisoDeCierreFallido(const CierreFallido& fallido, int codigo, const QString& accion, const QString& oferta);
/// The box at the end of the program over replies whose log rows, of those texts, neither log took: what the server
/// made of each record, that its reply is lost, and what the next start asks.
ui::Message AvisoDeRespuestasPerdidas(const std::vector<QString>& filas);
/// The box when a record could not be noted before it left: that it was not sent, and why.
QString AvisoDeRegistroNoEnviado(const Error& error, const QString& accion);
/// What the box that ends the program says first when the database is lost before the record leaves.
QString AvisoDeRegistroNoEnviado(const QString& accion);
/// The same while a command checks what it is about to send, before there is a record to name.
inline constexpr char kRegistroNoEnviado[] = "El registro no se envió.";
/// And while a window checks an offer of its own.
inline constexpr char kOfertaNoEnviada[] = "La oferta no se envió.";

/// A command that sends records, from the dealer's key to its end, and the refreshes that its records bring about. A
/// database lost on the way ends the program under a box that says first what became of them: until the first record
/// leaves, `sinEnviar`; from then on, what the server made of each record that left, and, of the one about to leave,
/// that it was not sent. What the replies got holds after the command, for the refreshes that its records bring about,
/// until the dealer's next key or click or the next command. `EnviosEnDuda::enviar` sends only inside one, so a command
/// that sends cannot leave its words out. One opened inside another joins it.
///
/// It notes, as it begins, how often each session of the market has stopped or finished (`Mercado`). Once the main
/// window has served a notice that stops or finishes the session of a record, or closes the day, no further record of
/// the command leaves, whatever the dealer answers afterwards and even should the session have resumed: the record
/// held back ends the command as a "No" to its question would, and one box says what went and what did not, and names
/// the day's close when that is what ended it. The question about a record in doubt that is open then is withdrawn
/// (`RetirarPreguntaInterrumpida`). The administrator's close and a block take the command's window itself, and so the
/// command (`TerminarPorAviso`).
///
/// While it runs, the pointer shows that the desk is busy, as it waits for the server or the database; its boxes and
/// questions show the arrow. An error that ends it leaves what it says first for the box of the event's trap, which
/// comes after it, until the dealer's next key or click.
class ComandoDeEnvio {
public:
    /// A row of a command that sends one record for each of several, as `Anotacion::fila` has it, and as the box of a
    /// stopped session names it.
    struct Fila {
        QString fila;
        QString nombre;
    };

    explicit ComandoDeEnvio(Contexto& ctx, const QString& sinEnviar = kRegistroNoEnviado);
    ComandoDeEnvio(const ComandoDeEnvio&) = delete;
    ~ComandoDeEnvio();

    /// The rows that the command is to send, in their order: should its session stop before all have left, the box
    /// names those that went, with what the server made of each, and those that did not.
    void enviaPorFilas(std::vector<Fila> filas);

    /// Withdraws the question about a record in doubt that the command waits on, once its session's stop or the day's
    /// close has ended the command: its answer would change nothing.
    void retirarPregunta();

private:
    friend class EnviosEnDuda;

    /// True when no record of that session may leave any more.
    bool interrumpido(const QString& sesion) const;
    /// True when what ended the command in that session was the day's close.
    bool porElCierre(const QString& sesion) const;
    /// Holds the record back for good, and for a first one says so.
    void detener(const ui::Window& ventana, const Anotacion& anotacion);
    QString nombre(const Anotacion& anotacion) const;
    /// The records still to leave from that one on, it included: its row and those after it, or that record alone.
    int porEnviar(const Anotacion& anotacion) const;

    Contexto& ctx_;
    const ui::BusyCursor ocupado_;
    const int excepciones_ = std::uncaught_exceptions(); ///< As the command began: more as it ends, by an error.
    int interrupcionesP_ = 0;                            ///< As the command began.
    int interrupcionesS_ = 0;
    bool detenido_ = false;
    /// While the question about a record in doubt is open: the window that asks it, and the record's session.
    ui::Window* preguntando_ = nullptr;
    QString sesionPreguntada_;
    std::vector<Fila> filas_;
    std::vector<std::pair<QString, int>> enviados_; ///< By name, with the server's reply.
    QStringList filasEnviadas_;
};
/// The box when a stop of its session, or the day's close, ends a command: the session, and the close when it was
/// that, the records that went with what the server made of each, and those that did not.
QString AvisoDeEnvioInterrumpido(const QString& sesion, const std::vector<std::pair<QString, int>>& enviados,
                                 const QStringList& noEnviados, bool porElCierre = false);
/// The main window has counted a stop, an end or the day's close: the open command that it ends no longer waits on a
/// question.
void RetirarPreguntaInterrumpida(Contexto& ctx);
/// The box after a record without confirmation: the system's text, and that the record may have been stored.
QString AvisoSinConfirmacion(const RegistroEnDuda& registro);

/// Reads again, as F5 does, every open window that lists what the exchange has stored of records of that kind, each
/// list staying on the row that was current.
void ActualizarLoGuardado(Contexto& ctx, ClaseDeEnvio clase);

/// The server's reply to a record, once it is logged.
struct Respuesta {
    int codigo;
    std::optional<QString> rechazo; ///< What to show the user; nothing when it was accepted.
};

/// What the desk knows of the fate of the records of a kind (`ClaseDeEnvio`). After a `kSinConfirmacion` the record
/// may have been stored, so the next record of that kind, from any window of the same market, goes only when the user
/// answers "Sí" to the question, "No" by default. A definite reply to a record of the kind asks nothing of the next
/// one, but a row whose record got no confirmation asks again before each later record of its own until one of them is
/// definite. The doubt is kept in the desk's local log (`EnviosEnCurso`), so a window opened again, or the program
/// started again after it ended with a record at the server, still asks.
class EnviosEnDuda {
public:
    /// Puts the question about those records and gives the answer. By default the window's box, once every window
    /// that lists what it points to is read again.
    using Pregunta = std::function<bool(const std::vector<RegistroEnDuda>& enDuda, const Anotacion& saliente)>;

    /// Where a reply's refusal is told: in a box that outlives its window, or by the window in a line of its own.
    enum class Rechazos { EnUnaCaja, EnLaVentana };

    EnviosEnDuda(Contexto& ctx, ui::Window& ventana, ClaseDeEnvio clase, Pregunta pregunta = {},
                 Rechazos rechazos = Rechazos::EnUnaCaja);
    EnviosEnDuda(const EnviosEnDuda&) = delete;

    /// Asks ahead, for a record whose question must come before something else: a "Sí" holds for the next record of
    /// its row if it leaves within the same event, and for nothing after it. True when nothing is in doubt or the
    /// user says so.
    bool permite(const Anotacion& saliente);
    /// Sends the record unless the user holds it back, noting it in the desk's log before it leaves, and logs the
    /// reply. After one without confirmation, every open window that lists what was stored of its kind is read again
    /// before any box, the caller's included. A refusal, or the lack of a confirmation, is then told in a box that
    /// outlives the window, with the record's `titulo`, unless the window tells it itself. Nothing when it was held
    /// back: "No" and a question closed from outside leave the doubt for the next record, and a stop of its session
    /// since the command began holds back it and every later one. Only inside a `ComandoDeEnvio`: a database lost
    /// before the record leaves ends the program under a box that says first that the record was not sent; once it has
    /// left, what the box of a lost database says first is the reply's, until the command ends.
    std::optional<Respuesta> enviar(const std::function<int()>& envio, const Anotacion& anotacion);

private:
    struct Concesion {
        QString fila;
        bool vigente = true;
    };

    /// Runs a step of the desk's store: when it fails, the record does not leave, and the box says so.
    template <class Paso>
    auto enElArchivo(const Anotacion& anotacion, const Paso& paso);
    /// Asks about the records in doubt before this one leaves, if any: true to send it.
    bool preguntar(ComandoDeEnvio& comando, const Anotacion& anotacion);
    /// Once the reply is logged: from now on until the command ends, what the box of a lost database says first is what
    /// the server made of the record; the lists that the record's box points to are read again, and the box of a
    /// failed close says it too; a lost database ends the program under it.
    void contar(int codigo, const std::optional<CierreFallido>& fallido, const Anotacion& anotacion);

    Contexto& ctx_;
    ui::Window& ventana_;
    ClaseDeEnvio clase_;
    Pregunta pregunta_;
    Rechazos rechazos_;
    std::shared_ptr<Concesion> concedida_; ///< The record that the user has let go, asked ahead.
};

/// The text of the log row of a refused action.
QString TextoDeRechazo(const QString& accion, int codigo, const QString& oferta = {});
/// The log row of an action's reply, and what to tell the user.
struct RenglonDeLog {
    TipoLog tipo;
    QString texto;
    std::optional<QString> rechazo; ///< Nothing when it was accepted.
};
RenglonDeLog RenglonDeRespuesta(const QString& accion, int codigo, const QString& oferta = {});
/// Logs the action as done or as refused. Returns the refusal's message, or nothing when it was accepted.
std::optional<QString> AnotarRespuesta(Contexto& ctx, const QString& origen, const QString& accion, int codigo,
                                       const QString& oferta = {});

} // namespace kob
