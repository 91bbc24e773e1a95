// The dealing server's notifications.

#include "core/envio.h"
#include "mainwindow/cambios_de_sesion.h"
#include "mainwindow/menu.h"
#include "mainwindow/ventanas_abiertas.h"

namespace kob {
namespace {

bool esDeReportos(ModoAviso modo) {
    return modo == ModoAviso::PrimeraDeReportos || modo == ModoAviso::SegundaDeReportos;
}

QString mensajeDeSesion(const DatagramaAviso& aviso) {
    const std::map<ModoAviso, QString> sesiones = {
        {ModoAviso::Primario, "sesión de negociación del mercado primario "},
        {ModoAviso::Secundario, "sesión de negociación del mercado secundario "},
        {ModoAviso::PrimeraDeReportos, "primera sesión de negociación del mercado de reporto "},
        {ModoAviso::SegundaDeReportos, "segunda sesión de negociación del mercado de reporto "},
    };
    const std::map<TipoAviso, QString> sucesos = {
        {TipoAviso::SesionIniciada, "ha sido inicializada"}, {TipoAviso::SesionFinalizada, "ha finalizado"},
        {TipoAviso::SesionDetenida, "ha sido detenida"},     {TipoAviso::SesionReanudada, "ha sido reanudada"},
        {TipoAviso::DuracionCambiada, "ha sido cambiada"},
    };
    return (aviso.tipo == TipoAviso::DuracionCambiada ? "La duración de la " : "La ") + sesiones.at(aviso.modo) +
           sucesos.at(aviso.tipo);
}

const char* ventanaDeOtrasOfertas(const Contexto& ctx) {
    if (!ctx.mercado.esReportos()) {
        return ventanas::FrmZanto270000;
    }
    return ctx.desktop.IsLoaded(ventanas::FrmZanto130000) ? ventanas::FrmZanto130000 : ventanas::FrmZanto520000;
}

} // namespace

void FrmZANTOMenu::socket_DataArrival(const DatagramaAviso& aviso) {
    switch (aviso.tipo) {
        using enum TipoAviso;
        case Ofertas:
            avisos::Refrescar(ctx, ventanas::FrmZANTO101000);
            return avisos::Refrescar(ctx, ventanas::FrmZANTO120100);
        case ProximasASubasta:
            return avisos::Refrescar(ctx, ventanas::FrmZanto210000);
        case Parametros:
            return LoadParametros(ctx, ctx.mercado.gMercado);
        case ConvenidosOPrevias:
            return avisos::ActualizarConservandoFila(ctx, ventanaDeOtrasOfertas(ctx));
        case UsuarioBloqueado:
        case AplicacionCerrada:
            return; // Served wherever the port is held: see `TomarAvisos`.
        case SesionIniciada:
        case SesionFinalizada:
        case SesionDetenida:
        case SesionReanudada:
        case DuracionCambiada:
            return atenderSesion(aviso);
        case DiaCerrado:
            // No command that began before the close sends another record.
            interrumpir(true, true, true);
            EstadoSesion();
            avisos::AplicarCierreDelDia(ctx);
            return avisar("Se ha realizado el cierre del día");
    }
}

void FrmZANTOMenu::interrumpir(bool primaria, bool secundaria, bool cierre) {
    const auto contar = [cierre](int& interrupciones, std::vector<int>& cierres) {
        ++interrupciones;
        if (cierre) {
            cierres.push_back(interrupciones);
        }
    };
    if (primaria) {
        contar(ctx.mercado.interrupcionesP, ctx.mercado.cierresP);
    }
    if (secundaria) {
        contar(ctx.mercado.interrupcionesS, ctx.mercado.cierresS);
    }
    RetirarPreguntaInterrumpida(ctx);
}

void FrmZANTOMenu::avisar(const QString& texto) {
    // What a record got is read first, in the windows that the notice greys as in those that it closes.
    ctx.desktop.showNotice({texto, "Atención", ui::Icon::Information});
}

void FrmZANTOMenu::atenderSesion(const DatagramaAviso& aviso) {
    if (aviso.modo == ModoAviso::Ninguno) {
        return;
    }
    if (esDeReportos(aviso.modo) != ctx.mercado.esReportos()) {
        HoraServidor();
    } else {
        // Counted before anything is read, which may fail: from now on no command that began before the stop or the end
        // sends another record in that session, as the exchange's halt cancels what had not gone.
        if (aviso.tipo == TipoAviso::SesionDetenida || aviso.tipo == TipoAviso::SesionFinalizada) {
            const bool secundaria = aviso.modo == ModoAviso::Secundario;
            interrumpir(!secundaria, secundaria, false);
        }
        EstadoSesion();
        if (aviso.tipo == TipoAviso::SesionIniciada) {
            LoadParametros(ctx, ctx.mercado.gMercado);
        }
        if (aviso.tipo != TipoAviso::DuracionCambiada && !avisos::AplicarCambioDeSesion(ctx, aviso)) {
            return;
        }
    }
    // Of changes that come faster than the dealer reads them, such as stops and resumes behind an open box, only
    // those that the last box of the session did not tell are told. Each change of the duration is another one.
    const QString mensaje = mensajeDeSesion(aviso);
    if (std::exchange(ultimosAvisos_[aviso.modo], mensaje) != mensaje || aviso.tipo == TipoAviso::DuracionCambiada) {
        avisar(mensaje);
    }
}

/// All but the boards and the client administration, which go with this window. Neither a failure nor
/// a refusal keeps one open.
void FrmZANTOMenu::CerrarVentanas() {
    using namespace ventanas;
    for (const char* ventana :
         {frmListaValores, frmAcerca, FrmZANTOBEmisiones, FrmZANTOEmisiones, FrmZANTO620001, frmZANTO610001b,
          FrmZANTO632000, FrmZanto120000, frmZANTO120001, FrmZANTO120100, FrmZanto110000, FrmZanto130000,
          FrmZanto520000, FrmZANTO110100, FrmZANTO110200, FrmZanto270000}) {
        if (const auto abierta = ctx.desktop.find(ventana); abierta && !abierta->unload()) {
            abierta->discard();
        }
    }
}

} // namespace kob
