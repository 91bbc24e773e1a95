#pragma once

namespace kob {

/// Rounded to cents, a half going up.
double EnCentavos(double importe);

/// Whether the amount, in cents, is a whole number of steps. False for a step that is not positive.
bool Es_multiplo(double importe, double paso);

} // namespace kob
