#pragma once

#include <QJsonObject>

#include <optional>

#include "platform/link/wire.h"

namespace kob::exchange {

/// The fields of a record by name, as trimmed texts read in the desks' code page. A blank field is null and an
/// unwritten one (zero bytes) is left out. Nothing when a field is not of its form or disagrees with its length.
std::optional<QJsonObject> readFields(const wire::Request& request);

} // namespace kob::exchange
