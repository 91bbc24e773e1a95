// The notes of the records in flight and in doubt: the file's tables, a start's recovery of the notes that it finds in
// flight, the doubts that a record asks about, a note before a record leaves and its close with the reply's row, and
// the closes that the file did not take. The taken times, the catch-up and the end have files of their own.
#include "core/store/envios_en_curso.h"

#include <QScopeGuard>

#include "core/codigos_de_retorno.h"
#include "core/contexto.h"
#include "core/lo_guardado.h"
#include "core/store/log_local.h"
#include "core/ventanas.h"

namespace kob {
namespace {

// Its own table, so that the log's rows keep their meaning. Beside each record stands the row that the central log
// gets should it never have a reply, with the columns of the log's own table.
constexpr char kTabla[] =
    "CREATE TABLE IF NOT EXISTS ttr_envio_en_curso ("
    "id INTEGER PRIMARY KEY, ventana TEXT, fila TEXT, dia TEXT /* yyyy-MM-dd */, de_la_clase INTEGER, "
    "en_vuelo INTEGER, ttr_tiplog TEXT, ttr_feclog TEXT, ttr_orilog TEXT, ttr_idsuce INTEGER, ttr_modulo TEXT, "
    "ttr_acceso TEXT, ttr_suceso TEXT, ttr_codusu TEXT, ttr_numipe TEXT, ttr_codcas TEXT, ttr_tipmer TEXT, "
    "ttr_numses TEXT, clase TEXT, accion TEXT, muestra TEXT)";
// Files noted before the doubt was shared by kind lack these; their rows name the kind by the window.
constexpr const char* kColumnasNuevas[] = {"clase", "accion", "muestra"};
// The times at which the desk's records left, kept after their notes and rows have gone: they name the records' rows in
// the central log, so a clock put back, or one that stands, must never give one of them again.
constexpr char kHorasTomadas[] = "CREATE TABLE ttr_hora_tomada (ttr_feclog TEXT PRIMARY KEY) WITHOUT ROWID";

const QString kColumnas = kColumnasDeLog.join(',');

QString textoDeDia(const QDate& dia) {
    return dia.isValid() ? dia.toString(Qt::ISODate) : QString("-");
}

QString textoDeClase(ClaseDeEnvio clase) {
    return clase == ClaseDeEnvio::Subasta ? "subasta" : "orden";
}

ClaseDeEnvio claseDe(const db::Row& fila) {
    const QString clase = fila["clase"].text();
    return clase == "subasta" || (clase.isEmpty() && fila["ventana"].text() == ventanas::FrmZanto230000)
               ? ClaseDeEnvio::Subasta
               : ClaseDeEnvio::Orden;
}

RegistroEnDuda registroDe(const db::Row& fila) {
    // A note of a file from before they were kept has its words in its log row, and where it shows in its window.
    QString accion = fila["accion"].text();
    if (accion.isEmpty()) {
        accion = fila["ttr_suceso"].text().section(" :: ERR-", 0, 0);
    }
    QString muestra = fila["muestra"].text();
    if (muestra.isEmpty()) {
        muestra = MuestraDeLaVentana(fila["ventana"].text(), accion);
    }
    return {accion, HoraDeTexto(fila["ttr_feclog"].text()), muestra, fila["fila"].text()};
}

QString lista(const std::vector<qint64>& numeros) {
    QStringList textos;
    for (const qint64 numero : numeros) {
        textos << QString::number(numero);
    }
    return textos.join(',');
}

} // namespace

db::CipherFile& EnviosEnCurso::archivo() {
    if (!archivo_) {
        db::CipherFile abierto(ctx_.desk.file(kArchivoDeLog), ctx_.desk.localLogPassword);
        // Two notes go with every record, so they must not wait for the disk: in a write-ahead log a commit is kept
        // once the program has handed it over, which a killed program cannot undo, and a lost machine loses at most
        // the last notes, never the file.
        abierto.run("PRAGMA journal_mode=WAL");
        abierto.run("PRAGMA synchronous=NORMAL");
        abierto.run(kTabla);
        QStringList columnas;
        for (const db::Row& columna : abierto.run("PRAGMA table_info(ttr_envio_en_curso)")) {
            columnas << columna["name"].text();
        }
        for (const char* nueva : kColumnasNuevas) {
            if (!columnas.contains(nueva)) {
                abierto.run(QString("ALTER TABLE ttr_envio_en_curso ADD COLUMN %1 TEXT").arg(nueva));
            }
        }
        if (abierto.run("SELECT name FROM sqlite_master WHERE type='table' AND name='ttr_hora_tomada'").empty()) {
            // A file from before the times were kept has them in its notes and in its rows; only those of the
            // server's clock have milliseconds.
            abierto.transaction([&] {
                abierto.run(kHorasTomadas);
                abierto.run("INSERT OR IGNORE INTO ttr_hora_tomada "
                            "SELECT ttr_feclog FROM ttr_envio_en_curso WHERE length(ttr_feclog)=23 UNION "
                            "SELECT ttr_feclog FROM ttr_log_cliente WHERE length(ttr_feclog)=23");
            });
        }
        // The forwarding finds the rows like a kept one by their time.
        abierto.run("CREATE INDEX IF NOT EXISTS ttr_log_cliente_feclog ON ttr_log_cliente (ttr_feclog)");
        archivo_ = std::move(abierto);
    }
    return *archivo_;
}

std::vector<EnviosEnCurso::Envio>& EnviosEnCurso::envios() {
    if (!envios_) {
        std::vector<Envio> leidos;
        for (const db::Row& fila : archivo().run("SELECT * FROM ttr_envio_en_curso ORDER BY id")) {
            leidos.push_back({fila["id"].integer(), claseDe(fila), registroDe(fila),
                              QDate::fromString(fila["dia"].text(), Qt::ISODate), fila["de_la_clase"].integer() != 0,
                              fila});
        }
        envios_ = std::move(leidos);
    }
    return *envios_;
}

bool EnviosEnCurso::vigente(const Envio& envio) const {
    // A server's clock put back is no new trading day.
    return !(ctx_.mercado.gFechaServidor > envio.dia);
}

QString EnviosEnCurso::Envio::usuario() const {
    return columnas["ttr_codusu"].text();
}

QString EnviosEnCurso::Envio::mercado() const {
    return columnas["ttr_tipmer"].text();
}

void EnviosEnCurso::recuperar() {
    // The file is opened again, as it may have changed since. The connection to it goes after the new one has opened,
    // so that it is not the file's last and leaves its write-ahead log to the start's copy, which moves it into the
    // file while the central log answers; one to a file that another has replaced goes first, as it would take the log
    // beside the new file for its own.
    std::optional<db::CipherFile> anterior = std::exchange(archivo_, std::nullopt);
    if (anterior && !anterior->isStillAtItsPath()) {
        anterior.reset();
    }
    envios_.reset();
    pendientes_.clear();
    porReenviar_.clear();
    aparte_.clear();
    reintentos_.reset();
    sinMarcar_.clear();
    errores_.clear();
    ctx_.desktop.attempt("EnviosEnCurso", [this] {
        db::CipherFile& log = archivo();
        envios();
        std::vector<db::Sql> cambios;
        for (const db::Row& nota : log.run("SELECT * FROM ttr_envio_en_curso WHERE en_vuelo=1 ORDER BY id")) {
            const qint64 numero = nota["id"].integer();
            // Its reply may have reached the central log before the note could be closed.
            const std::optional<int> anotada = RespuestaAnotada(ctx_, nota, registroDe(nota).accion);
            if (!anotada) {
                cambios.push_back({QString("INSERT INTO ttr_log_cliente (%1,ttr_logenv) SELECT %1,0 "
                                           "FROM ttr_envio_en_curso WHERE id=?")
                                       .arg(kColumnas),
                                   numero});
            }
            std::ranges::move(resolver(numero, anotada.value_or(kSinConfirmacion)), std::back_inserter(cambios));
        }
        if (cambios.empty()) {
            return;
        }
        // Off the send's path, the start waits for the disk; the sends after it, whatever happened, do not.
        log.run("PRAGMA synchronous=FULL");
        const auto deNuevoSinEsperar = qScopeGuard([&log] {
            try {
                log.run("PRAGMA synchronous=NORMAL");
            } catch (const Error&) {
                // The file is failing already, and says so through the transaction's error.
            }
        });
        log.transaction([&] {
            for (const db::Sql& cambio : cambios) {
                log.run(cambio);
            }
        });
    });
}

std::vector<RegistroEnDuda> EnviosEnCurso::enDuda(ClaseDeEnvio clase, const QString& fila) {
    // A record of one market cannot be doubled by one of the other, whose windows do not show it; nor can another
    // user's, whose house's windows may not show it.
    const FirmaDeLog firma(ctx_);
    std::vector<RegistroEnDuda> enDuda;
    for (const Envio& envio : envios()) {
        if (envio.clase == clase && envio.usuario() == firma.usuario && envio.mercado() == firma.mercado &&
            vigente(envio) && (envio.deLaClase || (!fila.isEmpty() && envio.registro.fila == fila))) {
            enDuda.push_back(envio.registro);
        }
    }
    return enDuda;
}

qint64 EnviosEnCurso::salida(const Salida& salida) {
    std::vector<Envio>& anotados = envios();
    cerrarPendientes();
    db::CipherFile& log = archivo();
    const auto deOtroDia = [this](const Envio& envio) { return !vigente(envio); };
    if (std::ranges::any_of(anotados, deOtroDia)) {
        // A later trading day ends every doubt.
        log.run({"DELETE FROM ttr_envio_en_curso WHERE dia<?", textoDeDia(ctx_.mercado.gFechaServidor)});
        std::erase_if(anotados, deOtroDia);
    }
    const FirmaDeLog firma(ctx_);
    const db::Row columnas =
        db::Recordset(kColumnasDeLog,
                      {{QString::number(static_cast<int>(TipoLog::Advertencia)), salida.hora.toString(kFormatoDeHora),
                        salida.origen.left(100), 0, firma.modulo, firma.acceso, salida.textoEnDuda.left(550),
                        firma.usuario, firma.direccion, firma.casa, firma.mercado, firma.sesion}})
            .first();
    db::Sql nota(
        QString("INSERT INTO ttr_envio_en_curso (ventana,fila,dia,de_la_clase,en_vuelo,clase,accion,muestra,%1) "
                "VALUES (?,?,?,1,1,?,?,?%2)")
            .arg(kColumnas, QString(",?").repeated(kColumnasDeLog.size())),
        salida.ventana, salida.fila, textoDeDia(ctx_.mercado.gFechaServidor), textoDeClase(salida.clase), salida.accion,
        salida.muestra);
    for (const QString& columna : kColumnasDeLog) {
        nota.values.push_back(columnas[columna]);
    }
    qint64 numero = 0;
    log.transaction([&] {
        log.run(nota);
        numero = log.run("SELECT last_insert_rowid()").first()[1].integer();
        log.run({"INSERT OR IGNORE INTO ttr_hora_tomada VALUES (?)", columnas["ttr_feclog"]});
    });
    anotados.push_back({numero,
                        salida.clase,
                        {salida.accion, salida.hora, salida.muestra, salida.fila},
                        ctx_.mercado.gFechaServidor,
                        true,
                        columnas});
    return numero;
}

std::vector<db::Sql> EnviosEnCurso::resolver(qint64 numero, int codigo) {
    std::vector<Envio>& anotados = envios();
    const auto enviado = std::ranges::find(anotados, numero, &Envio::numero);
    if (enviado == anotados.end()) {
        return {};
    }
    if (codigo == kSinConfirmacion) {
        return {{"UPDATE ttr_envio_en_curso SET en_vuelo=0 WHERE id=?", numero}};
    }
    // A definite reply ends the doubt of its kind, user and market, and that of its row, among the records that left
    // before it; other rows keep theirs, and so do other users' records.
    const Envio resuelta = *enviado;
    const auto deSuClase = [&](const Envio& envio) {
        return envio.clase == resuelta.clase && envio.usuario() == resuelta.usuario() &&
               envio.mercado() == resuelta.mercado() && envio.numero <= numero;
    };
    const auto resuelto = [&](const Envio& envio) {
        return deSuClase(envio) && (envio.numero == numero || envio.registro.fila.isEmpty() ||
                                    envio.registro.fila == resuelta.registro.fila);
    };
    std::vector<qint64> resueltos;
    std::vector<qint64> deSuFila;
    for (Envio& envio : anotados) {
        if (resuelto(envio)) {
            resueltos.push_back(envio.numero);
        } else if (deSuClase(envio) && envio.deLaClase) {
            envio.deLaClase = false;
            deSuFila.push_back(envio.numero);
        }
    }
    std::erase_if(anotados, resuelto);
    std::vector<db::Sql> cambios = {QString("DELETE FROM ttr_envio_en_curso WHERE id IN (%1)").arg(lista(resueltos))};
    if (!deSuFila.empty()) {
        cambios.push_back(QString("UPDATE ttr_envio_en_curso SET de_la_clase=0 WHERE id IN (%1)").arg(lista(deSuFila)));
    }
    return cambios;
}

std::optional<CierreFallido> EnviosEnCurso::respuesta(qint64 numero, int codigo, TipoLog tipo, const QString& texto) {
    const std::vector<Envio>& anotados = envios();
    const auto enviado = std::ranges::find(anotados, numero, &Envio::numero);
    if (enviado == anotados.end()) {
        return std::nullopt;
    }
    // The row first: what the reply resolves leaves the list.
    db::Row fila = FilaPropia(enviado->columnas, tipo, texto);
    Cierre cierre{resolver(numero, codigo), std::move(fila)};
    qint64 guardada = 0;
    try {
        guardada = cerrar(cierre);
    } catch (Error& error) {
        error.origin = error.origin.isEmpty() ? "EnviosEnCurso" : error.origin;
        // The note stays in flight in the file. The reply's row goes to the central log before the dealer is told
        // anything: should the program end under the box, the next start finds the reply there, and neither logs the
        // record a second time nor asks about it.
        CierreFallido fallido{FilaDeLaRespuesta::EnElLogCentral, {error}};
        if (const std::optional<Error> central = EscribirFilaPropia(ctx_, *cierre.fila)) {
            fallido = {FilaDeLaRespuesta::EnNinguna, {error, *central}};
        } else {
            cierre.fila.reset();
        }
        pendientes_.push_back(std::move(cierre));
        anotar(fallido);
        return fallido;
    }
    return reenviar(guardada);
}

std::optional<CierreFallido> EnviosEnCurso::reenviar(qint64 guardada) {
    db::Sql tomada;
    const std::optional<ReenvioFallido> fallo = ReenviarFilaGuardada(ctx_, archivo(), guardada, false, true, &tomada);
    if (!fallo) {
        // Those that wait may follow, once the dealer has been told of this one.
        alTomarUnaFila(tomada);
        return std::nullopt;
    }
    porReenviar_.push_back(guardada);
    CierreFallido fallido{fallo->enElCentral ? FilaDeLaRespuesta::EnElLogCentral : FilaDeLaRespuesta::EnLaBaseLocal,
                          {fallo->error}};
    anotar(fallido);
    return fallido;
}

void EnviosEnCurso::anotar(const CierreFallido& fallido) {
    for (const Error& error : fallido.errores) {
        // The lost connection is logged with the box that ends the program.
        if (error.number != Error::kLostConnection) {
            errores_.push_back(error);
        }
    }
    if (!fallido.conexionPerdida()) {
        anotarErrores(AnteConexionPerdida::Devolver);
    }
}

void EnviosEnCurso::anotarErrores(AnteConexionPerdida ante) {
    // One at a time, out of the list only once a log has it: a lost database may end the program on the way.
    while (!errores_.empty() && AnotarError(ctx_, errores_.front(), ante)) {
        errores_.erase(errores_.begin());
    }
}

void EnviosEnCurso::olvidar(qint64 numero) {
    std::erase_if(envios(), [numero](const Envio& envio) { return envio.numero == numero; });
    const db::Sql olvido("DELETE FROM ttr_envio_en_curso WHERE id=?", numero);
    if (!ctx_.desktop.attempt("EnviosEnCurso", [&] { archivo().run(olvido); })) {
        pendientes_.push_back({{olvido}, std::nullopt});
    }
}

qint64 EnviosEnCurso::cerrar(const Cierre& cierre) {
    qint64 guardada = 0;
    archivo().transaction([&] {
        for (const db::Sql& cambio : cierre.cambios) {
            archivo().run(cambio);
        }
        if (cierre.fila) {
            guardada = GuardarFilaPropia(archivo(), *cierre.fila);
        }
    });
    return guardada;
}

void EnviosEnCurso::cerrarPendientes() {
    anotarErrores();
    while (!pendientes_.empty()) {
        // Out of the list before its row leaves: should the program end on the way, as a lost database ends it, the
        // close that the file has taken is not taken again at the end.
        Cierre cierre = std::move(pendientes_.front());
        pendientes_.erase(pendientes_.begin());
        qint64 guardada = 0;
        try {
            guardada = cerrar(cierre);
        } catch (const Error&) {
            // A row that neither log took goes to the first that takes it.
            std::optional<Error> central = cierre.fila ? EscribirFilaPropia(ctx_, *cierre.fila) : std::nullopt;
            if (cierre.fila && !central) {
                cierre.fila.reset();
            }
            pendientes_.insert(pendientes_.begin(), std::move(cierre));
            if (central && central->number == Error::kLostConnection) {
                TerminarSinConexion(ctx_, *central, central->origin);
            }
            throw;
        }
        // The central log refused it, or it may have stored it and lost only the reply: it goes only if that log lacks
        // it, and otherwise waits behind the others.
        if (cierre.fila && !reintentar(guardada)) {
            porReenviar_.push_back(guardada);
        }
    }
}

std::optional<Error> CierreFallido::conexionPerdida() const {
    const auto perdida = std::ranges::find(errores, Error::kLostConnection, &Error::number);
    return perdida == errores.end() ? std::nullopt : std::optional(*perdida);
}

} // namespace kob
