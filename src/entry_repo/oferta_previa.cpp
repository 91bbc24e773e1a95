#include "entry_repo/oferta_previa.h"

#include "platform/base/format.h"

namespace kob::repo {
namespace {

using Columnas = std::vector<std::pair<QString, Value>>;

Columnas& operator+=(Columnas& columnas, const Columnas& otras) {
    columnas.insert(columnas.end(), otras.begin(), otras.end());
    return columnas;
}

Columnas enBlanco(Columnas columnas) {
    for (auto& [columna, valor] : columnas) {
        valor = valor.type() == Value::Type::Number ? Value(Number())
                : valor.type() == Value::Type::Date ? Value(Date())
                                                    : Value();
    }
    return columnas;
}

/// What every change writes.
Columnas terminos(const Usuario& usuario, const Oferta& oferta) {
    return {{"TTR_CODMER", oferta.CODMER}, {"TTR_PLAORD", oferta.PLAORD},       {"TTR_PLALIQ", oferta.PLALIQ},
            {"TTR_RENDIM", oferta.RENDIM}, {"TTR_CODMIE", usuario.gCodUsuario}, {"TTR_CODACB", usuario.gAgente}};
}

/// The table calls the sector `TTR_CODCLB` and the client `TTR_CODCLC`.
Columnas ladoYParte(const Oferta& oferta) {
    const Parte& parte = oferta.parte;
    return {{"TTR_TIPORD", oferta.TIPORD}, {"TTR_VALNOM", oferta.VALNOM},
            {"TTR_CODCLC", parte.cliente}, {"TTR_CODCLB", parte.sector},
            {"TTR_CTACLI", parte.titular}, {"TTR_CTACOD", parte.correlativo},
            {"TTR_CTATCU", parte.tipo},    {"TTR_COMCCB", parte.comision.valueOr(0)}};
}

Columnas comprador(const Oferta& oferta) {
    const Parte& parte = oferta.comprador;
    return {{"TTR_C_DCLC", parte.cliente},     {"TTR_C_DCLB", parte.sector}, {"TTR_C_ACLI", parte.titular},
            {"TTR_C_ACOD", parte.correlativo}, {"TTR_C_ATCU", parte.tipo},   {"TTR_C_MCCB", parte.comision.valueOr(0)}};
}

Columnas titulo(const Oferta& oferta) {
    return {{"TTR_TITREF", NumeroDeReferencia(oferta.NUMTIT)},
            {"TTR_F_VENT", oferta.titulo.F_VENT},
            {"TTR_TASVIG", oferta.titulo.TASVIG},
            {"TTR_PERIOD", oferta.titulo.PERIOD}};
}

Columnas cuentaPropia(const Oferta& oferta) {
    const bool propia = oferta.parte.sector == "01" || (oferta.esCruce() && oferta.comprador.sector == "01");
    return {{"TTR_CTAPRO", propia ? 1 : 0}};
}

Columnas columnasNuevas(const Usuario& usuario, const Oferta& oferta) {
    const Emision& emision = oferta.emision;
    Columnas columnas{
        {"TTR_NUMORD", oferta.NUMORD},
        {"TTR_FECORD", oferta.FECORD},
        {"TTR_FECVEN", oferta.FECORD},
        {"TTR_VALORX", oferta.VALORX},
        {"TTR_CODTIT", emision.CODTIT},
        {"TTR_CSERIE", emision.CSERIE},
        {"TTR_CODSEC", emision.TIPTIT},
        {"TTR_CODEMI", emision.CODEMI},
        {"TTR_RENTAX", emision.CODTVA},
        {"TTR_T_INDV", emision.T_INDV ? 1 : 0},
        {"TTR_CODCAS", usuario.gCasa},
        {"TTR_ESTADO", "P"},
        {"TTR_TIPTRA", "D"},
        {"TTR_MODNEG", "N"},
        {"TTR_BANDER", 0},
    };
    columnas += terminos(usuario, oferta);
    columnas += ladoYParte(oferta);
    columnas += cuentaPropia(oferta);
    if (oferta.esCruce()) {
        columnas += comprador(oferta);
    }
    if (oferta.llevaTitulo()) {
        columnas += titulo(oferta);
    }
    return columnas;
}

Columnas columnasCambiadas(const Usuario& usuario, const Oferta& oferta, const Oferta& original) {
    Columnas columnas = terminos(usuario, oferta);
    if (!oferta.esVencimiento()) {
        return columnas;
    }
    columnas += ladoYParte(oferta);
    if (oferta.llevaTitulo() || original.llevaTitulo()) {
        columnas += oferta.llevaTitulo() ? titulo(oferta) : enBlanco(titulo(oferta));
    }
    if (oferta.esCruce() || original.esCruce()) {
        columnas += oferta.esCruce() ? comprador(oferta) : enBlanco(comprador(oferta));
        columnas += cuentaPropia(oferta);
    }
    return columnas;
}

db::Sql insercion(const Columnas& columnas) {
    db::Sql nombres = "insert into ttr_ordenes_p (TTR_F_CREA";
    db::Sql valores = ") values (systimestamp";
    for (const auto& [columna, valor] : columnas) {
        nombres += db::Sql(',' + columna);
        valores += db::Sql(",?", valor);
    }
    return nombres + valores + ")";
}

Number ObtenerNumeroOrdenPrevia(Conexion& conexion, const Date& fecha) {
    const Number ultimo =
        conexion.gOpenRS({"Select ftr_max_numorp(?) numero from dual", formatDate(fecha)}).first()["numero"].number();
    return ultimo >= 0 ? ultimo + 1 : Number();
}

} // namespace

bool InsertarOfertaPrevia(const Contexto& ctx, Conexion& conexion, Oferta& oferta) {
    // The day is the database's, which moves on at midnight.
    oferta.FECORD = conexion.gOpenRS({"Select trunc(sysdate)+? fecha from dual", ctx.mercado.gDiasSigHabil})
                        .first()["fecha"]
                        .date();
    constexpr int kIntentos = 5;
    for (int intento = 0; intento < kIntentos; ++intento) {
        oferta.NUMORD = ObtenerNumeroOrdenPrevia(conexion, oferta.FECORD);
        if (oferta.NUMORD.isNull()) {
            return false;
        }
        try {
            conexion.ejecutar(insercion(columnasNuevas(ctx.usuario, oferta)));
            return true;
        } catch (const Error& error) {
            // A duplicate means that another desk took the number first.
            if (error.number != Error::kDuplicateKey) {
                throw;
            }
        }
    }
    return false;
}

bool ActualizarOfertaPrevia(const Usuario& usuario, Conexion& conexion, const Oferta& oferta, const Oferta& original) {
    db::Sql sql = "update ttr_ordenes_p set ttr_f_proc=systimestamp";
    for (const auto& [columna, valor] : columnasCambiadas(usuario, oferta, original)) {
        sql += db::Sql(',' + columna + "=?", valor);
    }
    sql += {"WHERE TTR_NUMORD=? AND TTR_FECORD=?", oferta.NUMORD, oferta.FECORD};
    sql += usuario.gParcas == "S"
               ? db::Sql("AND TTR_CODCAS=? and ttr_codmib=? and ttr_tipblo='M'", usuario.gCasa, usuario.gCodUsuario)
               : db::Sql("AND TTR_CODMIE=?", usuario.gCodUsuario);
    return conexion.ejecutar(sql) > 0;
}

bool PreviaSinCambios(const Usuario& usuario, const Oferta& oferta, const Oferta& original) {
    const auto mismaComision = [](const Parte& a, const Parte& b) {
        return a.comision.valueOr(0) == b.comision.valueOr(0);
    };
    const bool mismoVencimiento = oferta.TIPORD == original.TIPORD && oferta.VALNOM == original.VALNOM &&
                                  mismaComision(oferta.parte, original.parte) &&
                                  (!oferta.esCruce() || mismaComision(oferta.comprador, original.comprador)) &&
                                  (!oferta.admiteTitulo() || oferta.NUMTIT == original.NUMTIT);
    return MantieneLosValores(usuario, oferta, original) && (oferta.TIPTRA == "D" || mismoVencimiento);
}

} // namespace kob::repo
