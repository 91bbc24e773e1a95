/*
 * Turns the words of an operator's command into an action on the server. One static table pairs a
 * form with its help and its action; runCommand walks it from the top, valuesFor matches the words
 * against a form and extracts the values, and the first form that fits is run with them. Many
 * actions are a single SQL statement wrapped by sql(); the rest are C++ functions, and silently()
 * wraps those that give no lines. What cannot be done is thrown as a Failure, and the same table
 * yields the help text.
 */
#include "control/commands.h"

#include <QCoreApplication>

#include <functional>

#include "desk_folder.h"

namespace kob::exchange {
namespace {

using Action = std::function<QStringList(Server&, const QStringList& values)>;

struct Command {
    /// A word in capitals stands for a value, and so does a choice "a|b". Words in brackets may be left out.
    QString form;
    // A plain pointer is enough, because the table fills it with string literals, which live as
    // long as the program.
    const char* help;
    // Gets only the values that valuesFor kept, so an index counts values and not words: for
    // "notify TEXT", values[0] is the text.
    Action action;
};

/// The statement takes the command's values as $1, $2..., and its rows are the command's lines.
Action sql(const char* statement) {
    // The lambda keeps the pointer and not a copy of the text, so the statement has to outlive the
    // table, as a literal does.
    return [statement](Server& server, const QStringList& values) {
        QStringList lines = server.market.database().run(statement, values);
        // Whatever notifications the connection holds after the statement go to the desks before
        // the command returns its lines.
        server.desks.deliver(server.market.database().takeNotifications());
        // A select of a function that returns void gives an empty text in PostgreSQL; without this
        // the operator would get a blank line for it.
        lines.removeAll(QString(""));
        return lines;
    };
}

// Adapts a function without output to an Action. The empty list stands for success, since such a
// function reports trouble by throwing.
Action silently(void (*act)(Server&, const QStringList&)) {
    return [act](Server& server, const QStringList& values) {
        act(server, values);
        return QStringList();
    };
}

QHostAddress deskAddress(const QString& text) {
    const QHostAddress address(text);
    // Text that cannot be parsed leaves the protocol unknown, so this one test turns away both
    // nonsense and IPv6 addresses.
    if (address.protocol() != QHostAddress::IPv4Protocol) {
        throw Failure(text + " is no IPv4 address");
    }
    return address;
}

// A relative folder counts from the working directory of the process that runs the command.
void makeDesk(Server& server, const QStringList& values) {
    makeDeskFolder(values[0], deskAddress(values[1]), server.market.database().login(), server.market.secrets());
}

void attach(Server& server, const QStringList& values) {
    // The statement wants the address first and the form has the user first, hence values[1]
    // before values[0]. Passing through deskAddress refuses a malformed address before the
    // database sees it.
    server.market.database().run("select practice.seat($1, $2, $3)",
                                 {deskAddress(values[1]).toString(), values[0], values[2]});
}

void notify(Server& server, const QStringList& values) {
    // The bracketed port may be missing, so there are one or two values. The conversion cannot
    // fail, because valuesFor lets only 0, 1 or 2 through.
    server.desks.send(values[0], values.size() > 1 ? values[1].toInt() : kNoticePort);
}

void setReachable(Server& server, const QStringList& values) {
    // Datagrams still reach the desks that were signed in as the market went out of reach.
    server.desks.read();
    server.market.setReachable(values[0] == "up");
}

void withholdReply(Server& server, const QStringList& values) {
    // The form admits just two words here, so whatever is not "drop" is "silence".
    server.records.replyNext({values[0] == "drop" ? ForcedReply::Drop : ForcedReply::Silence});
}

void forceReply(Server& server, const QStringList& values) {
    bool isNumber = false;
    // A number outside 16 bits also fails: 40000 leaves isNumber false instead of wrapping to a
    // negative code. A mistyped "reply-next silent" ends here too, since it fits the form with
    // CODE.
    const std::int16_t code = values[0].toShort(&isNumber);
    if (!isNumber) {
        throw Failure(values[0] + " is no return code");
    }
    server.records.replyNext({ForcedReply::Code, code});
}

void quit(Server&, const QStringList&) {
    // This only tells the event loop to stop. The function returns as usual, so the caller still
    // gets the empty list that answers the command.
    QCoreApplication::exit();
}

QStringList desks(Server& server, const QStringList&) {
    return server.desks.describe();
}

QStringList database(Server& server, const QStringList&) {
    return {server.market.database().login().conninfo()};
}

QStringList records(Server& server, const QStringList&) {
    QStringList lines;
    for (const QByteArray& request : server.records.received()) {
        lines << request.toHex();
    }
    return lines;
}

// Built on the first call and then shared by runCommand and commandsHelp. Order matters where two
// forms fit the same words: "reply-next silence" also fits "reply-next CODE", as a value takes any
// word, so the form with the fixed choices has to stand first.
const std::vector<Command>& commands() {
    // The bars make this one word with four choices wherever it is joined to a form, so a
    // session's name is checked before any statement runs.
    static const QString kSession = "primary|secondary|repo1|repo2";
    static const std::vector<Command> kCommands = {
        {"desk DIR LOCAL_ADDRESS", "make a desk folder, or renew its settings", silently(makeDesk)},
        {"users", "list the practice users with their first passwords",
         sql("select format('%-14s %-10s %s', code, password, note) from practice.first_passwords order by place")},
        {"desks", "list the desks that are signed in", desks},
        {"clock", "show the clock", sql("select sysdate()")},
        {"clock DATE", "set the day (YYYY-MM-DD), keeping the time",
         sql("select practice.set_clock($1::date + sysdate()::time)")},
        {"clock DATE TIME", "set the day and the time (HH:MM:SS)",
         sql("select practice.set_clock($1::date + $2::time)")},
        {"session start|stop|resume|finish " + kSession, "change a session's state",
         sql("select practice.step_session($1, $2)")},
        {"session resize " + kSession + " MINUTES", "change its duration",
         sql("select practice.resize_session($1, $2::integer)")},
        {"close-day", "close the auctions and the sessions; the day's offers expire",
         sql("select practice.close_day()")},
        {"block USER", "throw a user out and keep them out", sql("select practice.block($1)")},
        {"unblock USER", "let them in again", sql("delete from practice.blocked_users where code = $1")},
        {"close-desks", "end the program on every desk", sql("select practice.unseat('9')")},
        {"parameter O|R CODE VALUE", "set a market parameter", sql("select practice.set_parameter($1, $2, $3)")},
        {"parameter O|R CODE LOWEST HIGHEST", "set a range", sql("select practice.set_parameter($1, $2, $3, $4)")},
        {"auction list", "list the auctions", sql(R"(
            select format('%s %s %s at %s: %s', ttr_numsub, ttr_valorx, ttr_monnue, coalesce(ttr_posult, ttr_precio),
                case ttr_situac when 'E' then 'waiting' when 'R' then 'open' else 'state ' || ttr_estado end)
            from practice.auctions order by ttr_numsub)")},
        {"auction add OPERATION", "hold a normal secondary or repo operation for auction; shows the auction's number",
         sql("select practice.add_auction($1)")},
        {"auction open NUMBER", "list it in the auction window, to be marked", sql("select practice.open_auction($1)")},
        {"auction step NUMBER STATE", "1 the marker enters, 2 and 6 bids, 3 and 5 partitions, 4 initial positions",
         sql("select practice.step_auction($1, $2)")},
        {"auction step NUMBER 2|6 up|down", "take bids in that direction, if no position has set one",
         sql("select practice.step_auction($1, $2, $3)")},
        {"auction close NUMBER", "close it into its operations", sql("select practice.close_auction($1)")},
        {"database", "show the connection string of the terminal's account", database},
        {"database down|up", "cut the desks off from the database, or let them back", silently(setReachable)},
        {"records", "show the requests received, in hexadecimal", records},
        {"reply-next silence|drop", "never answer the next record, or hang up on it", silently(withholdReply)},
        {"reply-next CODE", "answer the next record so, without acting on it", silently(forceReply)},
        {"attach USER LOCAL_ADDRESS O|R", "treat that desk as signed in to that market", silently(attach)},
        {"notify TEXT [0|1|2]", "send a datagram to that port of every desk (default 1)", silently(notify)},
        {"quit", "end the server and leave the cluster running", silently(quit)},
    };
    return kCommands;
}

/// The values that the words give to a form; nothing when they are not of that form.
std::optional<QStringList> valuesFor(const QString& form, const QStringList& words) {
    const QStringList parts = form.split(' ');
    // Too many words never fit. Too few fit only if the first one left out is in brackets: "notify
    // hello" passes because parts[2] is "[0|1|2]", while "notify" alone fails at TEXT. Since only
    // that first part is looked at, optional words belong at the end of a form.
    if (words.size() > parts.size() || (words.size() < parts.size() && !parts[words.size()].startsWith('['))) {
        return std::nullopt;
    }
    QStringList values;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QStringList choices = QString(parts[i]).remove('[').remove(']').split('|');
        // Capitals alone do not make a value free: "O|R" splits into two choices and admits just
        // those letters, while LOCAL_ADDRESS is one choice in capitals and takes any word.
        const bool isFree = choices.size() == 1 && choices[0].isUpper();
        if (!isFree && !choices.contains(words[i])) {
            return std::nullopt;
        }
        // Fixed words are checked but yield nothing, so "session stop repo1" gives {stop, repo1},
        // the $1 and $2 of its statement.
        if (isFree || choices.size() > 1) {
            values << words[i];
        }
    }
    return values;
}

} // namespace

QStringList runCommand(Server& server, const QStringList& words) {
    QStringList similar;
    for (const Command& command : commands()) {
        if (const auto values = valuesFor(command.form, words)) {
            return command.action(server, *values);
        }
        // Gathers the forms that share the first word, to be shown if none fits. value(0) gives an
        // empty string for an empty list, so a call without words ends in the unknown-command
        // message and does not read past the end.
        if (command.form.section(' ', 0, 0) == words.value(0)) {
            similar << command.form;
        }
    }
    throw Failure(similar.isEmpty() ? "unknown command \"" + words.value(0) + "\"; see --help"
                                    : "expected " + similar.join(", or "));
}

QString commandsHelp() {
    QString help;
    for (const Command& command : commands()) {
        help += QString("  %1\n      %2\n").arg(command.form, command.help);
    }
    return help;
}

} // namespace kob::exchange
