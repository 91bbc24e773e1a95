#pragma once

#include "server/server.h"

namespace kob::exchange {

/// Runs an operator's command and gives its lines. Throws a Failure for one that is unknown or cannot be done.
QStringList runCommand(Server& server, const QStringList& words);

QString commandsHelp();

} // namespace kob::exchange
