#pragma once

#include "server/record_port.h"
#include "store/market.h"

namespace kob::exchange {

/// A market and the dealing server in front of it, listening where the market's `ttr_ip_server` says.
struct Server {
    Server(const Home& home, const QHostAddress& address, Durability durability);

    Market market;
    Ports ports;
    Desks desks;
    Dealer dealer;
    RecordPort records;
};

} // namespace kob::exchange
