#include "core/clave.h"

#include <QRegularExpression>

#include <numeric>

#include "core/consultas_de_sesion.h"
#include "platform/base/code_page.h"
#include "platform/base/format.h"

namespace kob {
namespace {

constexpr int kLargoMinimo = 8;
constexpr int kClavesRecordadas = 3;

using Cifras = std::array<qint64, kCampoDeClave.maxLength>;

/// What the store keeps of a password: blanks at its end are lost.
QString sinBlancosFinales(QString clave) {
    while (clave.endsWith(' ')) {
        clave.chop(1);
    }
    return clave;
}

bool cumpleLaForma(const Ventana& ventana, ui::TextField& nueva, ui::TextField& confirmacion) {
    const QString& clave = nueva.text();
    const bool mezclada = clave.contains(QRegularExpression("[0-9]")) && clave.contains(QRegularExpression("[A-Za-z]"));
    const struct {
        bool falla;
        ui::TextField& foco;
        const char* mensaje;
        const char* titulo = "Atención";
    } reglas[] = {
        {clave.isEmpty(), nueva, "No ha definido la clave de acceso"},
        {confirmacion.isEmpty(), confirmacion, "No ha definido la confirmación de la clave de acceso"},
        {clave != confirmacion.text(), nueva, "La clave de acceso y la confirmación de la clave no son iguales"},
        {sinBlancosFinales(clave).size() < kLargoMinimo, nueva,
         "La longitud de la clave de acceso debe de ser mayor o igual a 8 caracteres."},
        {!mezclada, nueva, "La clave de acceso debe de incluir números y letras", "Aviso"},
    };
    for (const auto& regla : reglas) {
        if (regla.falla) {
            ventana.tell(regla.mensaje, regla.titulo, ui::Icon::Warning);
            regla.foco.focus();
            return false;
        }
    }
    return true;
}

/// The form in which the exchange's other programs read the password too.
Cifras cifrar(const QString& clave, QDate registro, qint64 desplazamiento) {
    const qint64 sumando = formatDate(registro, "ddmmyyyy").toLongLong() + desplazamiento;
    Cifras cifras{};
    std::ranges::transform(toCodePage(clave).left(cifras.size()), cifras.begin(),
                           [&](unsigned char codigo) { return codigo == ' ' ? 0 : codigo + sumando; });
    return cifras;
}

bool yaFueUsada(const Cifras& cifras, const db::Recordset& historial) {
    const qint64 suma = std::reduce(cifras.begin(), cifras.end());
    for (const db::Row& anterior : historial) {
        if (anterior["clave"] == suma) {
            return true;
        }
    }
    return false;
}

void pasarAlHistorial(Conexion& conexion, const QString& usuario) {
    conexion.ejecutar({"INSERT INTO seg_histoclave SELECT seg_codusu,sysdate," + ColumnasDeClave().join(',') +
                           " FROM seg_usuario WHERE seg_codusu=?",
                       usuario});
    for (const db::Row& anterior : SelectHistoClave2(conexion, usuario)) {
        if (anterior.index() >= kClavesRecordadas) {
            conexion.ejecutar(
                {"delete from seg_histoclave where seg_codusu=? and rowid=?", usuario, anterior["rowid"]});
        }
    }
}

db::Sql actualizacion(const QString& usuario, const Cifras& cifras, double vigencia, CambioDeClave cambio) {
    db::Sql sql = "UPDATE seg_usuario SET";
    auto cifra = cifras.begin();
    for (const QString& columna : ColumnasDeClave()) {
        sql += {columna + "=?,", *cifra++};
    }
    if (cambio == CambioDeClave::Forzado) {
        sql += "seg_camclv='N',";
    }
    return sql + db::Sql("seg_feccam=trunc(sysdate) + ? WHERE seg_codusu=?", vigencia, usuario);
}

} // namespace

bool EsLaClave(const db::Row& usuario, const QString& tecleada) {
    return !tecleada.isEmpty() && usuario["Clave"].text() == tecleada;
}

std::optional<db::Row> SelectUsuario(Ventana& ventana) {
    return ventana.conexion.fila(db::Sql("Select seg_vigclv,seg_fecreg,") + ClaveEnClaro(ventana.ctx, "a.seg_fecreg") +
                                 db::Sql("Clave from seg_usuario a,tmv_casas b,seg_grupo c where a.seg_codusu=? "
                                         "and a.seg_codcas=b.tmv_codcas and a.seg_codgrp=c.seg_codgrp",
                                         ventana.ctx.usuario.gUsuario));
}

bool CambiarClave(Ventana& ventana, CambioDeClave cambio, ui::TextField& nueva, ui::TextField& confirmacion) {
    if (!cumpleLaForma(ventana, nueva, confirmacion)) {
        return false;
    }
    Contexto& ctx = ventana.ctx;
    const QString& usuario = ctx.usuario.gUsuario;
    const std::optional<db::Row> fila = SelectUsuario(ventana);
    if (!fila) {
        ventana.tell("Clave de acceso incorrecta", "Atención", ui::Icon::Warning);
        nueva.focus();
        return false;
    }
    if (EsLaClave(*fila, sinBlancosFinales(nueva.text()))) {
        WriteLogEvento(ctx, 1520, ventana.caption(), usuario);
        ventana.tell("La nueva clave ingresada es igual a la clave actual, debe ingresar una clave diferente", "Aviso",
                     ui::Icon::Warning);
        return false;
    }
    const Cifras cifras = cifrar(nueva.text(), (*fila)["seg_fecreg"].date().value(), ctx.desk.scrambleOffset);
    if (yaFueUsada(cifras, SelectHistoClave2(ventana.conexion, usuario))) {
        WriteLogEvento(ctx, 1521, ventana.caption(), usuario);
        ventana.tell("La nueva clave ingresada ya ha sido utilizada anteriormente");
        return false;
    }

    ventana.conexion.transaccion([&] {
        pasarAlHistorial(ventana.conexion, usuario);
        ventana.conexion.ejecutar(actualizacion(usuario, cifras, (*fila)["seg_vigclv"].number().value(), cambio));
    });
    WriteLogEvento(ctx, cambio == CambioDeClave::Forzado ? 1522 : 1480, ventana.caption(), usuario);
    ventana.tell("Clave de Acceso ha sido cambiada satisfactoriamente", "Atención", ui::Icon::Information);
    return true;
}

} // namespace kob
