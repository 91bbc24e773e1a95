#pragma once

#include "platform/ui/window.h"

namespace kob::test {

/// A line for each visible control that is cut off or covers another.
QStringList layoutFaultsOf(const ui::Window& window);

} // namespace kob::test
