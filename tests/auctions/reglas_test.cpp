/*
 * Checks the auction rules by calling them directly, without opening a window. The first tests
 * fill a Subasta with just the fields a rule reads and compare the number, text or phase that
 * comes back. The tests on the fixture sign a user in first, because the message builders and the
 * refusals are given ctx, where the user and the market are kept. A Mensaje built there carries
 * the logged text, the record for the server and the hint used later in the question about
 * unconfirmed records. Several tests walk a table of cases, so a new case is usually one more row.
 */
#include "auctions/reglas.h"

#include "auctions/mensajes.h"
#include "support/terminal.h"

namespace kob::test {
namespace {

using namespace subastas;

TEST(Puja, PointsMeanTheNextPositionInTheAuctionsDirection) {
    const std::tuple<double, Number, int, double> casos[] = {
        {98.75, 1, 80, 98.80}, {98.75, 1, 50, 99.50},  {98.75, 1, 0, 99}, {98.75, 1, 75, 98.75},
        {98.75, 0, 50, 98.50}, {98.75, {}, 80, 97.80}, {0.40, 0, 50, 0},  {40000.10, 1, 15, 40000.15},
    };
    // The positions are compared with EXPECT_EQ, so the rule has to return exactly the double
    // nearest to the two-decimal value; a leftover of the arithmetic fails, also at 40000.15.
    for (const auto& [ultima, sentido, puntos, nueva] : casos) {
        EXPECT_EQ(NuevaPosicion({.POSULT = ultima, .PHACIA = sentido}, puntos), nueva) << ultima << ' ' << puntos;
    }
    // A step crosses the whole unit: 98.97 plus 5 points is 99.02, hence 2, and 98.03 less 5 is
    // 97.98, hence 98.
    EXPECT_EQ(PuntosTrasUnPaso({.POSULT = 98.97, .PHACIA = 1}, 5), 2);
    EXPECT_EQ(PuntosTrasUnPaso({.POSULT = 98.03, .PHACIA = 0}, 5), 98);
    // A step of 150 is not folded back into two digits; the result stays above 99, where it can be
    // told from a real value of points.
    EXPECT_GT(PuntosTrasUnPaso({.POSULT = 98.75, .PHACIA = 1}, 150), 99);
    // The difference is the second value less the first, rounded to two decimals: 99.004 - 100 is
    // -0.996, which counts as a whole unit down.
    EXPECT_EQ(Diferencia(100, 99.004), -1);
}

TEST(Puja, TheLogSaysWhichWayTheBidMovedThePosition) {
    const Subasta subasta{
        .NUMSUB = 40000, .NUMPAR = 1, .NUMPUJ = 2, .PARTIR = 0, .VALORX = "BONO---", .PLAORD = 2, .POSULT = 40000.75};
    // A direction that is neither up nor down is worked as down.
    for (const Number& sentido : {Number(), Number(0), Number(2)}) {
        Subasta hacia = subasta;
        hacia.PHACIA = sentido;
        EXPECT_EQ(MovimientoDePuja(hacia, 50).descripcion,
                  "disminuir 0.25 puntos el precio para la puja No 3 posición No 1 de la subasta No 40000 "
                  "Emision:BONO--- Plazo:2 Ultima Posición:40,000.75 Nueva Posición:40,000.50");
    }
    Subasta reporto = subasta;
    reporto.reportos = true, reporto.PARTIR = 1, reporto.PHACIA = 1, reporto.POSULT = 4.5;
    EXPECT_EQ(MovimientoDePuja(reporto, 20).descripcion,
              "aumentar 0.70 puntos el rendimiento para la puja No 3 partición No 1 de la subasta No 40000 "
              "Emision:BONO--- Plazo:2 Ultima Posición:4.50 Nueva Posición:5.20");
}

// The phase depends on the auction's state and on what the asking house is in it. Buyer and seller
// stay out in every state but 6, where one of the two sides may bid.
TEST(Fases, FollowTheStateAndTheHousesPart) {
    using enum Fase;
    struct Fila {
        int estado;
        bool reportos;
        Fase compradora, vendedora, queMarco, queParticiono, otra;
    };
    // With the direction up, state 6 lets the seller bid on a price, and the buyer when the
    // auction is a repo. In state 5 the house that marked and the one that already partitioned go
    // on to positions, while another house may still partition.
    const Fila filas[] = {
        {1, false, Ninguna, Ninguna, ParticionDeQuienMarco, Ninguna, Ninguna},
        {2, false, Ninguna, Ninguna, Pujas, Pujas, Pujas},
        {3, false, Ninguna, Ninguna, Ninguna, Particiones, Particiones},
        {4, false, Ninguna, Ninguna, Posiciones, Posiciones, Posiciones},
        {5, false, Ninguna, Ninguna, Posiciones, Posiciones, Particiones},
        {6, false, Ninguna, Pujas, Pujas, Pujas, Pujas},
        {6, true, Pujas, Ninguna, Pujas, Pujas, Pujas},
        {7, false, Ninguna, Ninguna, Ninguna, Ninguna, Ninguna},
    };
    for (const Fila& fila : filas) {
        // The same "M" stands in CODCCM and CODMIM, and the lambda below uses one code as both
        // user and house, so the case holds whichever of the two the rule compares.
        const Subasta subasta{.reportos = fila.reportos,
                              .ESTADO = fila.estado,
                              .PHACIA = 1,
                              .CODCCC = "C",
                              .CODCCV = "V",
                              .CODCCM = "M",
                              .CODMIM = "M"};
        // Whether the house has partitioned is passed as a function, which answers yes for "P"
        // alone; the other roles come from the codes in the auction.
        const auto de = [&](const QString& casa) {
            return FaseDe(subasta, {.gUsuario = casa, .gCasa = casa}, [&] { return casa == "P"; });
        };
        EXPECT_EQ(std::tuple(de("C"), de("V"), de("M"), de("P"), de("X")),
                  std::tuple(fila.compradora, fila.vendedora, fila.queMarco, fila.queParticiono, fila.otra))
            << fila.estado;
    }
}

// The market's minimum of 100 becomes 120, the next multiple of 30, and 90 is a multiple already.
// The auction's own minimum of 150 is higher and stands. Without MULNEG there is nothing to raise
// to, and the own minimum of 50 is kept although the market's is 100.
TEST(Reporto, TheMarketsMinimumIsRaisedToAMultiple) {
    EXPECT_EQ(MinimoEfectivo({.MONMIN = 50, .MULNEG = 30}, 100), 120);
    EXPECT_EQ(MinimoEfectivo({.MONMIN = 50, .MULNEG = 30}, 90), 90);
    EXPECT_EQ(MinimoEfectivo({.MONMIN = 150, .MULNEG = 30}, 100), 150);
    EXPECT_EQ(MinimoEfectivo({.MONMIN = 50}, 100), 50);
}

using ReglasDeSubasta = TerminalTest;

// Shares are shown without decimals and under "Acciones" instead of "Monto". The log text and the
// record format the same number differently: 2,500,000 against 2500000, and 0.75 against .75.
TEST_F(ReglasDeSubasta, SharesAreCountedWholeAndTheLaterRepoSessionsAreCapitalR) {
    signIn("OPER12");
    const Subasta acciones{.NUMSUB = 15,
                           .FECSUB = QDate(2025, 3, 5),
                           .NUMPAR = 2,
                           .PARTIR = 1,
                           .VALORX = "CEMENTOUN",
                           .CODMER = "2",
                           .MODNEG = "N",
                           .PLAORD = 3,
                           .VALNOM = 400,
                           .RENPRE = 48.5};
    const Mensaje marca = MensajeDeMarca(ctx, acciones, false);
    EXPECT_EQ(marca.accion, "Selección de subasta  de accionario secundario normal No 15 para pujar Emision:CEMENTOUN "
                            "Plazo:3 Precio:48.50 Acciones:400");
    // The last argument of MensajeDeMarca is false here, which makes a mark for pujar, and that
    // travels as TIPSEL 2.
    EXPECT_EQ(std::pair(marca.registro[RegistroSubasta::CODMER], marca.registro[RegistroSubasta::TIPSEL]),
              std::pair(QString("2"), QString("2")));
    const Mensaje particion = MensajeDeParticion(ctx, acciones, 2500000, .75);
    EXPECT_EQ(particion.accion, "Envío de  partición No 3 de la subasta No 15 de accionario secundario normal "
                                "Emision:CEMENTOUN Plazo:3 Posicion Inicial:0.75 Partición:2,500,000");
    // A partition is numbered one past those already made, so NUMPAR 2 is sent as 3.
    EXPECT_EQ(std::tuple(particion.registro[RegistroSubasta::MONPAR], particion.registro[RegistroSubasta::POSICI],
                         particion.registro[RegistroSubasta::NUMPAR]),
              std::tuple(QString("2500000"), QString(".75"), QString("3")));

    // These two settings of ctx, not the auction, turn CODMER into the capital "R", so they must
    // be in place before the message is built.
    ctx.mercado.gMercado = "R";
    ctx.mercado.gNumSesion = 2;
    const Subasta reporto{.reportos = true, .NUMSUB = 15, .FECSUB = QDate(2025, 3, 5), .PARTIR = 0, .MODNEG = "x"};
    const RegistroSubasta puja = MensajeDePuja(ctx, reporto, 0).registro;
    // An unknown MODNEG travels as "N". The auction has neither partitions nor bids, so its
    // missing numbers become partition 0 and bid 1.
    EXPECT_EQ(std::tuple(puja[RegistroSubasta::CODMER], puja[RegistroSubasta::MODNEG], puja[RegistroSubasta::NUMPAR],
                         puja[RegistroSubasta::NUMPUJ]),
              std::tuple(QString("R"), QString("N"), QString("0"), QString("1")));
}

// The question lists the records in doubt with the latest first, the reverse of the order they are
// handed over in, and each hint follows that order. Positions are worked out from 4.20 going down:
// 10 points give 4.10 and 5 give 4.05.
TEST_F(ReglasDeSubasta, TheQuestionNamesEachRecordsAuctionAndTheLastBidOfTheOneInProcess) {
    signIn("OPER12");
    const Subasta repo{.reportos = true,
                       .NUMSUB = 3,
                       .FECSUB = QDate(2025, 3, 5),
                       .NUMPAR = 1,
                       .NUMPUJ = 2,
                       .PARTIR = 0,
                       .VALORX = "BONO---",
                       .PLAORD = 7,
                       .VALNOM = 50000,
                       .RENPRE = 4.5,
                       .POSULT = 4.2,
                       .PHACIA = 0};
    Subasta otra = repo;
    otra.NUMSUB = 4;
    const auto enDuda = [](const Mensaje& mensaje, int minuto) {
        return RegistroEnDuda{mensaje.accion, QDateTime(QDate(2025, 3, 5), QTime(10, minuto)), mensaje.muestra,
                              mensaje.fila};
    };
    // One record is a mark, whose hint is a column of the list, and one a bid, whose hint is the
    // last bid. They belong to auctions 4 and 3, so a hint that took the wrong auction would show.
    const std::vector<RegistroEnDuda> registros = {enDuda(MensajeDeMarca(ctx, otra, true), 1),
                                                   enDuda(MensajeDePuja(ctx, repo, 10), 2)};
    const Anotacion saliente = MensajeDePuja(ctx, repo, 5).anotacion();
    EXPECT_EQ(PreguntaSinConfirmacionDeSubastas(registros, saliente, repo),
              "Los 2 registros anteriores no obtuvieron la confirmación del servidor y pueden haber quedado "
              "registrados:\r\n\r\n"
              "10:02:00 - Envío de puja No 3 posición No 1 de la subasta No 3 de reporto Emision:BONO--- Plazo:7 Puja "
              "Ingresada:10 Rendimiento:4.10\r\n"
              "10:01:00 - Selección de subasta de reporto No 4 para partir Emision:BONO--- T + :0 Plazo:7 "
              "Rendimiento:4.50 Monto:50000.00\r\n\r\n"
              "La Ultima Puja de la subasta No 3, ahora 4.20, muestra si lo fue.\r\n"
              "La columna Partir de la subasta No 4 en la lista muestra si lo fue.\r\n\r\n"
              "El registro que se enviará es uno nuevo, no uno de los anteriores:\r\n"
              "Envío de puja No 3 posición No 1 de la subasta No 3 de reporto Emision:BONO--- Plazo:7 Puja "
              "Ingresada:5 Rendimiento:4.05\r\n\r\n"
              "¿Desea enviar el registro nuevo?");
    // Its auction has closed, or the question has no auction in process to read.
    otra.POSULT = 4.4;
    // Auction 4 is in process with a last bid of 4.40, or none is. In both cases nothing current
    // may be quoted for auction 3, so the word "ahora" must be missing.
    for (const std::optional<Subasta>& enProceso : {std::optional(otra), std::optional<Subasta>()}) {
        EXPECT_THAT(
            PreguntaSinConfirmacionDeSubastas(registros, saliente, enProceso),
            testing::AllOf(HasText("La Ultima Puja de la subasta No 3 mostraba si lo fue; la subasta ya no está en "
                                   "proceso.\r\n"),
                           testing::Not(HasText("ahora"))));
    }
}

// Each case starts from a posture that the rules accept, apart from the bid left empty, and
// changes what its refusal needs. An empty expectation means that the change must still be
// accepted, which guards the edges of a rule as much as its refusals.
TEST_F(ReglasDeSubasta, EachRefusesWhatItShouldAndNoMore) {
    signIn("LIMITADO12");
    // The plus turns the lambda into a plain function pointer, so that it can stand in the Regla
    // column beside the named functions.
    const auto alIngresar = +[](const Caso& caso) { return RechazoDePostura(caso).texto; };
    // The argument becomes ttr_titref of the row. With a value in it, a position below the
    // original price is refused.
    const auto fila = [](const Value& referencia) {
        return db::Recordset({"ttr_bander", "ttr_bande2", "ttr_titref", "ttr_precio", "ttr_valnom"},
                             {{0, 0, referencia, 100, 10000}})
            .first();
    };
    const auto reporto = [](Caso& c, const char* titulo) {
        c.subasta.reportos = true, c.subasta.CODTIT = titulo, c.subasta.CSERIE = "UN";
    };
    const auto sinMultiplo = [](Caso& c) { c.subasta.T_INDV = true, c.subasta.MONMIN = c.subasta.MULNEG = 0; };
    // Worked edges of the partition: of 10,000, taking 9,000 leaves exactly the minimum of 1,000
    // and passes, 10,000 leaves nothing and is refused, and 11,000 is more than there is. Taking
    // .2 of .3 leaves slightly less than .1 in binary, yet must pass, so the comparison has to
    // tolerate that. For a sale, 8,000 left of 10,000 counts as already split, while the full
    // amount passes.
    const std::tuple<Regla, std::function<void(Caso&)>, const char*> casos[] = {
        {RechazoDeMarcaParaPartir, [](Caso& c) { c.subasta.CODCCV = "12"; }, "no puede marcar para partir"},
        {RechazoDeMarcaParaPartir, [](Caso& c) { c.subasta.MODNEG = "R"; }, "modalidad Remate"},
        {RechazoDeMarcaParaPartir, [](Caso& c) { c.subasta.MODNEG = "r"; }, ""},
        {RechazoDeMarcaParaPartir, [](Caso& c) { c.subasta.TN_SUB = "*"; }, "para la compra y la venta"},
        {RechazoDeMarcaParaPartir, [](Caso& c) { c.subasta.MONMIN = 6000; }, "entre el monto y el mínimo"},
        {RechazoDeMarcaParaPartir, [&](Caso& c) { reporto(c, "ACCION"); }, "con acciones ... Verifique "},
        {RechazoDeMarcaParaPujar, [](Caso& c) { c.subasta.CODTIT = "EXTERNO"; }, "El Agente Corredor"},
        {RechazoDeMarcaParaPujar, [](Caso& c) { c.subasta.CODTIT = "RETIRADA"; }, "Emisión no encontrada"},
        {RechazoDeMarcaParaPujar, sinMultiplo, "no tiene definido el múltiplo"},
        {RechazoDeMarcaParaPujar, [&](Caso& c) { sinMultiplo(c), c.subasta.NO_MUL = true; }, ""},
        {RechazoDeParticion, [](Caso& c) { c.MONPAR = 9000; }, ""},
        {RechazoDeParticion, [](Caso& c) { c.MONPAR = 10000; }, "no cubre el mínimo"},
        {RechazoDeParticion, [](Caso& c) { c.MONPAR = 11000; }, "(11,000.00) sobrepasa"},
        {RechazoDeParticion, [](Caso& c) { c.MONPAR = 500, c.subasta.CODMER = "2"; }, "(500) es menor al mínimo"},
        {RechazoDeParticion,
         [](Caso& c) { c.MONPAR = .2, c.subasta.MONNUE = .3, c.subasta.MONMIN = c.subasta.MULNEG = .1; }, ""},
        {RechazoDePosicion, [](Caso& c) { c.POSAPE = 100; }, "(100.00) es igual al precio original"},
        {RechazoDePosicion, [&](Caso& c) { c.fila = fila(5001); }, "hacia abajo no es permitida"},
        {RechazoDePosicion, [](Caso& c) { c.subasta.CODMER = "p"; }, "no puede ser pujada para el mercado primario"},
        {RechazoDePosicion, [](Caso& c) { c.subasta.TN_SUB = "V"; }, ""},
        {RechazoDePosicion, [](Caso& c) { c.subasta.TN_SUB = "V", c.subasta.MONNUE = 8000; },
         "La venta no se puede partir"},
        {RechazoDePosicion, sinMultiplo, "el monto disponible no es múltiplo"},
        {alIngresar, [](Caso& c) { c.fase = Fase::ParticionDeQuienMarco; }, "Debe ingresar el valor de partición"},
        {alIngresar, [](Caso& c) { c.MONPAR = 2000, c.POSAPE = 101, c.subasta.TN_SUB = "C"; },
         "La compra no se puede partir"},
        {alIngresar, [&](Caso& c) { c.MONPAR = 2000, c.POSAPE = 101, c.fila = fila(5001); }, "[2,000.00 - 3,000.00]"},
        {RechazoDePuja, [](Caso&) {}, "Debe ingresar la puja"},
        {RechazoDePuja, [](Caso& c) { c.POSPUJ = 75; }, "Para la puja (75) la nueva posición (98.75) es igual"},
        {RechazoDePuja, [](Caso& c) { c.POSPUJ = 50, c.subasta.POSULT = .4; }, "inferior o igual a cero"},
    };
    for (const auto& [regla, cambio, esperado] : casos) {
        const Subasta subasta{.NUMSUB = 1,
                              .FECSUB = QDate(2025, 3, 5),
                              .PARTIR = 1,
                              .CODTIT = "BONO",
                              .CSERIE = "---",
                              .CODMER = "s",
                              .MODNEG = "N",
                              .VALNOM = 10000,
                              .MONNUE = 10000,
                              .MONMIN = 1000,
                              .MULNEG = 1000,
                              .RENPRE = 100,
                              .POSULT = 98.75,
                              .CODCCC = "14",
                              .CODCCV = "16"};
        // The case is built anew on each turn, so no change leaks into the next row. The partition
        // starts empty and the opening position is 99, below the price of 100, which is why a row
        // with a reference is enough to be refused as a downward move.
        Caso caso{ctx, ctx.gConexion, subasta, fila({}), Fase::Particiones, {}, 99};
        cambio(caso);
        const QString rechazo = regla(caso);
        // An empty expectation needs its own branch, since contains() finds an empty string in
        // every text and would let a refusal through.
        EXPECT_TRUE(*esperado ? rechazo.contains(esperado) : rechazo.isEmpty())
            << esperado << " <> " << rechazo.toStdString();
    }
}

} // namespace
} // namespace kob::test
