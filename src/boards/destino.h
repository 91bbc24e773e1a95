#pragma once

#include "core/ventana.h"

namespace kob::estado {

enum class Destino {
    Ninguno,
    IngresoPrimario,
    IngresoSecundario,
    IngresoDeReportos,
    Administracion,
    DetalleDeMercado,
    DetalleDeEmision,
    DetalleDeCDN,
    DetalleDeReporto,
};

/// What a command of the market-state board comes to, once it has filled the hand-over: a window, a refusal or nothing.
struct Desenlace {
    Destino destino = Destino::Ninguno;
    QString rechazo;
    QStringList controlesOcultos;  ///< Of the window, hidden after its load.
    std::optional<db::Row> titulo; ///< For the CDN and the repo detail.
};

inline Desenlace Rechazo(const QString& mensaje) {
    return {.rechazo = mensaje};
}

inline const QString kGarantiaVencida = "Garantía para operar vencida";
inline const QString kOfertaNoDisponible = "Oferta no disponible ...Verifique";

/// Shows the refusal, or the window, modally over the board.
void Mostrar(Ventana& pizarra, const Desenlace& desenlace);

} // namespace kob::estado
