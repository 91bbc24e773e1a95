/*
 * Builds the market first and then, from the ports its table names, everything that serves it.
 */
#include "server/server.h"

namespace kob::exchange {
namespace {

quint16 port(Market& market, const QString& column) {
    return market.database().run("select " + column + " from ttr_ip_server").value(0).toUShort();
}

} // namespace

// Members are built in the order of their declaration in the struct, and each needs the ones
// before it.
Server::Server(const Home& home, const QHostAddress& address, Durability durability)
    : market(home, address, durability),
      ports{port(market, "ttr_port_0"), port(market, "ttr_port_1"), port(market, "ttr_port_2")},
      desks(market.database(), address, ports),
      dealer(market.database(), desks),
      records(address, ports, port(market, "ttr_puerto"), dealer) {}

} // namespace kob::exchange
