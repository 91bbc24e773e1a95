/*
 * Brings the open windows into line with a market session that has started, resumed, stopped or
 * finished, and with the day's close. A CambioDeSesion lives for one notification: it turns the
 * type into a state letter, checks that against the session states in ctx.mercado and takes one of
 * four paths, by opening or closing and by reportos or ordinary market. The paths enable or
 * disable keys, unload entry windows and refresh the rest. The key rules read the states in
 * ctx.mercado, not the notification, so stale states would give wrong keys.
 */
#include "mainwindow/cambios_de_sesion.h"

#include "core/ventanas.h"
#include "mainwindow/ventanas_abiertas.h"
#include "offer_admin/precios_convenidos.h"
#include "platform/ui/fields.h"
#include "platform/ui/window.h"
#include "rules/mercados.h"

namespace kob::avisos {
namespace {

constexpr const char* kPizarra = ventanas::FrmZANTO101000;
constexpr const char* kDetalle = ventanas::FrmZanto120000;
constexpr const char* kAdministracion = ventanas::FrmZANTO120100;
constexpr const char* kConvenidos = ventanas::FrmZanto270000;
constexpr const char* kPrevias = ventanas::FrmZanto130000;
constexpr const char* kTraslado = ventanas::FrmZanto520000;

const QStringList kTeclasDePizarra = {"F2", "F3", "F4", "F6"};
const QStringList kTeclasDeAdministracion = {"F7", "F9", "F12"};
const QStringList kTeclasDePrevias = {"F2", "F4", "F6", "F8", "F12"};
const QStringList kTeclasDeTraslado = {"F10", "F11", "F12"};

/// The ways in which starting and resuming differ, like those of finishing and stopping, are deliberate.
class CambioDeSesion {
public:
    CambioDeSesion(Contexto& ctx, const DatagramaAviso& aviso)
        : ctx(ctx),
          aviso(aviso),
          estado(aviso.tipo == TipoAviso::SesionFinalizada ? "C"
                 : aviso.tipo == TipoAviso::SesionDetenida ? "D"
                                                           : "A") {}

    bool aplicar() {
        const bool reportos = ctx.mercado.esReportos();
        // In reportos only the primary state counts. A stop announces "D": with primary "A" and
        // secondary "D" the ordinary market goes on from here, while reportos returns false.
        if (!primariaEn(estado) && (reportos || !secundariaEn(estado))) {
            return false;
        }
        if (estado == "A") {
            reportos ? abrirReportos() : abrirOrdinario();
        } else {
            reportos ? cerrarReportos() : cerrarOrdinario();
        }
        if (inicia()) {
            ActualizarEnPrimeraFila(ctx, ventanas::FrmZanto210000);
            ActualizarEnPrimeraFila(ctx, ventanas::FrmZanto230000);
        }
        return true;
    }

private:
    bool inicia() const { return aviso.tipo == TipoAviso::SesionIniciada; }
    bool finaliza() const { return aviso.tipo == TipoAviso::SesionFinalizada; }
    bool primariaEn(const QString& letra) const { return ctx.mercado.gEstadoSesionP == letra; }
    bool secundariaEn(const QString& letra) const { return ctx.mercado.gEstadoSesionS == letra; }
    bool abierta(const char* ventana) const { return ctx.desktop.IsLoaded(ventana) > 0; }
    bool opera() const { return ctx.usuario.esOperadorDeCasa(); }

