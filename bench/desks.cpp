/*
 * Seats fifty desks one after another, each on an address of its own, then lets them send their
 * orders at the same moment, one thread to a desk. A desk counts as served when its orders were
 * accepted and stored once and a datagram waits at its port. Seating has to end before the sending
 * starts, because it rewrites the local address in the shared `ctx`.
 */
#include <QUdpSocket>

#include <latch>
#include <thread>

#include "core/envio.h"
#include "figures.h"

namespace kob::bench {
namespace {

constexpr int kDesks = 50;
constexpr int kOrdersEach = 20;

/// A desk without windows: the dealing link and the notification port.
struct Desk {
    QUdpSocket notifications;
    std::vector<RegistroOrden> orders;
    std::vector<int> replies;
};

class ManyDesks : public test::TerminalTest {
protected:
    /// A sale that rests on the board, and is known there by its amount.
    static RegistroOrden sale(int amount) {
        using enum CamposDeOrden::Campo;
        const std::pair<CamposDeOrden::Campo, const char*> fields[] = {
            {CODUSU, "OPER12"}, {CODOPE, "2"},          {TIPORD, "V"},      {CODMER, "s"},   {MODNEG, "N"},
            {CODTIT, "BONO"},   {CSERIE, "---"},        {CODEMI, "1"},      {TIPTIT, "PC"},  {PLAORD, "2"},
            {PRECIO, "99.5"},   {FECVEN, "05/03/2025"}, {CODMIE, "OPER12"}, {CODACB, "121"}, {CODCCM, "12"},
            {CODSEC, "30"},     {CTACLI, "12"},         {CTACOD, "1001"},   {CTATCU, "03"},  {COMCCB, ".5"},
            {CODCLI, "120001"}};
        RegistroOrden record;
        for (const auto& [field, text] : fields) {
            record.texto(field, text);
        }
        record.numero(VALNOM, amount);
        return record;
    }

    void seat(Desk& desk, int number) {
        ctx.config.gIpLocal = exchange.address(10 + number);
        // The bind and both session calls use the address set just above. A failed assertion
        // leaves only this method, and the desk then has no orders and is not counted as served.
        ASSERT_TRUE(desk.notifications.bind(QHostAddress(ctx.config.gIpLocal), ctx.config.gPuerto1));
        ASSERT_EQ(EnviarSesion(ctx, OperacionSesion::Ingreso), kAceptado);
        ASSERT_EQ(EnviarSesion(ctx, OperacionSesion::IngresoAlMercado), kAceptado);
        for (int order = 0; order < kOrdersEach; ++order) {
            // No two orders share an amount: desk 0 sells 5000 to 24000, desk 1 25000 to 44000,
            // and desk 49 ends at 1004000. `wasServed` finds an order by its amount alone.
            desk.orders.push_back(sale(1000 * (5 + number * kOrdersEach + order)));
        }
    }

    void sendAtOnce(std::span<Desk> desks) const {
        std::latch ready(std::ssize(desks));
        // Declared after the latch, so the threads are joined before it goes, and the replies are
        // complete on return.
        std::vector<std::jthread> senders;
        for (Desk& desk : desks) {
            // `desk` refers into the span, so the capture outlives the loop's turn. Each thread
            // adds replies to its own desk only, which needs no lock.
            senders.emplace_back([&] {
                QString server = ctx.config.gIpServidor;
                ready.arrive_and_wait();
                for (const RegistroOrden& order : desk.orders) {
                    desk.replies.push_back(ctx.enlace.enviar_orden(order, server, ctx.config.gPuerto1, 1));
                }
            });
        }
    }

    /// Each of its orders was accepted and is stored once, and it was told of the market's change.
    bool wasServed(const Desk& desk) {
        const auto storedOnce = [this](const RegistroOrden& order) {
            return exchange.value({"select count(*) from ttr_ordenes where ttr_codccm='12' and ttr_estado='P' and "
                                   "ttr_valnom=?",
                                   order[order.VALNOM].toInt()}) == 1;
        };
        return std::ranges::count(desk.replies, kAceptado) == kOrdersEach &&
               std::ranges::all_of(desk.orders, storedOnce) && desk.notifications.hasPendingDatagrams();
    }
};

TEST_F(ManyDesks, SendAtOnce) {
    signIn("OPER12");
    // Made at full size, since a `QUdpSocket` can be neither copied nor moved and the vector could
    // not grow.
    std::vector<Desk> desks(kDesks);
    for (int number = 0; number < kDesks; ++number) {
        seat(desks[number], number);
    }
    sendAtOnce(desks);

    const auto served = std::ranges::count_if(desks, [this](const Desk& desk) { return wasServed(desk); });
    report("desks_served", static_cast<double>(served));
    // `report` only knows upper limits, so this lower one is checked here.
    EXPECT_GE(served, kDesks) << "desks_served is under its limit";
}

} // namespace
} // namespace kob::bench
