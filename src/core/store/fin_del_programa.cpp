// The end of the program: the closes that still wait go into the file, and the errors that no log took are kept.
#include "core/contexto.h"
#include "core/store/envios_en_curso.h"
#include "core/store/log_local.h"

namespace kob {

std::vector<QString> EnviosEnCurso::alTerminar() {
    // A pass cut short by the end marks what went through; should that fail, the next start asks about those rows.
    try {
        if (!sinMarcar_.empty()) {
            MarcarEnviadas(archivo(), std::exchange(sinMarcar_, {}));
        }
    } catch (const Error&) {
    }
    // The file first, the central log only when the file fails: a lost database may be what ends the program.
    std::vector<QString> perdidas;
    while (!pendientes_.empty()) {
        Cierre cierre = std::move(pendientes_.front());
        pendientes_.erase(pendientes_.begin());
        try {
            cerrar(cierre);
        } catch (const Error&) {
            if (cierre.fila && EscribirFilaPropia(ctx_, *cierre.fila)) {
                perdidas.push_back((*cierre.fila)["ttr_suceso"].text());
            }
        }
    }
    for (const Error& error : std::exchange(errores_, {})) {
        if (!GuardarErrorLocal(ctx_, error)) {
            AnotarError(ctx_, error, AnteConexionPerdida::Devolver);
        }
    }
    return perdidas;
}

} // namespace kob
