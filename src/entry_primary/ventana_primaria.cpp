#include "entry_primary/ventana_primaria.h"

#include <QScopedValueRollback>

#include "entry_primary/orden.h"
#include "rules/consultas_de_parte.h"

namespace kob {

using namespace primario;

FrmZANTO110100::FrmZANTO110100(Contexto& ctx)
    : VentanaDeOferta(ctx, {ventanas::FrmZANTO110100, " KOB - DAzezivod -", 5520, 5970}, {5460 - kAnchoDeLaBarra, 5400},
                      false) {
    disenar();
    conectar();

    std::vector<ui::Control*> orden{&REMATE, &CODCCP, &OptCVC[kVenta], &OptCVC[kCruzada], &CODMIE,
                                    &Text1,  &VALORX, &PLAORD,         &PRECIO,           &VALNOM};
    std::ranges::copy(primero.controles(), std::back_inserter(orden));
    std::ranges::copy(comprador.controles(), std::back_inserter(orden));
    orden.insert(orden.end(), {&BANDER, &SUIComandos});
    setTabOrder(orden);
}

BloqueDeCliente FrmZANTO110100::crearBloque(Lado lado, int left) {
    return {*this, this, {Pantalla::Primario, lado, left, 3420, 420}, [this] {
                return OfertaDelBloque{oferta_.TIPORD, oferta_.CODMER, CODCCM.text(), oferta_.derechos.mNegAfp};
            }};
}

void FrmZANTO110100::conectar() {
    primero.emparejar(comprador);
    REMATE.onChange = [this] { REMATE_Click(); };
    BANDER.onChange = [this] { BANDER_Click(); };
    for (ui::Option& opcion : OptCVC) {
        opcion.onSelect = [this] { OptCVC_Click(); };
    }

    CODMIE.onValidate = [this] { return CODMIE_Validate(); };
    CODCCP.onValidate = [this] { return CODCCP_Validate(); };
    VALORX.onValidate = [this] { return VALORX_Validate(); };
    PRECIO.onValidate = [this] { return PRECIO_Validate(); };
    VALNOM.onValidate = [this] { return VALNOM_Validate(); };
    CODMIE.onReset = [this] { CODMIE_Cambio(); };
    CODCCP.onReset = [this] { CODCCP_Cambio(); };
    AlPulsarF9(CODMIE, [this] { ListaUsuarios(); });
    AlPulsarF9(CODCCP, [this] { ListaCasas(); });
    AlPulsarF9(VALORX, [this] { listaDeEmisiones(); });
}

void FrmZANTO110100::onLoad() {
    oferta_.gModoIngreso = ctx.apertura.gModoIngreso;
    colocarBajoElMenu(3075);
    CargarDatosOferta();
    AplicarColores();
    attempt([this] { conexion.abrir(caption()); });
    darForma();
}

void FrmZANTO110100::onActivate() {
    if (std::exchange(mPrimeraActivacion, false) && !revisarLoEntregado()) {
        unload();
    }
}

/// False when something is refused that the user cannot mend here.
bool FrmZANTO110100::revisarLoEntregado() {
    const QScopedValueRollback activando(mActivando, true);
    if (ctx.usuario.esAdministrador()) {
        if (oferta_.esModificacion() && !ExisteCasa(conexion, CODCCM.text())) {
            tell(kCasaInvalida);
            return false;
        }
        CODMIE_Validate();
    }
    if (VALORX.isEmpty()) {
        return true;
    }
    if (!VALORX_Validate() || !PLAORD_Validate()) {
        return false;
    }
    if (!oferta_.esModificacion()) {
        return PRECIO_Validate() && VALNOM_Validate();
    }
    // A modification can mend these two, and is told again at each activation until it has.
    const bool precioValido = PRECIO_Validate();
    mPrimeraActivacion = !VALNOM_Validate() || !precioValido;
    CODMIE.focus();
    return true;
}

Revision FrmZANTO110100::revision() {
    Oferta oferta{oferta_};
    oferta.CODMIE = CODMIE.text();
    oferta.CODCCM = CODCCM.text();
    oferta.CODCCP = CODCCP.text();
    oferta.VALORX = VALORX.text();
    oferta.PLAORD = PLAORD.value();
    oferta.PRECIO = PRECIO.value();
    oferta.VALNOM = VALNOM.value();
    oferta.FECVEN = FECVEN.value();
    oferta.primera = primero.valores();
    oferta.comprador = comprador.valores();
    oferta.miembroSinAsignar = oferta_.esModificacion() ? !CODMIE.accepted() : oferta_.esNueva() && CODMIE.enabled();
    oferta.emisionSinAsignar = VALORX.enabled();
    return {oferta, ctx, conexion};
}

void FrmZANTO110100::AceptarOferta() {
    mostrarValorDeOperacion();
    Revision oferta = revision();
    const Veredicto veredicto = RevisarOferta(oferta);
    oferta_ = oferta;
    if (!Aprobar(*this, veredicto)) {
        return;
    }
    if (oferta.esModificacion() && oferta.CODMIE == oferta.CODMIE2 && oferta.PRECIO == oferta.PRECIO2 &&
        oferta.VALNOM == oferta.VALNOM2) {
        cerrarSinCambios();
        return;
    }
    const RegistroOrden orden = LlenarOrden(oferta, ctx.usuario.gUsuario);
    enviar(orden, TextoDeAccion(oferta, orden), ReferenciaDeOrden(orden));
}

} // namespace kob
