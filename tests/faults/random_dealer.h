#pragma once

#include <QRandomGenerator>

#include "support/terminal.h"

namespace kob::test {

/// Works a terminal at random, but with a dealer's habits, so that orders do get sent; now and then it plays the
/// exchange's operator and the other houses too.
class RandomDealer {
public:
    RandomDealer(Terminal& terminal, quint32 seed) : terminal_(terminal), random_(seed) {}

    void step();
    /// Answers the boxes and closes the windows, as a user can. False when one will not go.
    bool leave();

    /// Told of each step before it is taken.
    std::function<void(const QString&)> onStep;

private:
    void answerBox();
    void workPopup();
    void pressKey();
    void pressCommand();
    void clickControl();
    void clickGrid();
    void takeAnOffer();
    void typeValue();
    void completeForm();
    void chooseFromMenu();
    void switchWindow();
    void closeWindow();
    void playOperator();
    void startAuction();
    void playOtherHouse();
    void sendDatagram();

    bool isAt(const QString& window) const;
    bool markALine(const ui::Grid& grid);
    void typePlausible(const ui::Field& field);
    template <class C>
    std::vector<C*> reachable() const;
    bool oneIn(int cases) { return random_.bounded(cases) == 0; }
    template <class List>
    auto pick(const List& list) {
        return list[random_.bounded(static_cast<int>(std::size(list)))];
    }
    QString pickOf(const QString& choices) { return pick(choices.split('|')); }

    Terminal& terminal_;
    QRandomGenerator random_;
};

} // namespace kob::test
