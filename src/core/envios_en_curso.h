#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

#include "platform/db/cipher_file.h"

namespace kob {

struct Contexto;

/// The records of this desk whose fate is not known, kept in its local log so that they outlive the window that sent
/// them and the program itself. A record is noted before it leaves and forgotten on a definite reply; one that got
/// no confirmation, or whose program ended while it was at the server, stays in doubt until a definite reply to a
/// record of the same kind of window, or until another trading day. Only one copy of the terminal runs on a desk, so
/// what is read once at the first use is kept in step with the file from then on.
class EnviosEnCurso {
public:
    /// A record about to leave. `fila` is the row of a window that sends one record for each of several rows.
    struct Salida {
        QString clase; ///< The kind of window: its name.
        QString fila;
        QString origen;      ///< As its log row will have them.
        QString textoEnDuda; ///< Its log row's text should it get no confirmation.
    };

    explicit EnviosEnCurso(Contexto& ctx) : ctx_(ctx) {}

    /// At the start: each record still in flight gets the log row that it never had, to be forwarded with the other
    /// waiting rows, and stays in doubt. A failure is reported, and the records wait for the next start.
    void recuperar();

    /// Whether a record of that kind goes only when the user says so: a record of it is in doubt that still
    /// holds for the whole kind, or one of that row.
    bool enDuda(const QString& clase, const QString& fila);

    /// Notes the record before it leaves, and gives its number. Throws when it cannot be noted.
    qint64 salida(const Salida& salida);
    /// What became of it. A failure to forget it is reported, and leaves it in doubt at the next start.
    void respuesta(qint64 numero, int codigo);
    /// A record noted that never left.
    void olvidar(qint64 numero);

private:
    struct Envio {
        qint64 numero;
        QString clase;
        QString fila;
        QDate dia;
        bool deLaClase; ///< Still puts every record of its kind in doubt, not just those of its row.
    };

    db::CipherFile& archivo();
    std::vector<Envio>& envios();
    bool vigente(const Envio& envio) const;

    Contexto& ctx_;
    std::optional<db::CipherFile> archivo_;
    std::optional<std::vector<Envio>> envios_;
};

} // namespace kob
