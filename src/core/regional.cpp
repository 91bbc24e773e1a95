/*
 * Reads and writes the desk's regional settings, kept in sections named like registry keys.
 * Reading goes by index: kAjustes gives the setting's name, and the index also decides the
 * section. Writing takes the section and name directly, so a caller must use the same pair for a
 * later read to find the value.
 */
#include "core/regional.h"

namespace kob {
namespace {

// The position is the index that callers pass, so the constants in the header depend on this
// order: 16 is sDecimal, 20 sShortDate, 21 sThousand and 37 NLS_DATE_FORMAT. Inserting a name in
// the middle would shift them silently.
constexpr const char* kAjustes[] = {"iCountry",         "sCountry",       "iCurrDigits",     "iCurrency",
                                    "sCurrency",        "iDate",          "sDate",           "iDigits",
                                    "iLZero",           "iMeasure",       "iNegCurr",        "sTime",
                                    "iTLZero",          "Locale",         "s1159",           "s2359",
                                    "sDecimal",         "sLanguage",      "sList",           "sLongDate",
                                    "sShortDate",       "sThousand",      "iTime",           "sTimeFormat",
                                    "iTimePrefix",      "sMonDecimalSep", "sMonThousandSep", "iNegNumber",
                                    "sNativeDigits",    "NumShape",       "iCalendarType",   "iFirstDayOfWeek",
                                    "iFirstWeekOfYear", "sGrouping",      "sMonGrouping",    "sPositiveSign",
                                    "sNegativeSign",    "NLS_DATE_FORMAT"};

} // namespace

QString RegionSetting(const Contexto& ctx, int indice, const QString& porDefecto) {
    // The range is checked first, so a negative index, or 38 and above, never reads outside the
    // array.
    const QString nombre = indice >= 0 && indice < std::ssize(kAjustes) ? kAjustes[indice] : "";
    return ctx.desk.settings.value(indice == kFormatoDeOracle ? kClaveOracle : kClaveInternacional, nombre)
        .value_or(porDefecto);
}

bool WriteStringToRegistry(Contexto& ctx, const QString& clave, const QString& nombre, const QString& valor) {
    return ctx.desk.settings.write(clave, nombre, valor);
}

} // namespace kob
