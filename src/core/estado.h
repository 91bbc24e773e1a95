#pragma once

#include <QDate>
#include <QString>

#include <vector>

/// The state of the session, grouped by who writes it. Flags that the database holds as "S" or "N" stay texts.
namespace kob {

inline const QString gSigla = "KOB";

/// A depository account.
struct Cuenta {
    QString titular;
    qint64 correlativo = 0;
    QString tipo;

    bool operator==(const Cuenta&) const = default;
};

/// Written by the start-up.
struct Configuracion {
    QString gAliasBD = "DORV"; ///< The database, unless the desk's settings name another.
    QString gUsuarioBD;
    QString gClaveBD;
    QString gIpLocal;
    QString gIpServidor;
    int gPuerto0 = 0; ///< Session records; auctions of market "O".
    int gPuerto1 = 0; ///< Orders, signals and notifications.
    int gPuerto2 = 0; ///< Auctions of market "R".
    int gPuertoChequeo = 0;
    int gTiempoChequeo = 0;
};

/// Written by the sign-in.
struct Usuario {
    /// The exchange's own administrator, who acts on every house's offers.
    bool esAdministrador() const { return gModulo == "M" && gAcceso == "C"; }
    /// A house's user with full access.
    bool esOperadorDeCasa() const { return gModulo == "O" && gAcceso == "C"; }

    QString gUsuario;    ///< As typed, in capitals.
    QString gCodUsuario; ///< The same, once found.
    QString gCasa;
    QString gNomCortoCasa;
    QString gNomCasa;
    QString gAgente;
    QString gTipoOperacion;
    QString gParcas; ///< "S" when the user acts for the whole house.
    QString gModulo; ///< "M" the exchange, "O" a house.
    QString gAcceso;
    Cuenta cuentaCasa; ///< The house's own; no hand-over touches it.
    QString gTitex1;
    QString gTitex2;
    QString gNegAfp;
    QString gRepAcc;
    QString gOpeGar;
    bool gCambiarClave = false;
    bool gClaveVencida = false;
    int gIntentos = 0;
    QString gFechaIngreso;
};

/// Written by the market chooser and the main window. In market "R" the "P" values are the repo session's.
struct Mercado {
    bool esReportos() const { return gMercado == "R"; }

    QString gMercado; ///< "O", "R", or empty outside a market.
    QString gNomMercado;
    int gNumSesion = 0;
    bool gEnviarSalida = false;
    QDate gFechaServidor; ///< The program's "today".
    QTime gHoraServidor;
    QString gEstadoSesionP; ///< "A" in progress, "D" stopped, "C" finished, "F" closed, "I" not started.
    QString gEstadoSesionS;
    int gDiasSigHabil = 0;
    int gDuracionP = 0;
    int gDuracionS = 0;
    QString gHoraInicioP;
    QString gHoraInicioS;
    int gTranscurridoP = 0;
    int gTranscurridoS = 0;
    bool gSubastaActiva = false;
    bool gConfirmacionPendiente = false; ///< The auction window has a question open.
    /// How many notices have stopped or finished each session, or closed the day, since the program began, counted by
    /// the main window as it serves them: a command that sends notes these as it starts, and sends nothing more once
    /// the count of its records' session has moved, even should that session have resumed since.
    int interrupcionesP = 0;
    int interrupcionesS = 0;
    /// The counts to which the day's closes took them, so that a command can tell whether what ended it was a close.
    std::vector<int> cierresP;
    std::vector<int> cierresS;
};

/// Tells a window that is about to load who opens it and what for.
struct Apertura {
    QString gModoIngreso; ///< "I" new, "M" modify, "C" answer or confirm.
    QString gPantallaOrigen;
    QString gModoDetalle;
    QString gTipOrdAdm;
    QString gMercadoPC;
};

/// The offer handed to a window that is about to load. An opener first clears it all: `ctx.oferta = {}`.
struct OfertaEntregada {
    QString gTipOrd;
    QString gCodMer;
    QString gModNeg;
    QString gValorx;
    qint64 gNumOrd = 0;
    QString gFecOrd;
    QString gFecVen;
    int gPlaOrd = 0;
    int gPlaLiq = 0;
    double gValNom = 0;
    double gPrecio = 0;
    double gRendim = 0;
    int gOpEsp = 0;
    int gOpInt = 0;
    QString gNumRef;
    int gTnOrd = 0;
    int gTnOrdContra = 0;
    QString gTipTra;
    QString gConAmo;

    // The individual or reference title.
    int gTIndv = 0;
    int gNoMul = 0;
    QString gTitRef;
    QString gFVent;
    QString gPeriod = "0";
    QString gTipTas;
    double gTasVig = 0;
    QString gEsCDN;
    QString gNumOpeReporto;

    // The owner and the counterpart.
    QString gCodMie;
    QString gCodCcm;
    QString gCodAcb;
    QString gCodCcp;

    // The own or selling side.
    QString gCodCli;
    QString gCodSec;
    QString gCtaCli;
    qint64 gCtaCod = 0;
    QString gCtaTcu;
    double gComCcb = 0;

    // The buyer of a cross.
    QString gCodClc;
    QString gCodSe1;
    QString gCtaClc;
    qint64 gCtaCoc = 0;
    QString gCtaTcc;
    double gComCcc = 0;
};

/// Written just before a lookup opens, and read by it.
struct Seleccion {
    QString gPizara;
    QString gLstTipOrd;
    QString gLstCodMer;
    QString gLstCodCcm;
    QString gLstCaopaf;
    QString gLstModNeg;
    QString gLstCatiex;
    QString gLstCotiex;
    int gTopEmisiones = 0;
    int gLeftEmisiones = 0;
    QString gOrden = "A"; ///< The direction of the next sort by a column: "A" or "D".
};

} // namespace kob