    void abrirReportos() {
        if (abierta(kPizarra)) {
            reglaDePizarra();
            if (inicia()) {
                ActualizarEnPrimeraFila(ctx, kPizarra);
            }
            if (!abierta(kDetalle)) {
                reglaDeAdministracion();
            } else if (opera()) {
                ponerTraslado(true);
            } else if (inicia()) {
                IrALaPrimeraFila(ctx, kDetalle);
            }
        }
        // The transfer window takes precedence over the previous offers, which are touched only
        // when it is closed and the session starts, not when it resumes.
        if (abierta(kTraslado)) {
            // For a user who is not a house operator the list is empty, so no key is named for
            // enabling.
            Habilitar(ctx, kTraslado, opera() ? kTeclasDeTraslado : QStringList());
            if (opera() || inicia()) {
                ActualizarEnPrimeraFila(ctx, kTraslado);
            }
        } else if (inicia()) {
            Habilitar(ctx, kPrevias, ctx.usuario.gModulo == "O" ? kTeclasDePrevias : QStringList());
            ActualizarEnPrimeraFila(ctx, kPrevias);
        }
    }

    void abrirOrdinario() {
        if (abierta(kPizarra)) {
            reglaDePizarra();
            if (!abierta(kDetalle)) {
                reglaDeAdministracion();
            } else if (opera() && afectaAlDetalle()) {
                ponerTraslado(true);
            } else if (inicia()) {
                ActualizarEnPrimeraFila(ctx, kDetalle);
            }
        }
        const QString& mercado = ctx.apertura.gMercadoPC;
        // The agreed offers get their keys back only if their own market is in progress. With
        // gMercadoPC "s", primary "A" and secondary "D", this call is skipped but the window is
        // still refreshed.
        if ((mercado == "p" && primariaEn("A")) || (mercado == "s" && secundariaEn("A"))) {
            Habilitar(ctx, kConvenidos, FrmZanto270000::teclasDelUsuario(ctx));
        }
        ActualizarEnPrimeraFila(ctx, kConvenidos);
    }

    void cerrarReportos() {
        // The first case that fits decides the work: the transfer window, then the previous offers
        // (on a finish only), then the board. The first two also reach the last line, which
        // disables the board's keys; with none of them the method returns early.
        if (abierta(kTraslado)) {
            Habilitar(ctx, kTraslado, opera() ? kTeclasDeTraslado : QStringList(), false);
            ActualizarEnPrimeraFila(ctx, kTraslado);
        } else if (finaliza() && abierta(kPrevias)) {
            cerrarIngreso(ventanas::FrmZanto110000);
            Habilitar(ctx, kPrevias, kTeclasDePrevias, false);
            ActualizarEnPrimeraFila(ctx, kPrevias);
        } else if (!abierta(kPizarra)) {
            return;
        } else if (!abierta(kDetalle)) {
            cerrarIngreso(ventanas::FrmZanto110000);
            Habilitar(ctx, kAdministracion, kTeclasDeAdministracion, false);
        } else if (opera()) {
            ponerTraslado(false);
        }
        Habilitar(ctx, kPizarra, kTeclasDePizarra, false);
    }

    void cerrarOrdinario() {
        // A mode other than Primario, Ninguno included, is taken as the secondary session.
        const bool primario = aviso.modo == ModoAviso::Primario;
        // aplicar lets the change through if either session is in the announced state, so the one
        // that the mode names is checked on its own. A finish of the primary that finds primary
        // "A" and secondary "C" leaves the entry window open.
        const bool confirmado = primario ? primariaEn(estado) : secundariaEn(estado);
        const char* ingreso = primario ? ventanas::FrmZANTO110100 : ventanas::FrmZANTO110200;
        if (abierta(kConvenidos)) {
            if (confirmado && ctx.apertura.gMercadoPC == (primario ? "p" : "s")) {
                cerrarIngreso(ingreso);
                Habilitar(ctx, kConvenidos, FrmZanto270000::teclasDelUsuario(ctx), false);
            }
            ActualizarEnPrimeraFila(ctx, kConvenidos);
        } else if (!abierta(kPizarra)) {
            return;
        } else if (!abierta(kDetalle)) {
            if (confirmado) {
                cerrarIngreso(ingreso);
            }
            reglaDeAdministracion();
        } else if (opera() && afectaAlDetalle()) {
            ponerTraslado(false);
        }
        // The board's keys are worked out again rather than all disabled, because the other
        // session may still be in progress.
        reglaDePizarra();
        if (finaliza()) {
            ActualizarEnPrimeraFila(ctx, kPizarra);
        }
    }

