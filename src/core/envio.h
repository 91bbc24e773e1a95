#pragma once

#include "core/codigos_de_retorno.h"
#include "core/contexto.h"
#include "core/registros.h"

/// The sending of records. Each call blocks until the dealing server replies, and returns its code.
namespace kob {

enum class OperacionSesion { Ingreso = 1, SalidaDelPrograma = 5, IngresoAlMercado = 30, SalidaDelMercado = 31 };

int EnviarSesion(Contexto& ctx, OperacionSesion operacion);
int EnviarOrden(Contexto& ctx, const RegistroOrden& orden);
int EnviarSubasta(Contexto& ctx, const RegistroSubasta& subasta);
/// Has every desk read the previous offers again.
int EnviarSenal(Contexto& ctx);

/// Logs the action as done or as refused. Returns the refusal's message, or nothing when it was accepted.
std::optional<QString> AnotarRespuesta(Contexto& ctx, const QString& origen, const QString& accion, int codigo,
                                       const QString& oferta = {});

} // namespace kob
