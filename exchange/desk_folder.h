#pragma once

#include "home.h"
#include "store/connection.h"

namespace kob::exchange {

/// Writes the settings of a desk of this market, and gives it a local log unless it has one.
void makeDeskFolder(const QString& folder, const QHostAddress& localAddress, const Login& market,
                    const Secrets& secrets);

} // namespace kob::exchange
