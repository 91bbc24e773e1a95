#pragma once

#include "auctions/caso.h"

/// The ordered checks of each thing that the user can do. Each gives its first refusal, or an empty text.
namespace kob::subastas {

QString RechazoDeMarcaParaPartir(const Caso& caso);
QString RechazoDeMarcaParaPujar(const Caso& caso);

/// On leaving the partition value and the initial position, when they hold something.
QString RechazoDeParticion(const Caso& caso);
QString RechazoDePosicion(const Caso& caso);

struct RechazoDeIngreso {
    enum Efecto { EnfocarPosicion, EnfocarParticion, VaciarParticion };

    QString texto;
    Efecto efecto = EnfocarPosicion;
};

/// On entering the two together.
RechazoDeIngreso RechazoDePostura(const Caso& caso);

QString faltaLaUltimaPosicion(const Caso& caso);
QString RechazoDePuja(const Caso& caso);

} // namespace kob::subastas
