/*
 * Lets a test run unchanged against three entry windows, by keeping for each the market, the board
 * key and a set of field values beside the window they lead to. The fixture enters the market and
 * stops at the board; writeSale then opens the window and fills it, but the accepting key is left
 * to the test.
 */
#pragma once

#include "faults/watched_terminal.h"

namespace kob::test {

/// The road from the board to an entry window, and a sale that it accepts.
struct Entry {
    const char* name;
    const char* market;
    // Depends on the market: F2 leads to one window in "O" and to another in "R".
    Qt::Key key;
    const char* window;
    std::vector<std::pair<QString, QString>> sale;
};

inline void PrintTo(const Entry& entry, std::ostream* out) {
    *out << entry.name;
}

inline const Entry kEntries[] = {
    {"Primary", "O", Qt::Key_F3, ventanas::FrmZANTO110100, {{"VALORX", "nuevo12"}, {"CODCLI", "120001"}}},
    {"Secondary",
     "O",
     Qt::Key_F2,
     ventanas::FrmZANTO110200,
     {{"VALORX", "bono"}, {"PLAORD", "2"}, {"PRECIO", "99.5"}, {"VALNOM", "25000"}, {"CODCLI", "120001"}}},
    {"Repo",
     "R",
     Qt::Key_F2,
     ventanas::FrmZanto110000,
     {{"VALORX", "bono"},
      {"PLALIQ", "0"},
      {"PLAORD", "7"},
      {"RENDIM", "4.5"},
      {"VALNOM", "25000"},
      {"CODCLI", "120001"}}},
};

class InEachEntry : public WatchedTerminal, public testing::WithParamInterface<Entry> {
protected:
    void SetUp() override {
        enterMarket("OPER12", GetParam().market);
        menu("Ofertas");
    }

    void writeSale() {
        press(GetParam().key);
        fill(GetParam().sale);
    }
    bool entryIsOpen() const { return isLoaded(GetParam().window); }
};

} // namespace kob::test
