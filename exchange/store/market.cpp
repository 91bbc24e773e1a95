#include "store/market.h"

#include <QCryptographicHash>

namespace kob::exchange {
namespace {

constexpr char kAccount[] = "nunckchbuj";
constexpr char kScratchMoment[] = "2025-03-05 10:00:00";

/// Each builds on those before it.
constexpr const char* kScripts[] = {
    "schema/oracle",    "schema/people",      "schema/calendar",  "schema/issues",    "schema/orders",
    "schema/boards",    "schema/operations",  "dealing/replies",  "dealing/matching", "dealing/order_record",
    "dealing/auctions", "dealing/auctioneer", "dealing/operator", "market/members",   "market/settings",
    "market/catalogue", "market/day",
};

QByteArray script(const QString& name) {
    QFile file(":/sql/" + name + ".sql");
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

/// It is part of a database's name, so a database built from other scripts is never taken for this program's.
QString edition() {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(QByteArray(KOB_VERSION));
    for (const char* name : kScripts) {
        hash.addData(script(name));
    }
    return hash.result().toHex().left(12);
}

/// Nothing of a home is made before its cluster's owner is known to reach it.
std::unique_ptr<QFile> lockReachable(const Home& home) {
    Cluster(home).checkReach();
    return home.lock();
}

} // namespace

Market::Market(const Home& home, const QHostAddress& serverAddress, Durability durability)
    : Market(home, serverAddress, durability, lockReachable(home)) {}

Market::Market(const Home& home, const QHostAddress& serverAddress, Durability durability, std::unique_ptr<QFile> lock)
    : m_claim(durability == Durability::Kept ? home.claimMarket(serverAddress) : nullptr),
      m_durability(durability),
      m_home(home),
      m_serverAddress(serverAddress),
      m_secrets(home.secrets()),
      m_superuser(Cluster(home).start(serverAddress, durability)),
      m_name(durability == Durability::Kept ? "market_" + edition()
                                            : copyPrefix() + m_superuser.run("select pg_backend_pid()").first()),
      m_database(accountLogin(m_name), "listen desks"),
      m_serverProcess(Cluster(home).serverProcess()) {
    createAccounts();
    if (durability == Durability::Scratch) {
        dropAbandonedCopies();
        const QString original = ensureTemplate();
        lock.reset();
        m_superuser.run(
            QString("create database %1 template %2 owner %3 strategy file_copy").arg(m_name, original, kAccount));
    } else {
        if (!exists(m_name)) {
            build(m_name, durability);
        }
        // Every connection to it, the desks' among them, commits to disk before it is answered: a reply or a row of
        // the central log that a crash of the database could take back would tell the dealer what is not so. The
        // scratch copies keep the cluster's fast setting, which this does not reach.
        m_superuser.run(QString("alter database %1 set synchronous_commit = on").arg(m_name));
        setReachable(true);
        m_database.run("select practice.open_market(localtimestamp(0), false)");
        m_database.takeNotifications();
    }
    m_database.run("update ttr_ip_server set ttr_numeip = $1", {serverAddress.toString()});
}

Market::~Market() {
    if (m_durability == Durability::Scratch && !m_lost) {
        m_database.close();
        try {
            drop(m_name);
        } catch (const Failure& failure) {
            qWarning("kob-exchange: %s could not be dropped: %s", qPrintable(m_name), failure.what());
        }
    }
}

void Market::setReachable(bool reachable) {
    m_superuser.run(QString("alter database %1 allow_connections %2").arg(m_name, reachable ? "true" : "false"));
    if (!reachable) {
        m_database.close();
        m_superuser.run("select pg_terminate_backend(pid) from pg_stat_activity where datname = $1", {m_name});
        m_superuser.run("select pg_terminate_backend(pid, 5000) from pg_stat_activity where datname = $1", {m_name});
    }
}

void Market::outliveTheCluster() {
    const Cluster cluster(m_home);
    if (cluster.serverProcess() == m_serverProcess) {
        return;
    }
    const auto lock = m_home.lock();
    const qint64 server = cluster.serverProcess();
    if (server == m_serverProcess) {
        return;
    }
    m_lost = true;
    const QString data = cluster.dataFolder();
    if (server != 0 && m_durability == Durability::Scratch) {
        throw Failure("the database in " + data + " was started anew, without the scratch market " + m_name);
    }
    if (server == 0) {
        if (cluster.health() == Cluster::Health::Stopped) {
            throw Failure("the database in " + data + " was stopped");
        }
        if (m_durability == Durability::Scratch) {
            throw Failure("the database in " + data + " died, and took the scratch market " + m_name + " with it");
        }
        try {
            cluster.start(m_serverAddress, m_durability);
        } catch (const Failure& failure) {
            throw Failure("the database in " + data + " died, and cannot be started again: " + failure.what());
        }
        qWarning("kob-exchange: the database in %s died, and was started again", qPrintable(data));
    }
    m_serverProcess = cluster.serverProcess();
    m_lost = false;
    // Both were lost with the server before, and reopen at their next statement.
    m_superuser.close();
    m_database.close();
}

Login Market::accountLogin(const QString& database) const {
    return {m_superuser.login().host, m_superuser.login().port, database, kAccount, m_secrets.accountPassword};
}

void Market::createAccounts() {
    if (m_superuser.run("select rolname from pg_roles where rolname = $1", {kAccount}).isEmpty()) {
        const QString role = R"(create role "%1" login password '%2';
                                alter role "%1" set search_path = kob, oracle, pg_catalog;)";
        m_superuser.run(role.arg("login", m_secrets.bootstrapPassword) + role.arg(kAccount, m_secrets.accountPassword));
    }
}

bool Market::exists(const QString& database) {
    return !m_superuser.run("select datname from pg_database where datname = $1", {database}).isEmpty();
}

void Market::drop(const QString& database) {
    m_superuser.run(QString("drop database if exists %1 with (force)").arg(database));
}

QString Market::copyPrefix() {
    return "scratch_" + m_superuser.run("select to_char(pg_postmaster_start_time(), 'yymmddhh24missms')").first() + '_';
}

/// The copy of a server that was killed stays as long as the cluster runs, since its desks may still be reading it.
void Market::dropAbandonedCopies() {
    const QStringList abandoned =
        m_superuser.run("select datname from pg_database "
                        "where datname = $1 or starts_with(datname, 'scratch_') and not starts_with(datname, $2)",
                        {m_name, copyPrefix()});
    for (const QString& database : abandoned) {
        drop(database);
    }
}

QString Market::ensureTemplate() {
    const QString name = "template_" + edition();
    if (!exists(name)) {
        build(name, Durability::Scratch);
    }
    return name;
}

void Market::build(const QString& database, Durability durability) {
    // It gets its name last, so that an interrupted build is not taken for a market.
    drop("draft");
    m_superuser.run(QString("create database draft template template0 owner %1").arg(kAccount));
    Connection draft(accountLogin("draft"));
    draft.run("select set_config('kob.scramble_offset', $1, false)", {m_secrets.scrambleOffset});
    for (const char* name : kScripts) {
        try {
            draft.run(script(name));
        } catch (const Failure& failure) {
            throw Failure(QString("%1.sql: %2").arg(name, failure.what()));
        }
    }
    draft.run("select practice.install($1, $2)", {KOB_VERSION, m_secrets.accountPassword});
    if (durability == Durability::Scratch) {
        draft.run("select practice.open_market($1, true)", {kScratchMoment});
    }
    draft.close();
    m_superuser.run("alter database draft allow_connections false");
    m_superuser.run("alter database draft rename to " + database);
}

} // namespace kob::exchange
