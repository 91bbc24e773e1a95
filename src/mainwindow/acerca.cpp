/*
 * Shows the about box and starts the desk's system-information program from it. The constructor
 * sets the fixed look and the buttons, onLoad fills in the texts that depend on the user and the
 * version, and StartSysInfo looks the program up in the settings at the moment of the click.
 */
#include "mainwindow/acerca.h"

#include "mainwindow/ilustraciones.h"
#include "platform/desk/processes.h"

namespace kob {
namespace {

/// Where the desk's settings say that its system-information program is.
std::optional<QString> programaDeInformacion(const desk::Settings& ajustes) {
    // Two places are tried in turn. The PATH value under MSINFO is used as it stands, while the
    // other key holds just a folder, so the program's name is appended. The blank before
    // "Location" belongs to the key's name.
    const QString herramientas = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Shared Tools)";
    if (std::optional<QString> ruta = ajustes.value(herramientas + R"(\MSINFO)", "PATH")) {
        return ruta;
    }
    const std::optional<QString> carpeta = ajustes.value(herramientas + " Location", "MSINFO");
    return carpeta ? std::optional(*carpeta + "/MSINFO32.EXE") : std::nullopt;
}

} // namespace

frmAcerca::frmAcerca(Contexto& ctx)
    : Ventana(ctx, {ventanas::frmAcerca, "Acerca del KOB", 6315, 4050, ui::Border::None}) {
    ilustraciones::ponerTitulo(*this, "KOB", 255, 210);
    ilustraciones::ponerTitulo(*this, "Mernivo", 255, 570);
    ilustraciones::ponerFondo(*this);
    for (ui::Label* rotulo : {&lblSubtitulo, &lblVersion, &Label1, &Label5}) {
        rotulo->setForeColor(ilustraciones::kOro);
    }
    lblAutoriza.setForeColor(ilustraciones::kBlanco);
    lblAutoriza.setWrapped();
    ilustraciones::vestir(cmdOK, 8.25);
    ilustraciones::vestir(cmdInfoSistema, 8.25);
    cmdOK.onClick = [this] { unload(); };
    cmdInfoSistema.onClick = [this] { StartSysInfo(); };
}

void frmAcerca::onLoad() {
    // Any module other than "M" is shown as the operating one.
    lblSubtitulo.setText(ctx.usuario.gModulo == "M" ? "KOB Monitoreo" : "KOB Operativo");
    lblVersion.setText("Versión : " + VersionNumber());
    lblAutoriza.setText(ctx.usuario.gNomCasa.trimmed());
}

void frmAcerca::StartSysInfo() {
    const std::optional<QString> programa = programaDeInformacion(ctx.desk.settings);
    // The test for a value comes first, so that *programa is not read when nothing was found. A
    // program that does not start gives the same message.
    if (!programa || !desk::startProcess(ctx.desk.folder, *programa)) {
        tell("La información del sistema no esta disponible en este momento");
    }
}

} // namespace kob
