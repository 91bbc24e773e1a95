#pragma once

#include "core/conexion.h"

/// Look-ups of an issue, which is named by its code and its series run together. A failure throws.
namespace kob {

inline constexpr const char* kSinEmision = "A la oferta le falta ingresar código de la emisión a negociar ...Verifique";
inline constexpr const char* kEmisionSinAsignar =
    "Los valores asociados a la emisión no han sido asignados ...Presione <Enter> ";
inline constexpr const char* kEmisionNoEncontrada = "Emisión no encontrada ...Verifique";
inline constexpr const char* kEmisionNoEncontradaF9 = "Emisión no encontrada. Presione F9 para Lista de Valores.";
inline constexpr const char* kEmisionBloqueada =
    "La emisión seleccionada se encuentra bloqueada por el administrador. Comuníquese con Operaciones.";
inline constexpr const char* kAgenteSinExtranjeras =
    "El Agente Corredor no esta autorizado a operar con emisiones extranjeras ...Verifique";
inline constexpr const char* kCasaSinExtranjeras =
    "La Casa Corredora no esta autorizada a operar con emisiones extranjeras ...Verifique";
inline constexpr const char* kSinTipoDeValor = "Falta información de la emisión sobre el tipo de valor ...Verifique";
inline constexpr const char* kSinMultiplo = "No se puede obtener el Múltiplo y Mínimo para la negociación ...Verifique";
inline constexpr const char* kMultiploInvalido =
    "La emisión no tiene definido un Múltiplo y/o Mínimo válido para la negociación ...Verifique";

/// What an offer of any market takes from its issue. The default one is "no issue".
struct DatosDeEmision {
    bool esRentaVariable() const { return CODTVA == "V"; }
    bool esExtranjera() const { return COLOCA == "I"; }

    QString CODTIT;
    QString CSERIE;
    QString TIPTIT;
    double CODEMI = 0;
    QString COLOCA;
    QString CODTVA; ///< The income type.
    Date F_VENEMI;  ///< Null for shares, and where each title has a maturity of its own.
};

/// From a row of `vtr_tit_esp`.
DatosDeEmision EmisionDeFila(const db::Row& fila);

/// The text in capitals and, when it is the bare code of an active issue without a real series, with that series.
/// Given a modality, only the issues placed in it count.
QString CompletarSerie(Conexion& conexion, const QString& texto, const QString& modalidad = {});

/// The multiple and the minimum: `ttr_mulkob` and `ttr_minkob` and, after an amortisation, `ttr_mulamo` and
/// `ttr_minamo`.
std::optional<db::Row> SelectMultiplo(Conexion& conexion, const QString& emision);

bool EmisionBloqueada(Conexion& conexion, const QString& emision);

/// What goes into the log when a user types a blocked issue.
QString IntentoDeEmisionBloqueada(const QString& emision);

/// The prices between which an issue is dealt in. A bound that is not set is 0.
struct Banda {
    bool esValida() const { return PRCMIN > 0 && PRCMAX > 0; }
    bool excluye(const Number& precio) const { return precio < PRCMIN || precio > PRCMAX; }

    double PRCMIN = 0;
    double PRCMAX = 0;
};

std::optional<Banda> BuscarBandaPrecios(Conexion& conexion, const QString& emision);

/// The price at which the primary market still offers the issue. Null when it does not.
Number ObtenerPrecioPrimario(Conexion& conexion, const QString& emision);

/// Whether the issue amortises between tomorrow and the settlement of an order closed on `fecha` at T+`plazo`.
bool Hay_Amortizacion(Conexion& conexion, const QString& emision, const Number& plazo, QDate fecha);

} // namespace kob
