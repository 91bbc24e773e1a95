// The catch-up of the rows that wait for the central log: after any row that it takes, one row in each turn of the
// event loop, asking whether it takes rows at two refusals in a row, and marking in one statement what went through.
#include "core/contexto.h"
#include "core/store/envios_en_curso.h"
#include "core/store/log_local.h"

namespace kob {

bool EnviosEnCurso::reintentar(qint64 guardada, bool marcando) {
    const std::optional<ReenvioFallido> fallo = ReenviarFilaGuardada(ctx_, archivo(), guardada, true, marcando);
    if (!fallo) {
        if (!marcando) {
            sinMarcar_.push_back(guardada);
        }
        return true;
    }
    if (fallo->error.number == Error::kLostConnection) {
        TerminarSinConexion(ctx_, fallo->error, fallo->error.origin);
    }
    return false;
}

void EnviosEnCurso::alTomarUnaFila(const db::Sql& fila) {
    tomada_ = fila;
    reintentarLosDemas();
}

void EnviosEnCurso::reintentarLosDemas() {
    // One pass at a time: a note served between its turns does not start another.
    if (reintentos_ || (porReenviar_.empty() && aparte_.empty())) {
        return;
    }
    reintentos_ = Reintentos{++pasadas_, porReenviar_.size(), aparte_.size()};
    ctx_.desktop.post(nullptr, [this, pasada = pasadas_] { turnoDeReintento(pasada); });
}

void EnviosEnCurso::turnoDeReintento(quint64 pasada) {
    // A start in between has read the waiting rows again, and ended the pass.
    if (!reintentos_ || reintentos_->pasada != pasada) {
        return;
    }
    Reintentos& pase = *reintentos_;
    const auto siguiente = [this, pasada] { ctx_.desktop.post(nullptr, [this, pasada] { turnoDeReintento(pasada); }); };
    if (pase.preguntar) {
        pase.preguntar = false;
        if (!tomaFilas()) {
            // The central log refuses rows again: the rest wait for the next row that it takes.
            terminarReintentos();
            return;
        }
        std::ranges::move(std::exchange(pase.seguidas, {}), std::back_inserter(aparte_));
        pase.rechazosSeguidos = 0;
        siguiente();
        return;
    }
    const bool deLasOtras = pase.porIntentar > 0 && !porReenviar_.empty();
    if (!deLasOtras && (pase.apartePorIntentar == 0 || aparte_.empty())) {
        terminarReintentos();
        return;
    }
    std::vector<qint64>& cola = deLasOtras ? porReenviar_ : aparte_;
    --(deLasOtras ? pase.porIntentar : pase.apartePorIntentar);
    const qint64 guardada = cola.front();
    cola.erase(cola.begin());
    if (reintentar(guardada, false)) {
        // The central log took a row after those refused just before it: they were refused on their own.
        std::ranges::move(std::exchange(pase.seguidas, {}), std::back_inserter(aparte_));
        pase.rechazosSeguidos = 0;
        if (std::ssize(sinMarcar_) >= kMarcasALaVez) {
            marcarEnviadas();
        }
    } else if (!deLasOtras) {
        aparte_.push_back(guardada);
        if (++pase.rechazosSeguidos >= kRechazosQueDetienen) {
            terminarReintentos();
            return;
        }
    } else {
        pase.seguidas.push_back(guardada);
        if (++pase.rechazosSeguidos == kRechazosQueDetienen) {
            if (!tomada_) {
                terminarReintentos();
                return;
            }
            pase.preguntar = true;
        }
    }
    siguiente();
}

bool EnviosEnCurso::tomaFilas() {
    struct Tomada {};
    try {
        db::Connection conexion = ConexionLOGSinAviso(ctx_, AnteConexionPerdida::Devolver);
        conexion.transaction([&] {
            conexion.execute(*tomada_);
            throw Tomada{};
        });
    } catch (const Tomada&) {
        return true;
    } catch (const Error&) {
    }
    return false;
}

void EnviosEnCurso::terminarReintentos() {
    // Those refused since the last row that went through wait behind the others.
    if (reintentos_) {
        std::ranges::move(reintentos_->seguidas, std::back_inserter(porReenviar_));
    }
    reintentos_.reset();
    marcarEnviadas();
}

void EnviosEnCurso::marcarEnviadas() {
    if (sinMarcar_.empty()) {
        return;
    }
    try {
        MarcarEnviadas(archivo(), sinMarcar_);
    } catch (Error& error) {
        // The central log has the rows all the same, and the next start, which asks it first, finds them there.
        error.origin = error.origin.isEmpty() ? "EnvioLocLocal" : error.origin;
        errores_.push_back(error);
    }
    sinMarcar_.clear();
}

void EnviosEnCurso::esperanAlLogCentral(const std::vector<qint64>& guardadas) {
    for (const qint64 guardada : guardadas) {
        if (std::ranges::find(porReenviar_, guardada) == porReenviar_.end() &&
            std::ranges::find(aparte_, guardada) == aparte_.end()) {
            porReenviar_.push_back(guardada);
        }
    }
}

} // namespace kob
