#include "core/colores.h"

#include "core/contexto.h"

namespace kob {
namespace {

using C = Colores;

constexpr ui::Color sistema(int indice) {
    return 0x80000000LL + indice;
}

struct Codigo {
    const char* codigo;
    ui::Color C::*color;
    ui::Color enOrdinario;
    ui::Color enReportos; ///< Where there is none, the repo market does not read the code either.
};

constexpr Codigo kCodigos[] = {
    {"B1", &C::gColorB1, 13422527, 13814980},
    {"B2", &C::gColorB2, 8421376, sistema(2)},
    {"B3", &C::gColorB3, 11446919, 16761024},
    {"B4", &C::gColorB4, 16777190, 16777184},
    {"B5", &C::gColorB5, 13422527, 13814980},
    {"B6", &C::gColorB6, 13422527, 13814980},
    {"B7", &C::gColorB7, 16777215, 16777215},
    {"B8", &C::gColorB8, 16777152, 16777152},
    {"B9", &C::gColorB9, sistema(24), sistema(24)},
    {"FB", &C::gColorFB, 8421504, 8421504},
    {"HB", &C::gColorHB, 0, 16711680},
    {"FM", &C::gColorFM, 192, 192},
    {"R1", &C::gColorR1, sistema(5), 16316657},
    {"R2", &C::gColorR2, 16382455, 16053482},
    {"FX", &C::gColorFX, 192, 192},
    {"FC", &C::gColorFC, 0, 0},
    {"FP", &C::gColorFP, 255, 255},
    {"FG", &C::gColorFG, 8388736, 8388736},
    {"E1", &C::gColorE1, 16711680, -32768},
    {"E2", &C::gColorE2, 0, {}},
    {"F1", &C::gColorF1, 16711680, 0},
    {"F2", &C::gColorF2, 0, 10485760},
    {"F3", &C::gColorF3, -32513, 4227072},
    {"F4", &C::gColorF4, 8388736, 8421504},
    {"F5", &C::gColorF5, 255, {}},
    {"F6", &C::gColorF6, -32768, {}},
};

void ponerPorDefecto(Colores& colores, bool reportos) {
    for (const Codigo& codigo : kCodigos) {
        colores.*codigo.color = reportos ? codigo.enReportos : codigo.enOrdinario;
    }
    colores.gColorFijo3 = sistema(9);
    colores.gColorFijo4 = 8421631;
    if (!reportos) {
        colores.gColorFijo1 = sistema(19);
        colores.gColorFijo2 = sistema(24);
        colores.gColorFijo5 = 128;
        colores.gColorFijo6 = 16711680;
    }
}

} // namespace

void LoadColores(Contexto& ctx, const QString& mercado) {
    ctx.desktop.attempt("LoadColores", [&] {
        Conexion gConexionPara(ctx);
        gConexionPara.abrir("ConecPara");
        if (mercado != "O" && mercado != "R") {
            return;
        }
        const bool reportos = mercado == "R";
        ponerPorDefecto(ctx.colores, reportos);
        const db::Sql sql = db::Sql("SELECT ttr_tippar,ttr_vb_rgb FROM ttr_para_color") +
                            (reportos ? "WHERE ttr_parmer in ('R','T')" : "WHERE ttr_parmer <> 'R'");
        for (const db::Row& fila : gConexionPara.gOpenRS(sql)) {
            for (const Codigo& codigo : kCodigos) {
                if (fila["ttr_tippar"] == codigo.codigo && (!reportos || codigo.enReportos.isSet())) {
                    ctx.colores.*codigo.color = ui::Color::parse('&' + fila["ttr_vb_rgb"].text());
                }
            }
        }
    });
}

} // namespace kob
