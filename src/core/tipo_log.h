#pragma once

namespace kob {

/// The type of a row of the central log.
enum class TipoLog { Informacion = 1, Advertencia = 2, Error = 3 };

} // namespace kob
