/*
 * Wires up the auctions window and keeps its layout, list and message area. The constructor
 * connects the grid, the fields and the socket to their handlers; onLoad then places the window,
 * starts listening and reads the auctions. FillGrid rebinds the list and decides whether it can be
 * marked. The message area joins two texts: resultado_, cleared by the operator's next key or
 * click, and mensaje_, replaced by each notice.
 */
#include "auctions/ventana_de_subastas.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include "auctions/consultas.h"
#include "auctions/lista.h"
#include "core/aspecto.h"

namespace kob {
namespace {

constexpr int kAncho = 11790;
constexpr int kAltoMinimo = 6360;
constexpr int kAltoDelPanel = 3420;

/// Runs `accion` at each key or click that reaches the window, before any of its controls sees it. The native window
/// gets each one once, whatever control then takes it.
class AccionDelOperador : public QObject {
public:
    AccionDelOperador(const QWidget& ventana, std::function<void()> accion)
        : ventana_(ventana), accion_(std::move(accion)) {
        // Filtering on the application, rather than on one widget, lets this object see events on
        // their way to the native window.
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        const bool delOperador = evento->type() == QEvent::KeyPress || evento->type() == QEvent::MouseButtonPress ||
                                 evento->type() == QEvent::MouseButtonDblClick;
        // The same press is delivered again to widgets, and those deliveries are passed over.
        // windowHandle() is asked each time because it is null until the native window exists.
        if (delOperador && objeto == ventana_.windowHandle()) {
            accion_();
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    const QWidget& ventana_;
    std::function<void()> accion_;
};

} // namespace

FrmZanto230000::FrmZanto230000(Contexto& ctx)
    : Ventana(ctx, {ventanas::FrmZanto230000, "KOB - Subastas - Particiones - Pujas", kAncho - kBorderWidth,
                    kAltoMinimo - kBorderHeight, ui::Border::Sizable}) {
    setMinimumSize(kAncho, kAltoMinimo);
    setTabOrder({&MONPAR, &POSAPE, &POSPUJ});
    PHACI2.setBoxed();
    for (ui::Panel* marco : std::initializer_list<ui::Panel*>{&FrameSubasta, &FramePosturas, &FrameMensaje}) {
        marco->setFont(kNegrita);
    }
    TDBMensaje.setFont({});

    GEXConsulta.setFont({.points = 7.5});
    GEXConsulta.setIdentity({"ttr_numsub", "ttr_fecsub"});
    GEXConsulta.onFormatRow = [&ctx](ui::RowFormat& fila) { subastas::FormatoFila(fila, ctx.mercado.esReportos()); };
    GEXConsulta.onBeforeEdit = [this](const QString& columna) { return antesDeMarcar(columna); };
    GEXConsulta.onAfterEdit = [this](const QString& columna) { marcar(columna); };

    MONPAR.onValidate = [this] { return MONPAR_Validate(); };
    POSAPE.onValidate = [this] { return POSAPE_Validate(); };
    POSAPE.onKey = [this](const ui::Key& tecla) {
        if (tecla == Qt::Key_Return) {
            ingresarPostura();
        }
        return tecla == Qt::Key_Return;
    };
    POSPUJ.onValidate = [this] { return pujaEntregada_ || POSPUJ_Validate(); };
    // Any edit makes the field a new bid, so that leaving it validates again.
    POSPUJ.onChange = [this] { pujaEntregada_ = false; };
    POSPUJ.onKey = [this](const ui::Key& tecla) { return teclaDePuja(tecla); };
    socketpuja.onDatagram = [this](const QString& datagrama) { recibir(datagrama); };
    accionDelOperador_ = std::make_unique<AccionDelOperador>(widget(), [this] {
        // std::exchange empties the result and tells whether there was one, so the text is redrawn
        // only when something goes away.
        if (!std::exchange(resultado_, {}).isEmpty()) {
            mostrarMensajes();
        }
    });
}

void FrmZanto230000::onLoad() {
    titularConElMercado();
    colocar();
    ctx.mercado.gSubastaActiva = false;
    AplicarColores();
    POSAPE.setDesign({ctx.mercado.esReportos() ? "##0.00;;0" : "###,##0.00;;0"});
    const bool puertoOcupado = !escuchar();
    ActualizarPuja();
    // mensaje_ holds a single notice, so this one is written after ActualizarPuja, where nothing
    // from that reading can replace it.
    if (puertoOcupado) {
        logPuja("Existe una Aplicación Activa ...Verifique");
    }
}

// The first of the two boards found open, in this order, gives its right edge as the place to
// start from.
void FrmZanto230000::colocar() {
    for (const char* nombre : {ventanas::FrmZANTO101000, ventanas::FrmZanto210000}) {
        if (const std::shared_ptr<Window> pizarra = desktop().find(nombre)) {
            colocarBajoElMenu(pizarra->place().right());
            return;
        }
    }
    colocarBajoElMenu();
}

void FrmZanto230000::AplicarColores() {
    setBackColor(ctx.colores.gColorB1);
    AplicarEsquema(ctx.colores, GEXConsulta);
    TDBMensaje.setForeColor(ctx.colores.gColorFM);
}

void FrmZanto230000::onActivate() {
    ctx.mercado.gSubastaActiva = true;
    enfocarPrimerCampo();
}

void FrmZanto230000::onDeactivate() {
    ctx.mercado.gSubastaActiva = false;
}

void FrmZanto230000::onResize() {
    // The width is put back to kAncho however the window was dragged; only the height is kept.
    resize(kAncho, place().height);
    const ui::Place area = clientArea();
    PctParticion.move({0, area.height - kAltoDelPanel, area.width, kAltoDelPanel});
    // Reads the panel's new top, so the panel must be moved first. The panel keeps its height and
    // the grid takes the rest.
    GEXConsulta.move({0, 0, area.width, PctParticion.place().top});
}

bool FrmZanto230000::onUnload() {
    // Both flags live in the shared context and outlast the window, so they are cleared on
    // closing.
    ctx.mercado.gSubastaActiva = false;
    ctx.mercado.gConfirmacionPendiente = false;
    return true;
}

bool FrmZanto230000::onKey(const ui::Key& tecla) {
    switch (tecla.code) {
        case Qt::Key_Return:
            sendTab();
            return true;
        case Qt::Key_Escape:
            unload();
            return true;
        case Qt::Key_F5:
            ActualizarPuja();
            return true;
        default:
            return false;
    }
}

void FrmZanto230000::FillGrid() {
    attempt([this] {
        GEXConsulta.bind(subastas::SelectSubastas(ctx, conexion));
        // The first auction decides, whichever line the dealer is on.
        const db::Recordset& subastas = GEXConsulta.recordset();
        // Reads the recordset that bind has just set, so it must follow it. An empty list admits
        // no marks, and the columns also require a house operator.
        const bool admiteMarcas = !subastas.empty() && subastas.first()["ttr_estado"] == "R";
        GEXConsulta.setColumns(subastas::FormatoGrid(ctx, admiteMarcas && ctx.usuario.esOperadorDeCasa()));
    });
}

QString FrmZanto230000::conLaHora(const QString& mensaje) {
    const std::optional<db::Row> ahora = conexion.fila("select sysdate from dual");
    // Without a row from the database, the server date is joined with this machine's clock.
    const QDateTime momento =
        ahora ? (*ahora)[1].dateTime() : QDateTime(ctx.mercado.gFechaServidor, QTime::currentTime());
    return formatDateTime(momento) + " : " + mensaje + "\r\n";
}

void FrmZanto230000::logPuja(const QString& mensaje) {
    attempt([&] {
        mensaje_ = conLaHora(mensaje);
        mostrarMensajes();
    });
}

void FrmZanto230000::logResultado(const QString& mensaje) {
    attempt([&] {
        resultado_ = conLaHora(mensaje);
        mensaje_.clear();
        mostrarMensajes();
    });
}

void FrmZanto230000::LimpiarMensaje() {
    mensaje_.clear();
    mostrarMensajes();
}

void FrmZanto230000::mostrarMensajes() {
    // Each text brings its own line break from conLaHora, so they join without a separator and
    // either may be empty.
    TDBMensaje.setText(resultado_ + mensaje_);
}

} // namespace kob
