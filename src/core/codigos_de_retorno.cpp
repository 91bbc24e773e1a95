#include "core/codigos_de_retorno.h"

#include <algorithm>

namespace kob {
namespace {

struct Rechazo {
    int codigo;
    const char* mensaje; ///< "%1" stands for the offer.
};

constexpr Rechazo kRechazos[] = {
    {0, "No se puede establecer comunicacion desde el equipo"},
    {2, "El usuario no tiene sesiones disponibles"},
    {3, "El equipo utilizado esta registrado como conectado al sistema"},
    {4, "El equipo no esta autorizado para conectarse al sistema"},
    {5, "El servidor no esta disponible"},
    {6, "El usuario ha sido bloqueado"},
    {7, "No se puede eliminar la conexión del usuario."},
    {8, "Usuario no conectado."},
    {9, "No se puede bloquear el usuario."},
    {10, "La operación no aplica para el tipo de usuario."},
    {11, "No se puede eliminar la conexion que origino la oferta"},
    {12, "No se puede agregar la conexión del usuario"},
    {19, "Operación no realizada.Oferta fuera de tiempo"},
    {20, "Accion cancelada porque no esta activa la sesion"},
    {31, "Operación no realizada. Oferta %1 no está disponible"},
    {32, "No hay ofertas disponibles para eliminar"},
    {34, "Operación no realizada. Oferta %1 no está disponible"},
    {35, "Monto disponible es menor al requerido"},
    {36, "Operación no realizada. Oferta %1 no está disponible"},
    {37, "Operación no realizada. Registro problemas el ingreso de la oferta"},
    {38, "Operación no realizada. Registro problemas la operación calzada"},
    {39, "El precio esta fuera de la banda de precios"},
    {40, "No se puede obtener el precio inicial y final  de la banda de precios"},
    {45, "Operación no realizada. Oferta previa %1 no está disponible"},
    {51, "No se puede obtener la ip activa."},
    {52, "No se puede actualizar el mercado."},
    {53, "Usuario conectado a ese mercado en otro equipo."},
    {54, "El mercado esta bloqueado para el usuario."},
    {55, "No se puede desbloquear el usuario."},
    {57, "Operación no realizada. Registro problemas la operación cerrada"},
    {58, "La operación no aplica para el tipo de mercado y/o modalidad de negociación"},
    {59, "Oferta fuera de tiempo para negociar a T+0"},
    {60, "La operación no aplica para el tipo de oferta"},
    {61, "La contraparte que ingresa la compra no corresponde con la definida en la venta"},
    {62, "Las caracteristicas de las ofertas de compra y venta no cumplen con las reglas del calce"},
    {63, "El monto no cumple con las reglas del calce"},
    {64, "El saldo no cumple con las reglas del calce"},
    {65, "El plazo de la liquidación de la compra no corresponde con las condiciones de la venta"},
    {66, "No se pude obtener el monto de amortización para calcular el nuevo multiplo y minimo"},
    {67, "No se puede realizar el calce de la oferta"},
    {68, "Condición especial invalida"},
    {69, "No se puede actualizar la orden"},
    {70, "La operación no aplica para el tipo de emisión"},
    {71, "No se puede obtener el monto minimo y/o múltiplo para la emisión"},
    {72, "No se puede realizar la verificación de calce total"},
    {79, "No se puede obtener la confirmación del servidor "},
    {80, "Esta es una verificacion del flujo del servidor del KOB"},
};

} // namespace

QString Manejo_Errores(int codigo, const QString& oferta) {
    const auto rechazo = std::ranges::find(kRechazos, codigo, &Rechazo::codigo);
    if (rechazo == std::end(kRechazos)) {
        return "Opción Invalida .... Revise la version de su programa.";
    }
    return QString(rechazo->mensaje).replace("%1", oferta);
}

} // namespace kob
