/*
 * Tracks the records whose outcome is unknown in a table of the encrypted local log and in a list
 * in memory, which answers the questions about them. `salida` adds the row, marked as in flight,
 * before the record leaves. `respuesta` then clears that mark when no confirmation came, or
 * removes what a definite reply settles. `recuperar` drops the list and the open file, so that
 * both are read afresh, and gives log rows to the records still in flight. Rows of another trading
 * day stop counting at once and are deleted by the next `salida`.
 */
#include "core/envios_en_curso.h"

#include "core/codigos_de_retorno.h"
#include "core/contexto.h"
#include "core/log.h"
#include "core/log_local.h"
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

const QString kColumnas = kColumnasDeLog.join(',');

// An unset date is stored as "-", which reads back as an invalid date and so still equals an unset
// one in `vigente`. A NULL would never satisfy the `dia<>?` of `salida`.
QString textoDeDia(const QDate& dia) {
    return dia.isValid() ? dia.toString(Qt::ISODate) : QString("-");
}

QString textoDeClase(ClaseDeEnvio clase) {
    return clase == ClaseDeEnvio::Subasta ? "subasta" : "orden";
}

// The window decides only when the row names no kind; whatever is not recognised as an auction
// counts as an order.
ClaseDeEnvio claseDe(const db::Row& fila) {
    const QString clase = fila["clase"].text();
    return clase == "subasta" || (clase.isEmpty() && fila["ventana"].text() == ventanas::FrmZanto230000)
               ? ClaseDeEnvio::Subasta
               : ClaseDeEnvio::Orden;
}

// A row without `accion` takes it from its log text, cut at the error code: "Alta :: ERR-7" gives
// "Alta".
RegistroEnDuda registroDe(const db::Row& fila) {
    QString accion = fila["accion"].text();
    if (accion.isEmpty()) {
        accion = fila["ttr_suceso"].text().section(" :: ERR-", 0, 0);
    }
    return {accion, QDateTime::fromString(fila["ttr_feclog"].text(), "yyyy-MM-dd HH:mm:ss"), fila["muestra"].text(),
            fila["fila"].text()};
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
        // `CREATE TABLE IF NOT EXISTS` leaves an older table as it was, so the columns that it
        // lacks are found and added here.
        for (const db::Row& columna : abierto.run("PRAGMA table_info(ttr_envio_en_curso)")) {
            columnas << columna["name"].text();
        }
        for (const char* nueva : kColumnasNuevas) {
            if (!columnas.contains(nueva)) {
                abierto.run(QString("ALTER TABLE ttr_envio_en_curso ADD COLUMN %1 TEXT").arg(nueva));
            }
        }
        // Kept only once every step has succeeded: after an error the next call opens the file and
        // prepares it again.
        archivo_ = std::move(abierto);
    }
    return *archivo_;
}

// Read at the first use, oldest first. The methods that change the table must change this list
// too, as it is not read again until `recuperar`.
std::vector<EnviosEnCurso::Envio>& EnviosEnCurso::envios() {
    if (!envios_) {
        std::vector<Envio> leidos;
        for (const db::Row& fila : archivo().run("SELECT * FROM ttr_envio_en_curso ORDER BY id")) {
            leidos.push_back({fila["id"].integer(), claseDe(fila), registroDe(fila),
                              QDate::fromString(fila["dia"].text(), Qt::ISODate), fila["de_la_clase"].integer() != 0});
        }
        envios_ = std::move(leidos);
    }
    return *envios_;
}

bool EnviosEnCurso::vigente(const Envio& envio) const {
    return envio.dia == ctx_.mercado.gFechaServidor;
}

void EnviosEnCurso::recuperar() {
    // The file may have been compacted into a new one since it was last opened.
    archivo_.reset();
    envios_.reset();
    ctx_.desktop.attempt("EnviosEnCurso", [this] {
        db::CipherFile& log = archivo();
        // The copy and the clearing of the mark go together: if the program ended between them,
        // the next start would log the same records twice. `de_la_clase` is not touched, so the
        // doubt remains.
        log.run("BEGIN IMMEDIATE");
        try {
            log.run(QString("INSERT INTO ttr_log_cliente (%1,ttr_logenv) SELECT %1,0 FROM ttr_envio_en_curso "
                            "WHERE en_vuelo=1 ORDER BY id")
                        .arg(kColumnas));
            log.run("UPDATE ttr_envio_en_curso SET en_vuelo=0 WHERE en_vuelo=1");
            log.run("COMMIT");
        } catch (const Error&) {
            log.run("ROLLBACK");
            throw;
        }
    });
}

// A record that still holds for its kind is returned whatever the row; one narrowed to row "B" is
// returned only when `fila` is "B". An empty `fila` matches no narrowed record.
std::vector<RegistroEnDuda> EnviosEnCurso::enDuda(ClaseDeEnvio clase, const QString& fila) {
    std::vector<RegistroEnDuda> enDuda;
    for (const Envio& envio : envios()) {
        if (envio.clase == clase && vigente(envio) &&
            (envio.deLaClase || (!fila.isEmpty() && envio.registro.fila == fila))) {
            enDuda.push_back(envio.registro);
        }
    }
    return enDuda;
}

