#include "core/conexion.h"

#include "core/contexto.h"
#include "core/store/reloj_del_servidor.h"

namespace kob {
namespace {

const QString kUsuarioDeArranque = "login";

db::Connection conectar(Contexto& ctx) {
    return ctx.baseDeDatos.connect({ctx.config.gUsuarioBD, ctx.config.gClaveBD});
}

db::Connection conectarParaArrancar(Contexto& ctx) {
    return ctx.baseDeDatos.connect({kUsuarioDeArranque, ctx.desk.bootstrapPassword});
}

QString leerClave(const db::Recordset& almacen) {
    return almacen.empty() ? QString() : almacen.first()["Clave"].text();
}

db::Sql consultaDeClave(const Contexto& ctx) {
    return db::Sql("select") + ClaveEnClaro(ctx, "seg_fecdbu") + "Clave from seg_clavedbu";
}

db::Connection conectarAlLog(Contexto& ctx) {
    if (ctx.config.gUsuarioBD.isEmpty()) {
        ctx.config.gUsuarioBD = kUsuarioBD;
    }
    // Not through ClaveAdmin, whose failure would lead back here.
    if (ctx.config.gClaveBD.isEmpty()) {
        ctx.config.gClaveBD = leerClave(conectarParaArrancar(ctx).query(consultaDeClave(ctx)));
    }
    db::Connection conexion = conectar(ctx);
    // The first log row of the run reads the server's clock: should the database be lost, the rows that the desk
    // keeps for the central log take the server's time from that reading.
    if (!ctx.relojDelServidor.conocido()) {
        LeerHoraDelServidor(ctx.relojDelServidor, conexion);
    }
    return conexion;
}

/// For the connections that the error logger itself needs, whose failure it cannot take.
void avisarSinLogCentral(Contexto& ctx, const Error& error, const QString& origen) {
    if (error.number == Error::kLostConnection) {
        TerminarSinConexion(ctx, error, origen);
    }
    ctx.guardarErrorDeConexion(error, origen);
    MostrarErrorDeSistema(ctx, error);
}

} // namespace

template <class Trabajo>
auto Conexion::usar(const char* origen, const Trabajo& trabajo) {
    if (!abierta_) {
        abrir();
    }
    try {
        return trabajo(*abierta_);
    } catch (const Error& error) {
        if (error.number == Error::kLostConnection) {
            TerminarSinConexion(ctx_, error, origen);
        }
        throw;
    }
}

void Conexion::abrir(const QString& origen) {
    cerrar();
    try {
        abierta_.emplace(withOrigin(origen, [this] { return conectar(ctx_); }));
    } catch (const Error& error) {
        if (error.number == Error::kLostConnection) {
            TerminarSinConexion(ctx_, error, origen);
        }
        ctx_.gError = "S";
        throw;
    }
}

db::Recordset Conexion::gOpenRS(const db::Sql& sql) {
    return usar("gOpenRS", [&](db::Connection& conexion) { return conexion.query(sql); });
}

std::optional<db::Row> Conexion::fila(const db::Sql& sql) {
    const db::Recordset filas = gOpenRS(sql);
    return filas.empty() ? std::nullopt : std::optional(filas.first());
}

int Conexion::ejecutar(const db::Sql& sql) {
    return usar("Execute", [&](db::Connection& conexion) { return conexion.execute(sql); });
}

int Conexion::insertar(const QString& en, const std::vector<db::Sql>& filas) {
    return usar("Execute", [&](db::Connection& conexion) { return conexion.insertRows(en, filas); });
}

void Conexion::transaccion(const std::function<void()>& trabajo) {
    usar("Execute", [&](db::Connection& conexion) { conexion.transaction(trabajo); });
}

void Abrir_Conexion(Contexto& ctx) {
    ctx.desktop.attempt("Abrir_Conexion", [&] { ctx.gConexion.abrir(); });
}

void Abrir_Conexion_ini(Contexto& ctx) {
    ctx.gConexion.cerrar();
    try {
        ctx.gConexion.abierta_.emplace(conectarParaArrancar(ctx));
    } catch (const Error& error) {
        ctx.gError = "S";
        avisarSinLogCentral(ctx, error, "Abrir_Conexion_ini");
    }
}

QString ClaveAdmin(Contexto& ctx) {
    QString clave;
    ctx.desktop.attempt("ClaveAdmin", [&] { clave = leerClave(ctx.gConexion.gOpenRS(consultaDeClave(ctx))); });
    return clave;
}

std::optional<db::Connection> ConexionLOG(Contexto& ctx, const std::function<void()>& guardar) {
    try {
        return conectarAlLog(ctx);
    } catch (const Error& error) {
        if (guardar) {
            guardar();
        }
        avisarSinLogCentral(ctx, error, "ConexionLOG");
        return std::nullopt;
    }
}

db::Connection ConexionLOGSinAviso(Contexto& ctx, AnteConexionPerdida ante) {
    try {
        return conectarAlLog(ctx);
    } catch (Error& error) {
        error.origin = "ConexionLOG";
        if (error.number == Error::kLostConnection && ante == AnteConexionPerdida::Terminar) {
            TerminarSinConexion(ctx, error, error.origin);
        }
        throw;
    }
}

QStringList ColumnasDeClave() {
    QStringList columnas;
    for (int posicion = 1; posicion <= 20; ++posicion) {
        columnas += QString("seg_clv%1").arg(posicion, 3, 10, QChar('0'));
    }
    return columnas;
}

db::Sql ClaveEnClaro(const Contexto& ctx, const QString& columnaFecha) {
    const QString letra = "decode(%1,0,chr(32),chr(%1-(to_number(to_char(%2,'ddmmyyyy'))+?)))";
    db::Sql letras;
    for (const QString& columna : ColumnasDeClave()) {
        letras += {(letras.text.isEmpty() ? "" : "||") + letra.arg(columna, columnaFecha), ctx.desk.scrambleOffset};
    }
    return db::Sql("rtrim(") + letras + ")";
}

QString TextoDeError(int numero, const QString& descripcion, const QString& origen) {
    if (!descripcion.trimmed().isEmpty()) {
        return descripcion;
    }
    return QString("Falló %1 sin que se dijera por qué (error %2)").arg(origen.isEmpty() ? "KOB" : origen).arg(numero);
}

void MostrarErrorDeSistema(Contexto& ctx, const Error& error) {
    const QString primero = ctx.loQueObtuvoElRegistro.texto();
    const QString sistema = QString::number(error.number) + ' ' + TextoDeError(error);
    ctx.desktop.showBox({primero.isEmpty() ? sistema : primero + "\r\n\r\n" + sistema, "Error de sistema",
                         ui::Icon::Critical, ui::Buttons::Ok, !primero.isEmpty()});
}

QString LoQueObtuvoElRegistro::texto() const {
    QStringList partes = respuestas;
    if (!sinEnviar.isEmpty()) {
        partes << sinEnviar;
    }
    return partes.join("\r\n\r\n");
}

void TerminarSinConexion(Contexto& ctx, const Error& error, const QString& origen) {
    // Timers and datagrams would only run into the same failure under the box.
    ctx.desktop.freeze();
    ctx.guardarErrorDeConexion(error, origen);
    CerrarSinConexion(ctx);
}

void CerrarSinConexion(Contexto& ctx, const QString& dicho) {
    ctx.desktop.freeze();
    const QString sinConexion =
        dicho.isEmpty() ? "No hay conexión con la base de datos. Contacte con el Administrador del sistema." : dicho;
    const QString primero = ctx.loQueObtuvoElRegistro.texto();
    ctx.desktop.showBox({primero.isEmpty() ? sinConexion : primero + "\r\n\r\n" + sinConexion, "Error de Conexión",
                         ctx.loQueObtuvoElRegistro.sobreUnAceptado() ? ui::Icon::Warning : ui::Icon::Critical,
                         ui::Buttons::Ok, !primero.isEmpty()});
    ctx.desktop.endAtOnce(EXIT_FAILURE);
}

} // namespace kob
