// The server's clock, the state of the market's sessions, and the bars that show them.

#include <QScopeGuard>

#include "core/calendario.h"
#include "mainwindow/menu.h"
#include "mainwindow/reloj.h"
#include "platform/base/format.h"

namespace kob {
namespace {

struct Estado {
    const char* letra;
    const char* titulo;
    const char* imagen;
};

// Kept out of the table below because it is the fallback: "I" and any letter not found there are
// shown as not started.
constexpr Estado kNoIniciada = {"I", "Estado : No Iniciada", "Inactiva"};
constexpr Estado kEstados[] = {
    {"A", "Estado : En Proceso", "Activa"},
    {"D", "Estado : Detenida", "Detenida"},
    {"C", "Estado : Finalizada", "Finalizada"},
    {"F", "Estado : Cerrada", "Cerrada"},
};

// A null column becomes `siNulo` before the conversion, so callers choose what a missing figure
// means.
int entero(const Value& valor, int siNulo = 0) {
    return static_cast<int>(Nvl(valor, siNulo).integer());
}

// Every row also carries the server's time, which lets leerSesiones set the clock without a second
// query.
db::Recordset SelectSesiones(Conexion& conexion, bool reportos) {
    return withOrigin("SelectSesiones", [&] {
        return conexion.gOpenRS(db::Sql("Select ttr_parmer,ttr_estado,ttr_numses,nvl(ttr_parase,0) ttr_parase,"
                                        "to_char(ttr_horini,'HH24:MI:SS') ttr_horini,ttr_tietra,"
                                        "to_char(sysdate,'HH24:MI:SS') horaServidor,ttr_tiedet from vtr_sesiones") +
                                (reportos ? "where ttr_parmer='R'" : "where ttr_parmer<>'R'"));
    });
}

/// The first business day from `dia` on. A day whose holidays cannot be read is reported, and taken for one.
QDate DiaHabilDeOperacion(Ventana& ventana, QDate dia) {
    // The day is advanced in place, so after a failure the caller gets the day reached so far.
    // Weekends are tested first, which spares the holiday query for them.
    ventana.desktop().attempt("SelecDiaFeria", [&] {
        while (EsFinDeSemana(dia) || EsFeriado(ventana.conexion, dia)) {
            dia = dia.addDays(1);
        }
    });
    return dia;
}

/// Runs one reading on a connection of its own. A failure is reported under `origen`.
void leer(Ventana& ventana, const char* origen, const ui::Handler& lectura) {
    ventana.desktop().attempt(origen, [&] {
        ventana.conexion.abrir("ConecEstadoSesion");
        // Closes the connection also when the reading throws. The guard is set after opening, so a
        // failed opening is not followed by a close.
        const auto cerrar = qScopeGuard([&] { ventana.conexion.cerrar(); });
        lectura();
    });
}

} // namespace

/// One session of the market: its share of the session's state, and its bar.
struct FrmZANTOMenu::Sesion {
    // Can be const although it writes, because the members are references into the market's state.
    // With no row the session goes back to "I", 00:00:00 and zeros.
    void tomar(const std::optional<db::Row>& fila) const {
        estado = fila ? Nvl((*fila)["ttr_estado"], "I").text() : "I";
        inicio = fila ? Nvl((*fila)["ttr_horini"], "00:00:00").text() : "00:00:00";
        // With ttr_parase 240 and ttr_tiedet 15 the duration is 225.
        duracion = fila ? entero((*fila)["ttr_parase"]) - entero((*fila)["ttr_tiedet"]) : 0;
        // Needs the duration just stored: it is the upper limit, and also the value taken when
        // ttr_tietra is null. With a duration of 225, a ttr_tietra of 230 gives 225.
        transcurrido = fila ? std::min(entero((*fila)["ttr_tietra"], duracion), duracion) : 0;
    }

    void mostrar() const {
        const auto conocido = std::ranges::find(kEstados, estado, &Estado::letra);
        const Estado& mostrado = conocido == std::end(kEstados) ? kNoIniciada : *conocido;
        barra.setCaption("Estado", mostrado.titulo);
        barra.setImage("Estado", mostrado.imagen);

        // In any other state the three captions are emptied, so no figures of an earlier session
        // remain on the bar.
        const bool enCurso = estado == "A" || estado == "D";
        const QString total = formatNumber(duracion, "000");
        // Only the display stops at zero. A stored -5 of 225 shows as 000/225 and keeps counting
        // up from -5.
        const QString pasado = formatNumber(std::max(transcurrido, 0), "000");
        barra.setCaption("Inicio", enCurso ? "Hora Inicio : " + inicio : "");
        barra.setCaption("Duracion", enCurso ? "Duración : " + total + " min." : "");
        barra.setCaption("Transcurrido", enCurso ? "Tiempo transcurrido : " + pasado + '/' + total + " min. " : "");
    }

