// The menu's entries, and which of them each kind of user sees in each market.

#include "mainwindow/menu.h"

namespace kob {
namespace {

// Default condition of an entry. Thanks to it the pointer is set in every row of the table, and
// ConfiguracionMenu calls it without a null check.
bool siempre(const Contexto&) {
    return true;
}

// Entries with this condition are added to the bar but hidden at each configuration. Their keys
// still have an action in SmartMenuBar_ClickOpcion.
bool nunca(const Contexto&) {
    return false;
}

/// Sees the offers that are not on the boards: the previous ones and those at agreed prices.
bool veOtrasOfertas(const Contexto& ctx) {
    // Access "C" passes even with module "M"; any other access needs a module other than "M";
    // access "O" is refused whatever the module.
    return (ctx.usuario.gAcceso == "C" || ctx.usuario.gModulo != "M") && ctx.usuario.gAcceso != "O";
}

// The same letter plays opposite parts in the two fields: "O" is required as module and excluded
// as access.
bool registra(const Contexto& ctx) {
    return ctx.usuario.gModulo == "O" && ctx.usuario.gAcceso != "O";
}

bool opera(const Contexto& ctx) {
    return ctx.usuario.esOperadorDeCasa();
}

// The key serves to add the entry, to show or hide it and to recognise its click. The condition is
// a plain function pointer, so a lambda given here cannot capture and must take all it needs from
// the context.
struct Opcion {
    const char* clave;
    const char* titulo; ///< Empty for a separator.
    bool (*visible)(const Contexto&) = siempre;
};

// The heading is an entry too, so that it can carry a condition, which then governs all the
// entries below it.
struct Menu {
    Opcion titulo;
    std::vector<Opcion> opciones;
};

// Separators have keys of their own so that they can be hidden: Separador2 follows the same
// condition that both Cruces entries need, and does not stay behind without them. Ofertas_Previas
// asks for market "R" and Aplicaciones for "O", so the two are never shown together.
const Menu kMenus[] = {
    {{"Pizarras", "&Pizarras"},
     {{"Ofertas", "Ofertas"},
      {"Proximas_Subasta", "Próximas a Subasta"},
      {"Particiones_Pujas", "Particiones y/o Pujas"},
      {"Cerradas", "Cerradas"},
      {"Separador1", ""},
      {"Abrir_Todas", "Abrir Todas"},
      {"Cerrar_Todas", "Cerrar Todas"},
      {"Separador3", ""},
      {"Actualizar_Todas", "Actualizar Todas"},
      {"Actualizar_Estado", "Actualizar Barra Estado"}}},
    {{"Ofertas_Previas", "&Ofertas Previas",
      [](const Contexto& ctx) { return ctx.mercado.gMercado == "R" && veOtrasOfertas(ctx); }},
     {{"Ingreso", "Ingreso", registra},
      {"Traslado", "Traslado", registra},
      {"Consulta", "Consulta", [](const Contexto& ctx) { return ctx.usuario.esAdministrador(); }}}},
    {{"Aplicaciones", "&Aplicaciones",
      [](const Contexto& ctx) { return ctx.mercado.gMercado == "O" && veOtrasOfertas(ctx); }},
     {{"Precios_Convenidos_Primario", "Precios Convenidos Primario",
       [](const Contexto& ctx) { return ctx.parametros.gParPP == "S"; }},
      {"Consulta_Precios_Convenidos_Primario", "Consulta Precios Convenidos Primario", nunca},
      {"Precios_Convenidos_Secundario", "Precios Convenidos Secundario"},
      {"Consulta_Precios_Convenidos_Secundario", "Consulta Precios Convenidos Secundario", nunca},
      {"Separador2", "", opera},
      {"Cruces_Primario", "Cruces Primario",
       [](const Contexto& ctx) { return ctx.parametros.gParPC == "S" && opera(ctx); }},
      {"Cruces_Secundario", "Cruces Secundario", opera}}},
    {{"Mantenimientos", "&Mantenimientos"},
     {{"Informacion_Cliente", "Información Auxiliar Cliente", registra},
      {"Cambio_Clave", "Cambio de Clave de Acceso"}}},
    {{"Ayuda", "A&yuda"}, {{"Ayuda_Contenido", "Ayuda y Contenido\tF1"}, {"Acerca_Kob", "Acerca del KOB"}}},
    {{"Salir", "Salir"}, {{"Salida", "&Salida"}}},
};

} // namespace

// Adds everything, whatever the user may see; hiding is left to ConfiguracionMenu. addEntry is not
// told its menu, so the entries must follow their own addMenu and precede the next one.
void FrmZANTOMenu::crearMenu() {
    for (const Menu& menu : kMenus) {
        SmartMenuBar.addMenu(menu.titulo.clave, menu.titulo.titulo);
        for (const Opcion& opcion : menu.opciones) {
            SmartMenuBar.addEntry(opcion.clave, opcion.titulo);
        }
    }
}

// Conditions are evaluated only during this call, so it has to run again after the user, the
// market or the parameters change. It works on the keys that crearMenu added.
void FrmZANTOMenu::ConfiguracionMenu() {
    for (const Menu& menu : kMenus) {
        const bool visible = menu.titulo.visible(ctx);
        SmartMenuBar.setShown(menu.titulo.clave, visible);
        for (const Opcion& opcion : menu.opciones) {
            // A hidden menu hides its entries without asking their conditions. In market "R",
            // Cruces_Secundario is hidden even for a house operator, because Aplicaciones needs
            // "O".
            SmartMenuBar.setShown(opcion.clave, visible && opcion.visible(ctx));
        }
    }

    setCaption("KOB - Mernivo (" + ctx.mercado.gNomMercado + ")");
    setBackColor(ctx.colores.gColorB1);
    SmartMenuBar.setColors(ctx.colores.gColorB1, ctx.colores.gColorB2);

    const Usuario& usuario = ctx.usuario;
    SmartStatusBar.setCaption("Usuario", " Usuario: " + usuario.gUsuario + "  ");
    SmartStatusBar.setCaption("Version", " KOB Versión: " + VersionNumber() + "  ");
    SmartStatusBar.setCaption("Casa", " Casa: (" + usuario.gCasa + ") " + usuario.gNomCortoCasa.trimmed() + "  ");
    SmartStatusBar.setCaption("Mercado",
                              ctx.mercado.esReportos() ? " Mercado: Reportos " : " Mercado: Primario-Secundario ");
}

} // namespace kob
