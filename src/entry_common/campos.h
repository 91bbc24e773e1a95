#pragma once

#include "platform/ui/fields.h"

/// The input fields that several windows have. None takes more than its field of the order record holds.
namespace kob::campos {

inline constexpr int kAlto = 315;

inline const ui::TextDesign kEmision{.maxLength = 29, .upperCase = true};
inline const ui::TextDesign kTitulo{.maxLength = 11};
inline const ui::TextDesign kCasa{.maxLength = 3};
inline const ui::NumberDesign kPlazo{"##0"};
inline const ui::NumberDesign kPrecio{"###,##0.000000"};
inline const ui::NumberDesign kMonto{"###,###,##0.00;;0", 12};
inline const ui::NumberDesign kAcciones{"###,###,##0;;0", 12};
inline const ui::NumberDesign kReferencia{"#########0"};

/// The mask of the label that shows what the shares of an offer are worth.
inline constexpr const char* kValorDeOperacion = "###,###,###,###,##0.00";

} // namespace kob::campos
