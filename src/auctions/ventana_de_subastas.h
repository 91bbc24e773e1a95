#pragma once

#include "auctions/caso.h"
#include "auctions/mensajes.h"
#include "auctions/panel.h"
#include "core/envio.h"
#include "core/ventana.h"
#include "platform/link/datagram_socket.h"
#include "platform/ui/fields.h"
#include "platform/ui/grid.h"
#include "platform/ui/text_area.h"

namespace kob {

/// The market's auctions, the one in process, and the house's partitions, initial positions and bids.
class FrmZanto230000 : public Ventana {
public:
    explicit FrmZanto230000(Contexto& ctx);

    void FillGrid() override;
    void Actualizar() override { ActualizarPuja(); }
    /// It shows no orders, and its own question reads again the rows of the auctions in doubt and the auction in
    /// process: its refill would reset the phase.
    bool MuestraLoGuardado(ClaseDeEnvio) const override { return false; }
    /// Reads the list and the auction in process, and works the phase out from the house's part in it.
    void ActualizarPuja();
    /// Replaces what a check or the phase says in the message area. What the last record got stays above it.
    void logPuja(const QString& mensaje);

private:
    void onLoad() override;
    void onActivate() override;
    void onDeactivate() override;
    void onResize() override;
    bool onUnload() override;
    bool onKey(const ui::Key& tecla) override;
    void AplicarColores();
    void colocar();
    /// Clears what a check or the phase said; what a record got stays until the dealer's next key or click here.
    void LimpiarMensaje();
    /// What the server made of a record, which no notice clears.
    void logResultado(const QString& mensaje);
    QString conLaHora(const QString& mensaje);
    void mostrarMensajes();

    // The auction in process and its notifications.
    bool escuchar();
    void recibir(const QString& datagrama);
    void anotarDescarte(const QString& que, const QString& numero);
    void ReiniciarFase();
    void LimpiarSubasta();
    bool leerSubasta();
    void abrirFase(subastas::Fase fase);
    void abrirCampo(ui::NumberField& campo, bool abierto) const;
    void enfocarPrimerCampo();

    // What the user enters.
    subastas::Caso caso();
    bool antesDeMarcar(const QString& columna);
    void marcar(const QString& columna);
    bool MONPAR_Validate();
    bool POSAPE_Validate();
    bool POSPUJ_Validate();
    bool teclaDePuja(const ui::Key& tecla);
    bool rechazar(ui::NumberField& campo, const QString& motivo);
    void ingresarPostura();
    void pujarUnPaso();
    void proponer(const subastas::Movimiento& movimiento, const ui::Handler& enviar, const ui::Handler& descartar);
    void EnviarParticion();
    void EnviarPuja();
    /// After a record without confirmation, sends only what the user confirms. False when it held the record back.
    bool enviar(const subastas::Mensaje& mensaje);
    /// Reads again the list's rows of those auctions (`FilaDeSubasta`), in place, so that their ticks show what was
    /// stored rather than the user's click. The list keeps its other rows, its current one and any mark being made.
    void releerSubastas(const QStringList& filas);
    bool preguntarSinConfirmacion(const std::vector<RegistroEnDuda>& enDuda, const Anotacion& saliente);

    subastas::Subasta subasta_;
    subastas::Fase KOB_PUJA = subastas::Fase::Ninguna;
    bool pujaEntregada_ = false; ///< The bid in the field has been sent, so leaving the field must not send it again.
    bool retenido_ = false;      ///< The user answered "No" to the last record's question.
    QString resultado_;          ///< What the last record got, with its time.
    QString mensaje_;            ///< What a check or the phase says, with its time.
    /// Clears `resultado_` at the dealer's next key or click in this window.
    std::unique_ptr<QObject> accionDelOperador_;
    /// A refusal goes to the window's own line, as every other word of the auction does.
    EnviosEnDuda enDuda_{ctx, *this, ClaseDeEnvio::Subasta,
                         [this](const std::vector<RegistroEnDuda>& enDuda, const Anotacion& saliente) {
                             return preguntarSinConfirmacion(enDuda, saliente);
                         },
                         EnviosEnDuda::Rechazos::EnLaVentana};

    static constexpr ui::Font kNegrita{.bold = true};
    ui::Grid GEXConsulta{this, "GEXConsulta", {}};
    ui::Panel PctParticion{this, "PctParticion", {}};
    subastas::PanelDeSubasta FrameSubasta{&PctParticion, {105, 60, 6240, 3285}, ctx};
    ui::Panel FramePosturas{&PctParticion, "FramePosturas", {6465, 60, 5100, 1635}, "Area de Posturas"};
    ui::Label lblMONPAR{&FramePosturas, "lblMONPAR", {150, 390}, "Valor de Partición", kNegrita};
    ui::Label lblPOSAPE{&FramePosturas, "lblPOSAPE", {2160, 390}, "Puja Inicial", kNegrita};
    ui::Label lblPOSPUJ{&FramePosturas, "lblPOSPUJ", {3840, 390}, "Ultima Puja", kNegrita};
    ui::NumberField MONPAR{&FramePosturas, "MONPAR", {150, 630, 1800, 345}, {"###,###,###,##0.00"}};
    ui::NumberField POSAPE{&FramePosturas, "POSAPE", {2160, 630, 1470, 345}};
    ui::NumberField POSPUJ{&FramePosturas, "POSPUJ", {3840, 630, 1110, 345}, {"#0;;0"}};
    ui::Label lblPHACI2{&FramePosturas, "lblPHACI2", {150, 1125, 0, 375}, "Puja Hacia", kNegrita};
    ui::Label PHACI2{&FramePosturas,   "PHACI2", {1125, 1125, 3825, 375}, {}, {.points = 12, .bold = true},
                     ui::Align::Center};
    ui::Panel FrameMensaje{&PctParticion, "FrameMensaje", {6465, 1755, 5100, 1590}, "Area de Mensajes"};
    ui::TextArea TDBMensaje{&FrameMensaje, "TDBMensaje", {150, 390, 4800, 1065}};
    link::DatagramSocket socketpuja{this};
};

} // namespace kob
