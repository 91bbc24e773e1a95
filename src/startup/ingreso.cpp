/*
 * Signs the user in, in two stages: the database checks name, password, access and state, then the
 * dealing server is asked to accept the session. frmLogin loads the splash and waits until the
 * splash shows it. aceptar runs one attempt, and a refusal leaves the window open until the limit
 * is reached. Success and cancel both end in terminar, which closes gConexion, tells the splash
 * and unloads. The splash goes by gError, not by the text it is handed.
 */
#include "startup/ingreso.h"

#include "core/consultas_de_sesion.h"
#include "core/envio.h"
#include "mainwindow/ilustraciones.h"
#include "startup/inicio.h"

namespace kob {
namespace {

constexpr int kIntentosPermitidos = 3;

std::optional<db::Row> SelectUsuarioLogin(Contexto& ctx) {
    // The joins are inner: a user whose seg_codcas or seg_codgrp has no match gives no row at all,
    // and UsuarioBase then treats the name as unknown. tomarUsuario reads the columns by the
    // aliases given here, so the two have to change together.
    return ctx.gConexion.fila(
        db::Sql("Select") + ClaveEnClaro(ctx, "a.seg_fecreg") +
        db::Sql("Clave,a.seg_codcas Casa,seg_codacb Agente,ttr_modulo Modulo,ttr_acceso Acceso,seg_camclv,seg_feccam,"
                "seg_estado,b.tmv_nomcor Ncasa,b.tmv_nomcas,b.tmv_tipope,b.tmv_ctacli,b.tmv_ctacod,b.tmv_ctatcu "
                "from seg_usuario a,tmv_casas b,ttr_grupo_rol c "
                "where a.seg_codusu=? and a.seg_codcas=b.tmv_codcas and a.seg_codgrp=c.ttr_codgrp",
                ctx.usuario.gUsuario));
}

// No row and a null column both read as "N", so a mark counts only when it is expressly set.
QString marcaDe(const db::Recordset& filas, const char* columna) {
    return filas.empty() ? "N" : Nvl(filas.first()[columna], "N").text();
}

void tomarUsuario(Contexto& ctx, const db::Row& fila) {
    Usuario& usuario = ctx.usuario;
    usuario.gCodUsuario = usuario.gUsuario;
    usuario.gCasa = fila["Casa"].text();
    usuario.gNomCortoCasa = fila["Ncasa"].text();
    usuario.gNomCasa = fila["tmv_nomcas"].text();
    usuario.gAgente = fila["Agente"].text();
    usuario.gTipoOperacion = fila["tmv_tipope"].text();
    usuario.cuentaCasa = {fila["tmv_ctacli"].text(), Nvl(fila["tmv_ctacod"], 0).integer(), fila["tmv_ctatcu"].text()};
    // Module "A" is kept as "M", so code that tests gModulo has to look for "M".
    usuario.gModulo = fila["Modulo"] == "A" ? "M" : fila["Modulo"].text();
    usuario.gAcceso = fila["Acceso"].text();
    // The day itself counts as expired: with seg_feccam on the 10th, the password is due on the
    // 10th already, not on the 11th.
    usuario.gClaveVencida = fila["seg_feccam"].date() <= QDate::currentDate();
    usuario.gCambiarClave = fila["seg_camclv"] == "S";
    usuario.gParcas = marcaDe(Selectparcas(ctx.gConexion, usuario.gCasa), "parcas");
}

void tomarDerechos(Contexto& ctx) {
    Usuario& usuario = ctx.usuario;
    const db::Recordset derechos = Select_Habilita(ctx.gConexion, usuario.gCasa, usuario.gUsuario);
    usuario.gTitex1 = marcaDe(derechos, "ttr_titex1");
    usuario.gTitex2 = marcaDe(derechos, "ttr_titex2");
    usuario.gNegAfp = marcaDe(derechos, "ttr_negafp");
    usuario.gRepAcc = marcaDe(derechos, "ttr_repacc");
    usuario.gOpeGar = marcaDe(derechos, "ttr_opegar");
}

} // namespace

// A card that stands on the splash, between its title and its picture.
frmLogin::frmLogin(Contexto& ctx) : Ventana(ctx, {ventanas::frmLogin, "Login - Módulo Operativo", 4200, 2130}) {
    setBackColor(ilustraciones::kBlanco);
    Label1.setForeColor(16384);
    txtUserName.setFont({.points = 9});
    txtPassword.setFont({.points = 9});
    ilustraciones::vestir(cmdOK);
    ilustraciones::vestir(cmdCancel);
    cmdOK.onClick = [this] { aceptar(); };
    cmdCancel.onClick = [this] { cancelar(); };
}

void frmLogin::onLoad() {
    const ui::Place pantalla = ui::screenPlace();
    moveTo(pantalla.left + (pantalla.width - place().width) / 2 - 1000,
           pantalla.top + (pantalla.height - place().height) / 2 + 400);
    ctx.usuario.gIntentos = 0;
    ctx.desktop.load<frmInicio>(ctx)->show();
}

bool frmLogin::onKey(const ui::Key& tecla) {
    // Enter is left alone while a button has the focus, so that on Cancelar it does not sign in.
    if (tecla != Qt::Key_Return || !(txtUserName.hasFocus() || txtPassword.hasFocus())) {
        return false;
    }
    txtUserName.hasFocus() ? txtPassword.focus() : aceptar();
    return true;
}

void frmLogin::aceptar() {
    Variables(ctx, txtUserName.text());
    // Counted before the checks, so an attempt broken off by an error costs one as well. Two
    // refusals leave the window open; the third brings the counter to 3, logs event 6 and cancels.
    ++ctx.usuario.gIntentos;
    bool admitido = false;
    attempt([&] { admitido = UsuarioBase() && leerFechaDeIngreso(); });
    if (admitido) {
        return ingresar();
    }
    ctx.gError = "S";
    // A refusal by the dealing server counts as an attempt too, so the counter may be past the limit.
    if (ctx.usuario.gIntentos >= kIntentosPermitidos) {
        WriteLogEvento(ctx, 6, caption());
        cancelar();
    }
}

// The first check that fails decides message, event and focus: an inactive user who mistypes the
// password gets event 4, not 7. Usuario is filled before the password is compared, so it is the
// return value, not the filled fields, that says whether the user is admitted.
bool frmLogin::UsuarioBase() {
    const auto rechazar = [this](ui::TextField& foco, int evento, const ui::Message& mensaje) {
        foco.focus();
        WriteLogEvento(ctx, evento, caption());
        ctx.desktop.showBox(mensaje);
        return false;
    };
    const std::optional<db::Row> fila = SelectUsuarioLogin(ctx);
    if (!fila) {
        txtUserName.clear();
        return rechazar(txtUserName, 3, {"Usuario No Existe ...Verifique", gSigla, ui::Icon::Critical});
    }
    tomarUsuario(ctx, *fila);
    if (!EsLaClave(*fila, txtPassword.text())) {
        txtPassword.clear();
        return rechazar(txtPassword, 4, {"Clave Incorrecta ...Verifique"});
    }
    if (ctx.usuario.gAcceso.isEmpty() || ctx.usuario.gModulo.isEmpty()) {
        return rechazar(txtUserName, 5,
                        {"El usuario " + txtUserName.text() +
                         " no tiene definido los parámetros de modulo de acceso...contacte con el administrador"});
    }
    if ((*fila)["seg_estado"] == "I") {
        txtUserName.clear();
        txtPassword.clear();
        return rechazar(txtUserName, 7, {"Usuario se encuentra inactivo"});
    }
    return true;
}

bool frmLogin::leerFechaDeIngreso() {
    const db::Recordset ahora = SelectFecha(ctx.gConexion);
    if (!ahora.empty()) {
        ctx.usuario.gFechaIngreso = ahora.first()["fecha"].text();
    }
    // Without a date the attempt is refused, with no box from here.
    return !ahora.empty();
}

void frmLogin::ingresar() {
    const int respuesta = EnviarSesion(ctx, OperacionSesion::Ingreso);
    // A refusal only shows its message: the window and gConexion stay open, so that Aceptar can be
    // pressed again, and gIntentos keeps its count.
    if (const std::optional<QString> negativa = AnotarRespuesta(ctx, caption(), "Ingreso al sistema", respuesta)) {
        return tell(*negativa);
    }
    tomarDerechos(ctx);
    const Usuario& usuario = ctx.usuario;
    // Only a warning, the sign-in goes on. As marcaDe turns a missing row into "N", a user of
    // module "O" with access "R" and no row of rights gets it too.
    if (usuario.gModulo == "O" && (usuario.gAcceso == "R" || usuario.gAcceso == "C") && usuario.gOpeGar == "N") {
        tell("Garantía para operar vencida", "Atención", ui::Icon::Warning);
    }
    ctx.gConexionLogin.abrir(caption());
    terminar("Ingreso OK.");
}

void frmLogin::cancelar() {
    ctx.gError = "S";
    terminar("Ingreso Cancelado.");
}

void frmLogin::terminar(const QString& resultado) {
    ctx.gConexion.cerrar();
    // The splash may be gone, hence the test. The cast rests on this id belonging to frmInicio and
    // to no other window.
    if (const auto inicio = std::static_pointer_cast<frmInicio>(ctx.desktop.find(ventanas::frmInicio))) {
        inicio->ingresoTerminado(resultado);
    }
    unload();
}

} // namespace kob