qint64 EnviosEnCurso::salida(const Salida& salida) {
    // The list must be loaded before the insert: loaded afterwards, it would already hold the new
    // row, and the `push_back` below would add it twice.
    std::vector<Envio>& anotados = envios();
    db::CipherFile& log = archivo();
    const auto deOtroDia = [this](const Envio& envio) { return !vigente(envio); };
    if (std::ranges::any_of(anotados, deOtroDia)) {
        // Another trading day ends every doubt.
        log.run({"DELETE FROM ttr_envio_en_curso WHERE dia<>?", textoDeDia(ctx_.mercado.gFechaServidor)});
        std::erase_if(anotados, deOtroDia);
    }
    const FirmaDeLog firma(ctx_);
    // The two literal ones set `de_la_clase` and `en_vuelo`: a new record puts its whole kind in
    // doubt and is in flight. The zero is `ttr_idsuce`.
    log.run({QString("INSERT INTO ttr_envio_en_curso (ventana,fila,dia,de_la_clase,en_vuelo,clase,accion,muestra,%1) "
                     "VALUES (?,?,?,1,1,?,?,?,?,?,?,0,?,?,?,?,?,?,?,?)")
                 .arg(kColumnas),
             salida.ventana, salida.fila, textoDeDia(ctx_.mercado.gFechaServidor), textoDeClase(salida.clase),
             salida.accion, salida.muestra, QString::number(static_cast<int>(TipoLog::Advertencia)), salida.hora,
             salida.origen.left(100), firma.modulo, firma.acceso, salida.textoEnDuda.left(550), firma.usuario,
             firma.direccion, firma.casa, firma.mercado, firma.sesion});
    const qint64 numero = log.run("SELECT last_insert_rowid()").first()[1].integer();
    anotados.push_back({numero,
                        salida.clase,
                        {salida.accion, salida.hora, salida.muestra, salida.fila},
                        ctx_.mercado.gFechaServidor,
                        true});
    return numero;
}

void EnviosEnCurso::respuesta(qint64 numero, int codigo) {
    std::vector<Envio>& anotados = envios();
    const auto enviado = std::ranges::find(anotados, numero, &Envio::numero);
    if (enviado == anotados.end()) {
        return;
    }
    // The list stays as it is, so the doubt goes on; only the mark goes, or the next start would
    // add a log row for this record.
    if (codigo == kSinConfirmacion) {
        ctx_.desktop.attempt("EnviosEnCurso", [&] {
            archivo().run({"UPDATE ttr_envio_en_curso SET en_vuelo=0 WHERE id=?", numero});
        });
        return;
    }
    // A definite reply ends the doubt of its kind, and that of its row; other rows keep theirs.
    const ClaseDeEnvio clase = enviado->clase;
    // A copy, because `erase_if` moves the elements that `enviado` points into while `resuelto` is
    // still comparing.
    const QString fila = enviado->registro.fila;
    // With 4 (no row), 5 (row "A") and 6 (row "B") of one kind in doubt, a definite reply to 5
    // removes 4 and 5. The loop below narrows 6, which from then on is asked about only for row
    // "B".
    const auto resuelto = [&](const Envio& envio) {
        return envio.clase == clase &&
               (envio.numero == numero || envio.registro.fila.isEmpty() || envio.registro.fila == fila);
    };
    std::vector<qint64> resueltos;
    std::vector<qint64> deSuFila;
    for (Envio& envio : anotados) {
        if (resuelto(envio)) {
            resueltos.push_back(envio.numero);
        } else if (envio.clase == clase && envio.deLaClase) {
            envio.deLaClase = false;
            deSuFila.push_back(envio.numero);
        }
    }
    std::erase_if(anotados, resuelto);
    const auto lista = [](const std::vector<qint64>& numeros) {
        QStringList textos;
        for (const qint64 n : numeros) {
            textos << QString::number(n);
        }
        return textos.join(',');
    };
    ctx_.desktop.attempt("EnviosEnCurso", [&] {
        archivo().run(QString("DELETE FROM ttr_envio_en_curso WHERE id IN (%1)").arg(lista(resueltos)));
        if (!deSuFila.empty()) {
            archivo().run(QString("UPDATE ttr_envio_en_curso SET de_la_clase=0 WHERE id IN (%1)").arg(lista(deSuFila)));
        }
    });
}

// Removes this record alone: as it never reached the server, it settles nothing about the others.
void EnviosEnCurso::olvidar(qint64 numero) {
    std::erase_if(envios(), [numero](const Envio& envio) { return envio.numero == numero; });
    ctx_.desktop.attempt("EnviosEnCurso", [&] {
        archivo().run({"DELETE FROM ttr_envio_en_curso WHERE id=?", numero});
    });
}

} // namespace kob
