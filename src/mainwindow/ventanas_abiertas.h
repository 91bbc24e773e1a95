#pragma once

#include "core/contexto.h"

/// What the main window does to the others, through the registry. None of these touches a window that is not open.
namespace kob::avisos {

void Refrescar(Contexto& ctx, const QString& ventana);
void IrALaPrimeraFila(Contexto& ctx, const QString& ventana);
void ActualizarEnPrimeraFila(Contexto& ctx, const QString& ventana);
void ActualizarConservandoFila(Contexto& ctx, const QString& ventana);

/// Switches those keys of the window's command bar.
void Habilitar(Contexto& ctx, const QString& ventana, const QStringList& teclas, bool habilitadas = true);

void CerrarPizarras(Contexto& ctx);

} // namespace kob::avisos
