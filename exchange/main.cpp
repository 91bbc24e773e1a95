/*
 * Serves a market, stops a home's servers, or forwards the words to a running server's control
 * socket and prints its answer. Serving holds one Server in an event loop, which a signal, a lost
 * cluster or, for a scratch market, the end of standard input ends. Errors travel as Failure up to
 * main, which prints them and returns 1.
 */
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <iostream>
#include <optional>

#include <sys/signalfd.h>
#include <unistd.h>

#include "control/commands.h"
#include "control/control_socket.h"

namespace kob::exchange {
namespace {

constexpr int kClusterWatchMs = 1000;

constexpr char kUsage[] = R"(Usage: kob-exchange [--home DIR] [--address ADDRESS] [--patience SECONDS] COMMAND

A practice exchange for the KOB terminal: a database, a dealing server and a small market.

  --home DIR          where it keeps its data (default: $KOB_EXCHANGE_HOME, else %1)
  --address ADDRESS   where the dealing server listens (default: 127.0.0.1)
  --patience SECONDS  how long a command waits for the server to take it, or is dropped (default: 30); one that is
                      taken waits for its answer as long as the database makes it

  serve
      start the database if need be, open the market, print "ready SOCKET" and serve
  serve --scratch
      the same with a private copy of a fresh market on a frozen clock, until standard input closes
  stop
      end the servers and the database of the home

Commands for a running server:

)";

/// From here on these signals end nothing by themselves: they make the result readable.
int catchEndingSignals() {
    sigset_t ending;
    sigemptyset(&ending);
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        sigaddset(&ending, number);
    }
    // Blocked before the descriptor is made: a signal that met its default action would end the
    // process at once. Programs started later inherit the block, which Cluster::runTool clears for
    // them.
    sigprocmask(SIG_BLOCK, &ending, nullptr);
    return signalfd(-1, &ending, SFD_CLOEXEC);
}

void serve(const Home& home, const QHostAddress& address, Durability durability) {
    std::signal(SIGPIPE, SIG_IGN);
    // Set up before the market is built, so that a signal that comes meanwhile waits in the
    // descriptor until the event loop runs.
    QSocketNotifier signalled(catchEndingSignals(), QSocketNotifier::Read);
    QObject::connect(&signalled, &QSocketNotifier::activated, [] { QCoreApplication::exit(); });

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    // A kept server does not depend on its starter: with standard input at /dev/null, the watch
    // would see an end at once and exit.
    input.setEnabled(durability == Durability::Scratch);
    QObject::connect(&input, &QSocketNotifier::activated, [] {
        char ignored[256];
        // What arrives is thrown away; zero is the end of the input and a negative number an
        // error, and both end the server.
        if (read(STDIN_FILENO, ignored, sizeof ignored) <= 0) {
            QCoreApplication::exit();
        }
    });

    // Asked before the Server is built, so that a second start on the same address fails before it
    // opens the market.
    const QString socket = home.controlSocket(address);
    if (isServed(socket)) {
        throw Failure("the exchange is running already on " + address.toString());
    }
    Server server(home, address, durability);
    // A dead cluster would leave the server up, refusing every record and command; it is started again or named.
    std::optional<Failure> lost;
    const auto outliveTheCluster = [&server, &lost] {
        try {
            server.market.outliveTheCluster();
        } catch (const Failure& failure) {
            // The result of exec is not looked at, so the failure itself is kept and thrown once
            // the loop has ended. Throwing it here as well keeps a command from running without
            // its cluster.
            lost = failure;
            QCoreApplication::exit(1);
            throw;
        }
    };
    QTimer watch;
    // Exceptions must not pass through Qt's event loop, and lost holds the failure already.
    watch.callOnTimeout([&outliveTheCluster] {
        try {
            outliveTheCluster();
        } catch (const Failure&) {
        }
    });
    watch.start(kClusterWatchMs);
    const ControlSocket control(socket, [&server, &outliveTheCluster](const QStringList& words) {
        // The operator's stop ends the server before its cluster, which it must not start again.
        if (words != QStringList{"quit"}) {
            outliveTheCluster();
        }
        return runCommand(server, words);
    });
    // Comes after the control socket is made, and endl flushes it even into a pipe, where a
    // waiting program would otherwise not see it yet.
    std::cout << "ready " << socket.toStdString() << std::endl;
    QCoreApplication::exec();
    if (lost) {
        throw *lost;
    }
}

void stop(const Home& home) {
    // The servers of all the home's sockets go first, whatever --address says: one that still ran
    // would start the cluster again at its next watch.
    for (const QString& socket : home.controlSockets()) {
        endServer(socket);
    }
    const auto lock = home.lock();
    Cluster(home).stop();
}

void forward(const QString& socket, QStringList words, std::chrono::milliseconds patience) {
    // The server has another working folder.
    if (words.size() > 1 && words[0] == "desk") {
        words[1] = QDir(words[1]).absolutePath();
    }
    for (const QString& line : ask(socket, words, patience)) {
        std::cout << line.toStdString() << '\n';
    }
}

void run(const QStringList& arguments) {
    QCommandLineParser parser;
    // Lets "serve --scratch" arrive as two words instead of failing as an unknown option. The
    // options of this program therefore count only before the command.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    parser.addOptions({{"home", "", "DIR", Home::defaultPath()},
                       {"address", "", "ADDRESS", "127.0.0.1"},
                       {"patience", "", "SECONDS", "30"},
                       {{"h", "help"}, ""}});
    if (!parser.parse(arguments)) {
        throw Failure(parser.errorText());
    }
    const QStringList words = parser.positionalArguments();
    const Home home(parser.value("home"));
    const QHostAddress address(parser.value("address"));
    bool isNumber = false;
    // "abc" and "-5" give 0 with isNumber false, "0" gives 0 with it true; all are refused below,
    // but only after --help has had its turn.
    const std::chrono::seconds patience(parser.value("patience").toUInt(&isNumber));
    if (parser.isSet("help")) {
        std::cout << (QString(kUsage).arg(Home::defaultPath()) + commandsHelp()).toStdString();
    } else if (words.isEmpty()) {
        throw Failure("no command; see --help");
    } else if (address.protocol() != QHostAddress::IPv4Protocol) {
        throw Failure(parser.value("address") + " is no IPv4 address");
    } else if (!isNumber || patience.count() == 0) {
        throw Failure(parser.value("patience") + " is no number of seconds");
    } else if (words == QStringList{"serve"}) {
        serve(home, address, Durability::Kept);
    } else if (words == QStringList{"serve", "--scratch"}) {
        serve(home, address, Durability::Scratch);
    } else if (words == QStringList{"stop"}) {
        stop(home);
    } else {
        forward(home.controlSocket(address), words, patience);
    }
}

} // namespace
} // namespace kob::exchange

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    try {
        kob::exchange::run(QCoreApplication::arguments());
        return 0;
    } catch (const kob::exchange::Failure& failure) {
        std::cerr << "kob-exchange: " << failure.what() << '\n';
        return 1;
    }
}
