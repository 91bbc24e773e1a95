// The desk's notification port from the sign-in to the end, as it passes from window to window.

#include <QThread>

#include "mainwindow/aviso.h"
#include "platform/ui/status_bar.h"
#include "startup/desde_el_arranque.h"

namespace kob::test {
namespace {

const QString kSelector = "KOB - Selección de Mercado";
const QString kPrincipal = "KOB - Mernivo (Mercado Primario-Secundario)";

/// Has the exchange do `accion` in the very transaction of each record that changes a desk's seat as `cuando` says.
/// The exchange sends what it announces before its reply, so that the desk gets it while the record is out.
void enLaTransaccion(Exchange& exchange, const QString& cuando, const QString& accion) {
    exchange.execute("drop trigger if exists relevo on practice.desks");
    exchange.execute("create or replace function practice.relevo() returns trigger language plpgsql as $$ begin " +
                     accion + "; return null; end $$");
    exchange.execute("create trigger relevo after " + cuando + " execute function practice.relevo()");
}

const QString kAlIngresar = "insert on practice.desks for each row";
const QString kAlEntrar = "update on practice.desks for each row when (new.market is not null)";
const QString kAlSalir = "update on practice.desks for each row when (old.market is not null and new.market is null)";

struct Despedida {
    const char* nombre;
    const char* enLaBase; ///< In a record's transaction, where `new` is the desk's seat.
    QStringList orden;    ///< From the operator, for the user "%1".
    QString motivo;
    QString filaEnElSelector; ///< The chooser's row, in its own words.
};

void PrintTo(const Despedida& despedida, std::ostream* out) {
    *out << despedida.nombre;
}

const Despedida kDespedidas[] = {
    {"Close",
     "perform practice.unseat('9')",
     {"close-desks"},
     kAplicacionCerrada,
     "La Aplicación se cerrara por el Administrador"},
    {"Block", "perform practice.block(new.user_code)", {"block", "%1"}, kUsuarioBloqueado, kUsuarioBloqueado},
};

/// The administrator's close or a block, wherever the dealer is when it lands.
class Despedir : public DesdeElArranque {
protected:
    void SetUp() override { llegarAlIngreso(); }
    virtual const Despedida& despedida() const = 0;

    void enLaTransaccion(const QString& cuando) { test::enLaTransaccion(exchange, cuando, despedida().enLaBase); }
    void avisar(const QString& usuario) {
        QStringList orden = despedida().orden;
        exchange.command(orden.replaceInStrings("%1", usuario));
    }
    void entrar() {
        identificarse("OPER12");
        ASSERT_TRUE(aparece(ventanas::frmMercado));
        press(Qt::Key_Return);
        ASSERT_TRUE(isLoaded(ventanas::FrmZANTOMenu));
    }
    /// The central log refuses the rows of those texts, and the box that says so stays open.
    void rechazarFila(const QString& texto) { rechazarFilas({texto}); }
    void rechazarFilas(const QStringList& textos) {
        exchange.execute("alter table ttr_log_cliente add constraint rechazada check (ttr_suceso not in ('" +
                         textos.join("','") + "'))");
    }

    /// The box of the central log over that row is the one open, and no box opens over it meanwhile.
    void esperaLaCajaDelLog(const QString& fila) {
        ASSERT_EQ(boxes.peek().title, "Log central");
        EXPECT_THAT(boxes.peek().text, HasText(fila));
        EXPECT_FALSE(waitUntil([&] { return !boxes.peek().text.contains(fila); }, 500));
    }

    /// Over the box of the record's row, that of the notice's row, and then the record's again, the notice's box and
    /// the end.
    void terminaTrasLasCajasDelLog(const QString& registro, const QString& aviso) {
        ASSERT_TRUE(waitUntil([&] { return boxes.peek().text.contains(aviso); }));
        EXPECT_EQ(boxes.take().title, "Log central");
        esperaLaCajaDelLog(registro);
        boxes.take();
        EXPECT_EQ(boxes.take().text, despedida().motivo + " ...");
        EXPECT_TRUE(termina());
        EXPECT_THAT(exchange.command({"desks"}), testing::IsEmpty());
    }