    /// Full access, and some session of the market in progress.
    bool puedeAdministrar() const {
        return ctx.usuario.gAcceso == "C" && (primariaEn("A") || (!ctx.mercado.esReportos() && secundariaEn("A")));
    }

    void reglaDePizarra() {
        // F2 follows the secondary session in the ordinary market and the primary one in reportos;
        // F3 follows the primary in both. In the ordinary market with primary "C" and secondary
        // "A", a house operator keeps F2 and loses F3, while F4 and F6 stay on if gAcceso is "C".
        const bool reportos = ctx.mercado.esReportos();
        Habilitar(ctx, kPizarra, {"F2"}, opera() && (reportos ? primariaEn("A") : secundariaEn("A")));
        Habilitar(ctx, kPizarra, {"F3"}, (reportos ? opera() : ctx.usuario.gAcceso == "C") && primariaEn("A"));
        Habilitar(ctx, kPizarra, {"F4", "F6"}, puedeAdministrar());
    }

    void reglaDeAdministracion() {
        // In reportos F7 also asks for a house operator; F9 and F12 do not.
        Habilitar(ctx, kAdministracion, {"F7"}, puedeAdministrar() && (opera() || !ctx.mercado.esReportos()));
        Habilitar(ctx, kAdministracion, {"F9", "F12"}, puedeAdministrar());
    }

    /// The detail shows its transfer panel for offers of a session that is now in the announced state.
    bool afectaAlDetalle() const {
        // The result of find is dereferenced, so callers test abierta(kDetalle) first.
        const std::shared_ptr<ui::Window> detalle = ctx.desktop.find(kDetalle);
        const QString& mercado = detalle->control<ui::TextField>("CODMER").text();
        return detalle->control("PctIngreso").visible() &&
               ((EsDePrimario(mercado) && primariaEn(estado)) || (EsDeSecundario(mercado) && secundariaEn(estado)));
    }

    void ponerTraslado(bool habilitado) {
        // Only disabling unloads these two windows, and it does so before the panel goes off. The
        // refresh at the end follows in both cases.
        if (!habilitado) {
            ctx.desktop.unload(ventanas::FrmZANTO620001);
            ctx.desktop.unload(ventanas::frmListaValores);
        }
        ctx.desktop.find(kDetalle)->control("PctIngreso").setEnabled(habilitado);
        Habilitar(ctx, kDetalle, {"Traslado", "Limpiar"}, habilitado);
        ActualizarEnPrimeraFila(ctx, kDetalle);
    }

    /// The lookups above it go first, topmost first, and the half-written offer is lost.
    void cerrarIngreso(const char* ventana) { ctx.desktop.unload(ventana); }

    Contexto& ctx;
    DatagramaAviso aviso;
    QString estado; ///< The one that the notification announces.
};

} // namespace

bool AplicarCambioDeSesion(Contexto& ctx, const DatagramaAviso& aviso) {
    return CambioDeSesion(ctx, aviso).aplicar();
}

void AplicarCierreDelDia(Contexto& ctx) {
    // One window is refreshed: the board in the ordinary market; in reportos the previous offers
    // if they are open, otherwise the transfer window.
    if (!ctx.mercado.esReportos()) {
        ActualizarEnPrimeraFila(ctx, kPizarra);
    } else if (ctx.desktop.IsLoaded(kPrevias)) {
        // Previous offers can now be entered for the next day.
        Habilitar(ctx, kPrevias, kTeclasDePrevias);
        ActualizarEnPrimeraFila(ctx, kPrevias);
    } else {
        ActualizarEnPrimeraFila(ctx, kTraslado);
    }
}

} // namespace kob::avisos
