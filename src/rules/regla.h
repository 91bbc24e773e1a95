#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

/// Ordered checks, written as tables:
///
///     const Regla<Oferta> kReglasDePrecio[] = {
///         {sinPrecio, "A la oferta le falta el precio ...Verifique", {"PRECIO"}},
///         {fueraDeBanda, mensajeDeBanda, {"PRECIO"}},
///     };
namespace kob {

/// Names of controls. The first that can take the focus gets it; when none can, the window's relay "Text1" does.
using Foco = std::vector<const char*>;

/// Ends a focus list whose refusal leaves the focus where it is instead of giving it to the relay.
inline constexpr const char* kSinRelevo = nullptr;

/// Why a check refused, and where the user should go on.
struct Rechazo {
    QString mensaje;
    Foco foco;
};

/// Nothing when every rule passed.
using Veredicto = std::optional<Rechazo>;

/// A fixed text, or a function or a member of the subject that gives one.
template <class Sujeto>
class Mensaje {
public:
    Mensaje(const char* fijo) : texto_([fijo](Sujeto&) { return QString(fijo); }) {}
    template <std::invocable<Sujeto&> Funcion>
    Mensaje(Funcion funcion) : texto_(std::move(funcion)) {}

    QString operator()(Sujeto& sujeto) const { return texto_(sujeto); }

private:
    std::function<QString(Sujeto&)> texto_;
};

/// One row of a table. `falla` is a function or a member of the subject. Unless the subject is const, it may keep there
/// what it looks up, for the rows that follow. A look-up that fails throws, so it never counts as passed.
template <class Sujeto>
struct Regla {
    using Condicion = std::function<bool(Sujeto&)>;

    /// The same rule, applied only while the condition holds.
    Regla si(Condicion condicion) const {
        return {[condicion, falla = falla](Sujeto& sujeto) { return condicion(sujeto) && falla(sujeto); }, mensaje,
                foco};
    }
    /// The same rule in other words.
    Regla diciendo(Mensaje<Sujeto> otro) const { return {falla, std::move(otro), foco}; }

    Condicion falla;
    Mensaje<Sujeto> mensaje;
    Foco foco;
};

/// Runs a table up to the first rule that fails.
template <class Tabla, class Sujeto>
Veredicto PrimerRechazo(const Tabla& reglas, Sujeto&& sujeto) {
    for (const auto& regla : reglas) {
        if (regla.falla(sujeto)) {
            return Rechazo{regla.mensaje(sujeto), regla.foco};
        }
    }
    return std::nullopt;
}

/// Runs checks, each a function of the subject, up to the first that refuses.
template <class Pasos, class Sujeto>
Veredicto PrimerVeredicto(const Pasos& pasos, Sujeto& sujeto) {
    for (const auto& paso : pasos) {
        if (Veredicto veredicto = paso(sujeto)) {
            return veredicto;
        }
    }
    return std::nullopt;
}

/// Runs several tables over one subject, one after the other.
template <class Sujeto, class... Tablas>
Veredicto Revisar(Sujeto&& sujeto, const Tablas&... tablas) {
    Veredicto veredicto;
    ((veredicto = PrimerRechazo(tablas, sujeto)) || ...);
    return veredicto;
}

} // namespace kob