    /// The program ends after the notice's box, with its row under the window that held the port, having sent no
    /// session record but `enviados`.
    void terminaDesde(const QString& origen, const QString& enviados) {
        EXPECT_EQ(boxes.take().text, despedida().motivo + " ...");
        EXPECT_TRUE(termina());
        const LogRow fila = exchange.lastLogRow();
        EXPECT_EQ(fila.code, 1450);
        EXPECT_EQ(fila.origin, origen);
        EXPECT_EQ(fila.text,
                  "Mensaje del servidor: " + (origen == kSelector ? despedida().filaEnElSelector : despedida().motivo));
        EXPECT_EQ(registros(), enviados);
        EXPECT_THAT(exchange.command({"desks"}), testing::IsEmpty());
    }
};

class Despedidas : public Despedir, public testing::WithParamInterface<Despedida> {
protected:
    const Despedida& despedida() const override { return GetParam(); }
};

TEST_P(Despedidas, InTheSignInsTransactionEndTheProgramAtTheSplash) {
    enLaTransaccion(kAlIngresar);
    identificarse("OPER12");
    boxes.peek();
    EXPECT_FALSE(isLoaded(ventanas::frmMercado));
    terminaDesde("KOB - Inicio", "1");
    EXPECT_THAT(chequeadores(), testing::IsEmpty());
}

TEST_P(Despedidas, InTheSignInsTransactionUnderTheirOwnCentralLogBoxEndTheProgramAtTheSplash) {
    enLaTransaccion(kAlIngresar);
    rechazarFila("Mensaje del servidor: " + GetParam().motivo);
    identificarse("OPER12");
    EXPECT_EQ(boxes.peek().title, "Log central");
    // The splash's timer comes and goes under the box, and waits for the notice's serving to end.
    EXPECT_FALSE(waitUntil([&] { return isLoaded(ventanas::frmMercado); }, 1000));
    boxes.take();
    EXPECT_EQ(boxes.take().text, GetParam().motivo + " ...");
    EXPECT_TRUE(termina());
    EXPECT_EQ(registros(), "1");
    EXPECT_THAT(chequeadores(), testing::IsEmpty());
    EXPECT_THAT(exchange.command({"desks"}), testing::IsEmpty());
}

// The splash's timer ticks after the notice has been read, and before its turn comes: the chooser opens only once the
// splash has served it.
TEST_P(Despedidas, ReadAsTheSplashGoesOnEndTheProgramAtTheSplash) {
    identificarse("OPER12");
    ASSERT_TRUE(waitUntil([&] { return !isLoaded(ventanas::frmLogin); }));
    call([&] {
        // The splash's timer is due when the next turn of the loop begins, and this event is waiting for it.
        QThread::msleep(200);
        ctx.desktop.post(nullptr, [&] {
            avisar("OPER12");
            QThread::msleep(300);
        });
    });
    boxes.peek();
    EXPECT_FALSE(isLoaded(ventanas::frmMercado));
    terminaDesde("KOB - Inicio", "1");
}

TEST_P(Despedidas, InTheEntrysTransactionEndItAtTheMainWindow) {
    enLaTransaccion(kAlEntrar);
    entrar();
    terminaDesde(kPrincipal, "1 30O");
}

TEST_P(Despedidas, InTheLeavesTransactionEndItWithoutShowingTheChooser) {
    enLaTransaccion(kAlSalir);
    entrar();
    menu("Salida");
    boxes.peek();
    EXPECT_FALSE(isLoaded(ventanas::FrmZANTOMenu));
    EXPECT_FALSE(window(ventanas::frmMercado).visible());
    terminaDesde(kSelector, "1 30O 31O");
}

// The central log refuses the row of a session record and the notice's: the notice's row's box comes at once, over the
// record's, and the notice's box, and the end, only once the record's has been read too.
TEST_P(Despedidas, UnderTheSignInsCentralLogBoxEndItAtTheSplashOnceEveryRowsBoxIsRead) {
    rechazarFilas({"Ingreso al sistema", "Mensaje del servidor: " + GetParam().motivo});
    identificarse("OPER12");
    ASSERT_EQ(boxes.peek().title, "Log central");
    avisar("OPER12");
    terminaTrasLasCajasDelLog("Ingreso al sistema", "Mensaje del servidor: " + GetParam().motivo);
    EXPECT_EQ(registros(), "1");
    EXPECT_FALSE(isLoaded(ventanas::frmMercado));
}

TEST_P(Despedidas, UnderTheEntrysCentralLogBoxEndItAtTheChooserOnceEveryRowsBoxIsRead) {
    identificarse("OPER12");
    ASSERT_TRUE(aparece(ventanas::frmMercado));
    const QString entrada = "Ingreso al Mercado Primario-Secundario";
    const QString aviso = "Mensaje del servidor: " + GetParam().filaEnElSelector;
    rechazarFilas({entrada, aviso});
    press(Qt::Key_Return);
    ASSERT_EQ(boxes.peek().title, "Log central");
    avisar("OPER12");
    terminaTrasLasCajasDelLog(entrada, aviso);
    EXPECT_EQ(registros(), "1 30O");
    EXPECT_FALSE(isLoaded(ventanas::FrmZANTOMenu));
}

TEST_P(Despedidas, UnderTheLeavesCentralLogBoxEndItAtTheMainWindowOnceThatBoxIsRead) {
    entrar();
    const QString salida = "Salida del Mercado Primario-Secundario";
    rechazarFila(salida);
    menu("Salida");
    ASSERT_EQ(boxes.peek().title, "Log central");
    avisar("OPER12");
    esperaLaCajaDelLog(salida);
    boxes.take();
    EXPECT_FALSE(window(ventanas::frmMercado).visible());
    terminaDesde(kPrincipal, "1 30O 31O");
}

TEST_P(Despedidas, DuringTheForcedPasswordChangeEndIt) {
    identificarse("CAMBIO12");
    ASSERT_TRUE(aparece(ventanas::FrmZANTO800000));
    type("TDBClave1", "nueva");
    avisar("CAMBIO12");
    terminaDesde("Cambio de clave de acceso", "1");
    EXPECT_EQ(exchange.value("select seg_camclv from seg_usuario where seg_codusu='CAMBIO12'"), "S");
}

/// Where the dealer is when the notice comes, and the caption of the window that then holds the port.
struct Lugar {
    const char* nombre;
    const char* usuario;
    QString origen;
    std::size_t chequeadores; ///< Started by then.
};

const Lugar kLugares[] = {
    {"SignIn", "OPER12", "KOB - Inicio", 0},
    {"Chooser", "OPER12", kSelector, 1},
    {"ForcedPasswordChange", "CAMBIO12", "Cambio de clave de acceso", 0},
    {"MainWindow", "OPER12", kPrincipal, 1},
};

/// The central log refuses the notice's row.
class DespedidasSinFila : public Despedir, public testing::WithParamInterface<std::tuple<Despedida, Lugar>> {
protected:
    const Despedida& despedida() const override { return std::get<0>(GetParam()); }
    const Lugar& lugar() const { return std::get<1>(GetParam()); }

