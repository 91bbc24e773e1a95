/*
 * Gives the tests of the running program its window captions and the keystrokes that choose its
 * menu items. The key strings are lists separated by blanks, as `RealDesk::press` hands them to
 * xdotool.
 */
#pragma once

#include <QString>

/// How the terminal is known from outside: windows by their captions, menu items by their keys.
namespace kob::test {

inline const QString kLogin = "Login - Módulo Operativo";
inline const QString kChooser = "Mernivo";
inline const QString kNotice = "Atención";
inline const QString kQuestion = "KOB";
// The blank at the end does no harm: `RealDesk::expect` trims the caption it is given.
inline const QString kPrimaryEntry = "KOB - DAzezivod - ";
inline const QString kSecondaryEntry = "KOB - MSecundario - ";
inline const QString kRepoEntry = "KOB - RAvevazid - ";

/// The menu's items, by their keys.
namespace item {
// The first item needs no Down and each further one needs one more, so these strings depend on the
// order of the menu.
inline const QString kBoard = "alt+p Return";
inline const QString kNearAuction = "alt+p Down Return";
inline const QString kAuctions = "alt+p Down Down Return";
inline const QString kClosed = "alt+p Down Down Down Return";
inline const QString kAllBoards = "alt+p Down Down Down Down Return";
inline const QString kAgreedPrices = "alt+a Down Return";
inline const QString kPreviousOffers = "alt+o Return";
inline const QString kTransfer = "alt+o Down Return";
inline const QString kClients = "alt+m Return";
inline const QString kAbout = "alt+y Down Return";
inline const QString kLeave = "alt+y Right s";
} // namespace item

struct Market {
    QString name;
    QString chooserKeys;

    QString mainWindow() const { return "KOB - Mernivo (" + name + ')'; }
    // `kOrdinary.board()` gives "KOB - Estado de Mercado - Mercado Primario-Secundario".
    QString window(const QString& title) const { return "KOB - " + title + " - " + name; }
    QString board() const { return window("Estado de Mercado"); }
    QString auctions() const { return window("Subastas - Particiones - Pujas"); }
};

inline const Market kOrdinary{"Mercado Primario-Secundario", "Return"};
inline const Market kRepos{"Mercado de Reporto", "Down Return"};

} // namespace kob::test
