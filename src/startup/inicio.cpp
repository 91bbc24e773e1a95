/*
 * Runs the start-up as a chain of steps behind the splash, from the single-copy check to the
 * opening of the next window. onLoad loads the configuration and takes the port, revisarAjuste
 * goes through the settings, revisarLog tends the log and shows the sign-in, and ingresoTerminado
 * picks the chain up again afterwards. programar holds one pending step in siguientePaso_, so a
 * step may schedule just one successor. After the sign-in, gError decides whether another window
 * opens.
 */
#include "startup/inicio.h"

#include <QFile>
#include <QFileInfo>

#include "core/procesos.h"
#include "core/store/log_local.h"
#include "mainwindow/aviso.h"
#include "mainwindow/ilustraciones.h"
#include "platform/desk/processes.h"
#include "startup/ajustes_regionales.h"
#include "startup/arranque.h"
#include "startup/cambio_forzado.h"
#include "startup/seleccion_de_mercado.h"

namespace kob {
namespace {

void borrarLogEnviado(Contexto& ctx) {
    const std::optional<db::Row> hoy = ctx.gConexion.fila("Select trunc(sysdate) fecha from dual");
    // The day comes from the database, so that the desk's clock does not decide what is deleted;
    // the desk's date serves only when the query gives no row.
    const Value dia = hoy ? (*hoy)["fecha"] : Value(QDate::currentDate());
    BorrarLogEnviado(ctx, dia);
    ctx.enviosEnCurso.olvidarHorasViejas();
}

void iniciarChequeoDeConexion(const Contexto& ctx) {
    const Configuracion& config = ctx.config;
    const QString programa = ctx.desk.programFolder + "/Ckob";
    // One argument in three parts: with the default port and the shortest interval it ends in
    // ",52125,1000".
    const QString destino =
        QString("%1,%2,%3")
            .arg(config.gIpServidor, QString::number(config.gPuertoChequeo), QString::number(config.gTiempoChequeo));
    // The desk's folder, in full, names this desk's checker among those of the machine's other desks.
    const QString carpeta = QFileInfo(ctx.desk.folder).canonicalFilePath();
    if (OpenProceso(ctx, "Ckob.exe") == 0 && !desk::startProcess(ctx.desk.folder, programa, {destino, carpeta})) {
        throw Error(Error::kFileNotFound, "No se puede iniciar el programa " + programa);
    }
}

} // namespace

frmInicio::frmInicio(Contexto& ctx)
    : Ventana(ctx, {ventanas::frmInicio, "KOB - Inicio", 6615, 4065, ui::Border::None}) {
    for (ui::Control* rotulo : controls()) {
        rotulo->setForeColor(ilustraciones::kOro);
    }
    ilustraciones::ponerTitulo(*this, "KOB", 255, 165);
    ilustraciones::ponerTitulo(*this, "Mernivo", 255, 495);
    ilustraciones::ponerFondo(*this);
    chk.onTick = [this] {
        // The timer is stopped and the step moved out of siguientePaso_ before it runs, because
        // the step may call programar, which fills that member and starts the timer again. Run in
        // place, the step would be overwritten while running, and a stop afterwards would cancel
        // its successor.
        chk.stop();
        darPaso(std::exchange(siguientePaso_, {}));
    };
    chkLogin.onTick = [this] { chkLogin_Timer(); };
}

void frmInicio::onLoad() {
    // The copy check comes first, so that a second copy gives way before it touches the database
    // or the port. IniciarChequeos can come last because it only schedules: its steps run from the
    // timer, once this handler has returned.
    darPaso([this] {
        ctx.config.gIpLocal = ctx.desk.localAddress;
        AsegurarCopiaUnica(ctx);
        CargarConfiguracion(ctx, caption());
        ocuparPuerto();
        IniciarChequeos();
    });
}

/// The splash takes no input: a click on it must not bury the sign-in.
void frmInicio::onActivate() {
    if (const auto ingreso = ctx.desktop.find(ventanas::frmLogin); ingreso && ingreso->visible()) {
        ingreso->show();
    }
}

void frmInicio::darPaso(const ui::Handler& paso) {
    if (!attempt(paso)) {
        ctx.desktop.endAtOnce(EXIT_FAILURE);
    }
}

void frmInicio::programar(ui::Handler paso) {
    siguientePaso_ = std::move(paso);
    chk.start(50);
}

void frmInicio::ocuparPuerto() {
    try {
        OcuparPuertoDeAvisos(ctx);
        TomarAvisos(ctx, *this);
    } catch (const Error& error) {
        // Only a port already taken has its own message; another error goes on to darPaso, which
        // ends the program.
        if (error.number != Error::kAddressInUse) {
            throw;
        }
        tell(kPuertoOcupado);
        ctx.desktop.endAtOnce(EXIT_FAILURE);
    }
}

void frmInicio::IniciarChequeos() {
    // corregirAjustes comes back here, so what the round before left in the list and the labels
    // has to go.
    incorrectos_.clear();
    for (ui::Label* rotulo : {&lbl_01, &lbl_02, &lbl_03, &lbl_04, &lbl_05, &lblLogin}) {
        rotulo->setText({});
    }
    lblVersion.setText("Versión " + VersionNumber());
    revisarAjuste(0);
}

void frmInicio::revisarAjuste(std::size_t indice) {
    const AjusteRegional& ajuste = AjustesRegionales()[indice];
    // The setting's place in the list picks its label, and at throws for a fifth one, so a new
    // setting needs a label here. The step below runs after this call has returned; its references
    // hold because they name a member and an element of the list, which must outlive the splash's
    // checks.
    ui::Label& rotulo = *std::array{&lbl_01, &lbl_02, &lbl_03, &lbl_04}.at(indice);
    rotulo.setText(ajuste.revisando);
    programar([this, indice, &ajuste, &rotulo] {
        const bool correcto = ajuste.esCorrecto(ctx);
        rotulo.setText(correcto ? ajuste.bien : ajuste.mal);
        if (!correcto) {
            WriteLogEvento(ctx, ajuste.eventoIncorrecto, caption());
            incorrectos_.push_back(&ajuste);
        }
        // Wrong settings are only gathered until the last one is checked, so that the user is
        // asked once for all of them.
        if (indice + 1 < AjustesRegionales().size()) {
            revisarAjuste(indice + 1);
        } else if (!incorrectos_.empty()) {
            corregirAjustes();
        } else {
            lbl_05.setText("Revisando log...");
            programar([this] { revisarLog(); });
        }
    });
}

void frmInicio::corregirAjustes() {
    ctx.desktop.load<frmConfiguracion>(ctx, incorrectos_)->showModal();
    if (ctx.gError != "N") {
        unload();
        ctx.desktop.endAtOnce(EXIT_FAILURE);
    }
    // The settings are rewritten in the order of their events, which is not that of their checks.
    std::ranges::sort(incorrectos_, {}, &AjusteRegional::eventoCorregido);
    for (const AjusteRegional* ajuste : incorrectos_) {
        const bool escrito = WriteStringToRegistry(ctx, ajuste->clave, ajuste->nombre, ajuste->valor);
        WriteLogEvento(ctx, escrito ? ajuste->eventoCorregido : ajuste->eventoSinCorregir, caption());
        if (!escrito) {
            Abortar(ctx, ajuste->sujeto + " no pudo ser actualizada, contacte con el administrador de su equipo");
        }
    }
    // Checks again from the first setting, so that the start goes on only when the values read
    // back are right. It empties incorrectos_, and so must stay after the loop.
    IniciarChequeos();
}

void frmInicio::revisarLog() {
    const auto anunciar = [this](const QString& paso) {
        lbl_05.setText(paso);
        // The whole of revisarLog runs within one tick, so without this the texts in between would
        // not be painted.
        widget().repaint();
    };
    anunciar("Revisando Archivo de registro de operaciones...");
    if (!ExisteArchivo(ctx.desk.file(kArchivoDeLog))) {
        Abortar(ctx, "Archivo de registro de operaciones no encontrado. Contacte al administrador del sistema");
    }
    MantenerLogLocal(ctx, anunciar);
    // Stays open for the sign-in; frmLogin::terminar closes it.
    ctx.gConexion.abrir();
    anunciar("Borrando Log de archivo de registro de operaciones...");
    borrarLogEnviado(ctx);
    lbl_05.setText("Archivo de registro de operaciones OK...");
    lblLogin.setText("Ingresando...");
    ctx.desktop.find(ventanas::frmLogin)->show();
}

void frmInicio::ingresoTerminado(const QString& resultado) {
    lblLogin.setText(resultado);
    // The rest waits for a tick because the caller, frmLogin::terminar, has still to unload its
    // own window.
    chkLogin.start(100);
}

void frmInicio::chkLogin_Timer() {
    chkLogin.stop();
    // What came with the sign-in record is served here first, so that the administrator's close ends the program
    // before the chooser or the password change opens.
    ctx.avisos.whenServed(*this, [this] { seguir(); });
}

void frmInicio::seguir() {
    unload(); // Gives the port back, for the next window to take over.
    if (ctx.gError != "N") {
        return;
    }
    if (ctx.usuario.gCambiarClave || ctx.usuario.gClaveVencida) {
        ctx.desktop.load<FrmZANTO800000>(ctx)->show();
    } else {
        ctx.desktop.load<frmMercado>(ctx)->show();
        iniciarChequeoDeConexion(ctx);
    }
}

} // namespace kob