    void llegarYAvisar() {
        const Lugar& donde = lugar();
        if (donde.origen == "KOB - Inicio") {
            enLaTransaccion(kAlIngresar);
            identificarse(donde.usuario);
            return;
        }
        if (donde.origen == kPrincipal) {
            entrar();
        } else {
            identificarse(donde.usuario);
            ASSERT_TRUE(aparece(donde.origen == kSelector ? ventanas::frmMercado : ventanas::FrmZANTO800000));
        }
        avisar(donde.usuario);
    }
};

// The box of the central log waits frozen, as the ending's box does, and still takes Enter. Neither the splash's next
// step, nor the chooser, nor a checker's start, nor another notice runs under it, and the desk ends with the notice's
// box.
TEST_P(DespedidasSinFila, EndTheDeskWithTheirBoxWhereverTheDealerIs) {
    const QString fila = lugar().origen == kSelector ? despedida().filaEnElSelector : despedida().motivo;
    rechazarFila("Mensaje del servidor: " + fila);
    llegarYAvisar();
    EXPECT_EQ(boxes.peek().title, "Log central");
    EXPECT_THAT(boxes.peek().text, HasText("Mensaje del servidor: " + fila));
    // Nor a notice that comes meanwhile: it would open its box over this one.
    exchange.command({"session", "stop", "secondary"});
    EXPECT_FALSE(waitUntil([&] { return boxes.peek().title != "Log central"; }, 300));
    const auto selectorALaVista = [this] {
        return isLoaded(ventanas::frmMercado) && window(ventanas::frmMercado).visible();
    };
    EXPECT_EQ(selectorALaVista(), lugar().origen == kSelector);
    EXPECT_EQ(chequeadores().size(), lugar().chequeadores);
    press(Qt::Key_Return);
    EXPECT_EQ(boxes.take().text, despedida().motivo + " ...");
    EXPECT_TRUE(termina());
    EXPECT_EQ(chequeadores().size(), lugar().chequeadores);
    EXPECT_THAT(exchange.command({"desks"}), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(, DespedidasSinFila,
                         testing::Combine(testing::ValuesIn(kDespedidas), testing::ValuesIn(kLugares)),
                         [](const auto& caso) {
                             return std::string(std::get<0>(caso.param).nombre) + std::get<1>(caso.param).nombre;
                         });

INSTANTIATE_TEST_SUITE_P(, Despedidas, testing::ValuesIn(kDespedidas),
                         [](const auto& caso) { return caso.param.nombre; });

/// The notices that come with the entry record are the main window's.
class Relevo : public DesdeElArranque, public testing::WithParamInterface<bool> {};

TEST_P(Relevo, SessionNoticesInTheEntrysTransactionShowTheirBoxAtTheMainWindow) {
    llegarAlIngreso();
    identificarse("OPER12");
    ASSERT_TRUE(aparece(ventanas::frmMercado));
    const bool bajoLaCajaDelLog = GetParam();
    if (bajoLaCajaDelLog) {
        exchange.execute("alter table ttr_log_cliente add constraint rechazada check "
                         "(ttr_suceso <> 'Ingreso al Mercado Primario-Secundario')");
    }
    const std::tuple<const char*, const char*, const char*> casos[] = {
        {"perform practice.step_session('stop', 'secondary')",
         "La sesión de negociación del mercado secundario ha sido detenida", "Estado : Detenida"},
        {"perform practice.close_day()", "Se ha realizado el cierre del día", "Estado : Cerrada"},
    };
    for (const auto& [accion, mensaje, estado] : casos) {
        enLaTransaccion(exchange, kAlEntrar, accion);
        press(Qt::Key_Return);
        if (bajoLaCajaDelLog) {
            // The chooser reads the notice under its box, and leaves it for the main window.
            EXPECT_EQ(boxes.peek().title, "Log central");
            boxes.take();
        }
        EXPECT_EQ(boxes.take().text, mensaje);
        EXPECT_EQ(window(ventanas::FrmZANTOMenu).control<ui::StatusBar>("SmartSecundario").caption("Estado"), estado);
        exchange.execute("drop trigger relevo on practice.desks");
        menu("Salida");
        ASSERT_TRUE(aparece(ventanas::frmMercado));
    }
    click("ButtonMac3");
    EXPECT_TRUE(termina());
    EXPECT_EQ(registros(), "1 30O 31O 30O 31O 5");
}

INSTANTIATE_TEST_SUITE_P(, Relevo, testing::Bool(),
                         [](const auto& caso) { return caso.param ? "UnderTheEntrysCentralLogBox" : "Plainly"; });

} // namespace
} // namespace kob::test
