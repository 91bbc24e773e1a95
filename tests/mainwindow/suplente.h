#pragma once

#include "core/ventana.h"
#include "support/terminal.h"

namespace kob::test {

/// Stands in for any window under its real name, and notes what is done to it: "~" refreshed, "-" unloaded.
class Suplente : public Ventana {
public:
    Suplente(Contexto& ctx, const QString& nombre, const QString& apodo, const QStringList& teclas,
             QStringList& sucesos)
        : Ventana(ctx, {nombre, apodo, 3000, 3000}), teclas(teclas), sucesos_(sucesos) {
        // The commands do nothing when run; they are there so that the bar has the keys of the
        // window that is stood in for.
        for (const QString& tecla : teclas) {
            SUIComandos.add(tecla.toLower(), {}, [] {});
        }
        GEXConsulta.setColumns({{"n", "n"}});
        GEXConsulta.setIdentity({"n"});
        GEXConsulta.bind({{"n"}, {{1}, {2}, {3}}});
    }

    // Binds a row 0 ahead of the three that the constructor bound, so a row keeps its identity n
    // but moves: n=2 goes from index 1 to index 2.
    void FillGrid() override {
        sucesos_ += '~' + caption();
        GEXConsulta.bind({{"n"}, {{0}, {1}, {2}, {3}}});
    }

    // The question comes before the note, so a window that stays open after a No leaves no "-"
    // entry.
    bool onUnload() override {
        if (pregunta && !ask("¿Cerrar?")) {
            return false;
        }
        sucesos_ += '-' + caption();
        return true;
    }

    QStringList teclas;
    bool pregunta = false;
    ui::Grid GEXConsulta{this, "GEXConsulta", {0, 0, 3000, 2000}};
    ui::CommandBar SUIComandos{this, "SUIComandos", {0, 2000, 3000, 500}};
    ui::Panel PctIngreso{this, "PctIngreso", {}};
    ui::TextField CODMER{this, "CODMER", {}};

private:
    QStringList& sucesos_;
};

class ConSuplentes : public TerminalTest {
protected:
    /// Opens stand-ins by nickname, in order. One after ">" is a dialog of the one before it.
    void abrir(const QString& apodos) {
        for (const QString& cadena : apodos.split(' ', Qt::SkipEmptyParts)) {
            std::shared_ptr<Suplente> anterior;
            for (const QString& apodo : cadena.split('>')) {
                call([this, apodo, anterior] {
                    const Papel& papel = kPapeles.at(apodo);
                    const auto nueva = ctx.desktop.load<Suplente>(ctx, papel.nombre, apodo, papel.teclas, sucesos_);
                    // A dialog is shown from inside an attempt of the window before it, the first
                    // of a chain by itself. The cast to void lets both branches of the conditional
                    // have one type.
                    anterior ? void(anterior->attempt([&] { nueva->showModal(); })) : nueva->show();
                });
                anterior = suplente(apodo);
            }
        }
    }

    // An unknown nickname makes at() throw std::out_of_range, and a window of another class under
    // that name comes back as null.
    std::shared_ptr<Suplente> suplente(const QString& apodo) {
        return std::dynamic_pointer_cast<Suplente>(ctx.desktop.find(kPapeles.at(apodo).nombre));
    }

    /// What has happened to them since the last time that this was asked.
    QString sucesos() { return std::exchange(sucesos_, {}).join(' '); }

private:
    struct Papel {
        QString nombre;
        QStringList teclas;
    };
    inline static const std::map<QString, Papel> kPapeles = {
        {"pizarra", {ventanas::FrmZANTO101000, {"F2", "F3", "F4", "F6"}}},
        {"admon", {ventanas::FrmZANTO120100, {"F7", "F9", "F12"}}},
        {"convenidos", {ventanas::FrmZanto270000, {"F2", "F3", "F4", "F6", "F8", "F11"}}},
        {"detalle", {ventanas::FrmZanto120000, {"Traslado", "Limpiar"}}},
        {"previas", {ventanas::FrmZanto130000, {"F2", "F4", "F6", "F8", "F12"}}},
        {"traslado", {ventanas::FrmZanto520000, {"F10", "F11", "F12"}}},
        {"proximas", {ventanas::FrmZanto210000}},
        {"subastas", {ventanas::FrmZanto230000}},
        {"cerradas", {ventanas::FrmZanto250000}},
        {"primario", {ventanas::FrmZANTO110100}},
        {"secundario", {ventanas::FrmZANTO110200}},
        {"reporto", {ventanas::FrmZanto110000}},
        {"emisiones", {ventanas::FrmZANTOEmisiones}},
        {"busqueda", {ventanas::FrmZANTOBEmisiones}},
        {"emision", {ventanas::frmZANTO120001}},
        {"cliente", {ventanas::FrmZANTO620001}},
        {"valores", {ventanas::frmListaValores}},
        {"clientes", {ventanas::frmZANTO610000b}},
        {"editor", {ventanas::frmZANTO610001b}},
        {"selector", {ventanas::frmMercado}},
    };

    QStringList sucesos_;
};

} // namespace kob::test