    const char* ttr_parmer;
    ui::StatusBar& barra;
    // This and the members below refer to fields of ctx.mercado, so a short-lived Sesion updates
    // what the rest of the program reads.
    QString& estado;
    QString& inicio;
    int& duracion;
    int& transcurrido;
};

// Built anew at each call, so it follows the market in force. Repos have a single session and keep
// it in the P fields, which is why leerSesiones looks there for the closed state.
std::vector<FrmZANTOMenu::Sesion> FrmZANTOMenu::sesiones() {
    Mercado& m = ctx.mercado;
    if (m.esReportos()) {
        return {{"R", SmartReportos, m.gEstadoSesionP, m.gHoraInicioP, m.gDuracionP, m.gTranscurridoP}};
    }
    return {{"P", SmartPrimario, m.gEstadoSesionP, m.gHoraInicioP, m.gDuracionP, m.gTranscurridoP},
            {"S", SmartSecundario, m.gEstadoSesionS, m.gHoraInicioS, m.gDuracionS, m.gTranscurridoS}};
}

// Must have run before leerSesiones counts days, which starts from this stored date and does not
// read it.
void FrmZANTOMenu::FechaServidor() {
    leer(*this, "FechaServidor", [this] {
        if (const std::optional<db::Row> ahora = SelectHoraServer(conexion)) {
            ctx.mercado.gFechaServidor = (*ahora)["fechaServidor"].date().value();
            SmartStatusBar.setCaption("Fecha", formatDate(ctx.mercado.gFechaServidor));
        }
    });
}

// Sets the clock and starts the timer whether or not it was running, unlike leerSesiones.
void FrmZANTOMenu::HoraServidor() {
    leer(*this, "HoraServidor", [this] {
        if (const std::optional<db::Row> ahora = SelectHoraServer(conexion)) {
            ponerEnHora(*ahora);
        }
    });
}

void FrmZANTOMenu::EstadoSesion() {
    leer(*this, "EstadoSesion", [this] { leerSesiones(); });
}

void FrmZANTOMenu::leerSesiones() {
    Mercado& mercado = ctx.mercado;
    const bool reportos = mercado.esReportos();
    const db::Recordset filas = SelectSesiones(conexion, reportos);
    for (const Sesion& sesion : sesiones()) {
        // Of several rows, the first counts for repos and the last for the other markets.
        std::optional<db::Row> suya;
        for (const db::Row& fila : filas) {
            if (fila["ttr_parmer"] == sesion.ttr_parmer && !(reportos && suya)) {
                suya = fila;
            }
        }
        // A session without a row is still passed on, so that its old state is reset and not left
        // standing.
        sesion.tomar(suya);
        sesion.mostrar();
    }

    // The number is 1 outside repos, without rows, or when the column is null.
    mercado.gNumSesion = reportos && !filas.empty() ? entero(filas.first()["ttr_numses"], 1) : 1;
    SmartReportos.setCaption("Sesion", mercado.gNumSesion == 2 ? "REPORTOS    2" : "REPORTOS");
    // ponerEnHora starts the timer, so without this test a reading of the sessions would set a
    // stopped clock going.
    if (Timer1.running()) {
        if (const std::optional<db::Row> ahora = filas.empty() ? SelectHoraServer(conexion) : filas.first()) {
            ponerEnHora(*ahora);
        }
    }
    const QDate hoy = mercado.gFechaServidor;
    const bool cerrada = reportos && mercado.gEstadoSesionP == "F";
    // Zero unless the repo session is in state "F". Closed on a Friday, the search starts on
    // Saturday; if Monday is a business day the result is 3, and if it is a holiday and Tuesday is
    // not, 4.
    mercado.gDiasSigHabil = cerrada ? static_cast<int>(hoy.daysTo(DiaHabilDeOperacion(*this, hoy.addDays(1)))) : 0;
}

// The first wait lasts only until the server's minute changes: at 14:30:45 the bar shows 14:30 and
// the timer is set to 60000 - 45000 = 15000 ms.
void FrmZANTOMenu::ponerEnHora(const db::Row& fila) {
    mostrarHora(HoraDe(fila));
    Timer1.start(EsperaDesde(HoraDe(fila)));
}

void FrmZANTOMenu::mostrarHora(QTime hora) {
    // Stored without seconds, so that the whole minutes added by Timer1_Timer keep it on the
    // minute.
    ctx.mercado.gHoraServidor = SinSegundos(hora);
    SmartStatusBar.setCaption("Servidor", " Hora Servidor: " + formatTime(hora, "hh:mm"));
}

void FrmZANTOMenu::Timer1_Timer() {
    // Restarted first, so that the work below does not lengthen the interval. It also replaces the
    // shorter first wait with a full minute.
    Timer1.start(kMinuto);
    mostrarHora(ctx.mercado.gHoraServidor.addMSecs(kMinuto));
    for (const Sesion& sesion : sesiones()) {
        // A stopped session does not advance, and a running one halts at its duration. This count
        // only bridges the time between readings; the next leerSesiones overwrites it.
        if (sesion.estado == "A" && sesion.transcurrido < sesion.duracion) {
            ++sesion.transcurrido;
            sesion.mostrar();
        }
    }
}

} // namespace kob
