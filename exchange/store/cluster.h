#pragma once

#include <optional>

#include "home.h"
#include "store/connection.h"

namespace kob::exchange {

enum class Durability { Kept, Scratch };

/// The private PostgreSQL cluster of a home. Use it under the home's lock.
class Cluster {
public:
    explicit Cluster(const Home& home);

    /// Creates and starts it as far as needed, and gives the superuser's login. It listens on loopback, and on the
    /// dealing server's address when that is another machine's way in.
    Login start(const QHostAddress& serverAddress, Durability durability) const;

    void stop() const;

    /// Throws, in one line that names the home and what to do, when the user under whom the cluster runs may not
    /// enter a folder on the way to it: root's cluster runs as the postgres user. Call it before the home is made as
    /// well, since nothing need be made for a home that cannot serve.
    void checkReach() const;

    enum class Health { Running, Stopped, Crashed };
    /// Crashed: its server was killed, or died, and left its data as they were, which a start recovers.
    Health health() const;

    /// The process of the running server, which a new start changes; 0 when none runs.
    qint64 serverProcess() const;

    QString dataFolder() const { return m_data; }

private:
    /// It syncs its files from now on, and has synced what it wrote before, so that the databases that commit to the
    /// disk keep their commits through a crash of the machine as well as of the cluster.
    void keepOnDisk(const Login& superuser) const;
    bool hasCrashed() const;
    /// A killed server that the system has not taken down yet, which may take a while under load.
    void awaitTheKilledServer() const;
    void create(const QString& superuserPassword) const;
    /// The first folder, from the root down, that the cluster's owner may not enter on the way to the cluster's own.
    /// The folders that are not there yet are left to the program that makes them, and so is the home while it has no
    /// cluster, since the creation of the cluster lets the owner into it.
    std::optional<QString> closedFolder() const;
    /// The port on which the cluster listens whenever it runs, for as long as the home lives, since the desks'
    /// settings hold it.
    int keptPort(int running) const;
    int runningPort() const;
    /// The lines of its postmaster.pid while its server runs.
    QByteArrayList runningServer() const;
    void runTool(const QString& tool, const QStringList& arguments) const;

    Home m_home;
    QString m_folder;
    QString m_data;
};

} // namespace kob::exchange
