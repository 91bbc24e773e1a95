#pragma once

#include "store/cluster.h"

namespace kob::exchange {

/// The database of one practice market, open for the day. A kept market lives on between runs and follows the
/// machine's clock. A scratch market is a private copy on a frozen clock, and is dropped with this object.
class Market {
public:
    Market(const Home& home, const QHostAddress& serverAddress, Durability durability);
    ~Market();

    /// Under the terminal's own account. What its statements notify are the datagrams for the desks.
    Connection& database() { return m_database; }

    const Secrets& secrets() const { return m_secrets; }

    /// An unreachable market refuses connections and has lost those it had.
    void setReachable(bool reachable);

    /// Starts the cluster again when it died, which recovers every commit that a kept market answered. Throws, naming
    /// the cluster, when it was stopped, or when it died or was started anew under a scratch market, since that market
    /// is only a copy for the life of one server of the cluster.
    void outliveTheCluster();

private:
    Market(const Home& home, const QHostAddress& serverAddress, Durability durability, std::unique_ptr<QFile> lock);

    Login accountLogin(const QString& database) const;
    void createAccounts();
    bool exists(const QString& database);
    void drop(const QString& database);
    QString copyPrefix();
    void dropAbandonedCopies();
    QString ensureTemplate();
    void build(const QString& database, Durability durability);

    /// A kept market's, before anything else is touched and until all of it is let go.
    std::unique_ptr<QFile> m_claim;
    Durability m_durability;
    Home m_home;
    QHostAddress m_serverAddress;
    Secrets m_secrets;
    Connection m_superuser;
    QString m_name;
    Connection m_database;
    /// That of the cluster's server, for as long as that serves the market.
    qint64 m_serverProcess = 0;
    /// With the cluster, which a new start of the cluster drops if it is a scratch copy.
    bool m_lost = false;
};

} // namespace kob::exchange
