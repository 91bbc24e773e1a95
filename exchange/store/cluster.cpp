#include "store/cluster.h"

#include <QDir>
#include <QNetworkProxy>
#include <QProcess>
#include <QRandomGenerator>
#include <QTcpServer>

#include <csignal>
#include <optional>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace kob::exchange {
namespace {

constexpr char kSuperuser[] = "postgres";

constexpr char kSettings[] = R"(
max_connections = 400
unix_socket_directories = ''
password_encryption = md5
shared_buffers = 128MB
wal_level = minimal
max_wal_senders = 0
synchronous_commit = off
jit = off
work_mem = 32MB
# Hashed into its lines, a large board costs more per line than a small one; sorted, it does not.
enable_hashagg = off
datestyle = 'ISO, DMY'
log_checkpoints = off
log_min_messages = fatal
log_min_error_statement = panic
)";

struct Owner {
    uid_t user;
    gid_t group;
};

/// PostgreSQL refuses to run as root.
std::optional<Owner> otherOwner() {
    if (geteuid() != 0) {
        return std::nullopt;
    }
    const passwd* entry = getpwnam("postgres");
    if (!entry) {
        throw Failure("there is no postgres user: is PostgreSQL installed?");
    }
    return Owner{entry->pw_uid, entry->pw_gid};
}

void handOver(const QString& path) {
    const auto owner = otherOwner();
    if (owner && chown(QFile::encodeName(path), owner->user, owner->group) != 0) {
        throw Failure("cannot give " + path + " to the postgres user");
    }
}

/// Debian keeps the server's programs off the search path, in one folder per version.
QString toolPath(const QString& tool) {
    const QDir versions("/usr/lib/postgresql");
    for (const QString& version : versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed)) {
        if (const QString path = versions.filePath(version + "/bin/" + tool); QFile::exists(path)) {
            return path;
        }
    }
    return tool;
}

bool isFree(const QHostAddress& address, int port) {
    QTcpServer listener;
    listener.setProxy(QNetworkProxy::NoProxy);
    return listener.listen(address, port);
}

/// Below the ports that the system hands to outgoing connections, so that it stays free while the cluster is down.
int freePort() {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int port = QRandomGenerator::system()->bounded(20000, 32000);
        if (isFree(QHostAddress::LocalHost, port)) {
            return port;
        }
    }
    throw Failure("no free port for the database");
}

} // namespace

Cluster::Cluster(const Home& home) : m_home(home), m_folder(home.file("cluster")), m_data(m_folder + "/data") {}

Login Cluster::start(const QHostAddress& serverAddress, Durability durability) const {
    const QString password = m_home.secrets().superuserPassword;
    const QString host = serverAddress.isLoopback() ? "127.0.0.1" : serverAddress.toString();
    if (!QFile::exists(m_data)) {
        create(password);
    }
    const int running = runningPort();
    const int port = keptPort(running);
    if (running == 0) {
        const QStringList addresses = serverAddress.isLoopback() ? QStringList{host} : QStringList{"127.0.0.1", host};
        for (const QString& address : addresses) {
            if (!isFree(QHostAddress(address), port)) {
                throw Failure(QString("another program holds port %1 on %2, which is the database's: end it, or write "
                                      "another port into %3 and run \"desk\" again for each desk")
                                  .arg(QString::number(port), address, m_home.file("port")));
            }
        }
        const QString options =
            QString("-p %1 -h %2 -c fsync=%3 -c full_page_writes=%3")
                .arg(QString::number(port), addresses.join(','), durability == Durability::Kept ? "on" : "off");
        runTool("pg_ctl", {"start", "--silent", "-D", m_data, "-l", m_folder + "/log", "-o", options});
    }
    return {host, running != 0 ? running : port, "postgres", kSuperuser, password};
}

int Cluster::keptPort(int running) const {
    const QString path = m_home.file("port");
    QFile stored(path);
    if (stored.open(QIODevice::ReadOnly)) {
        bool isNumber = false;
        const int port = stored.readAll().trimmed().toInt(&isNumber);
        if (!isNumber || port <= 0 || port > 65535) {
            throw Failure(path + " holds no port number");
        }
        return port;
    }
    // A cluster made before the port was kept goes on with the one that it has.
    const int port = running != 0 ? running : freePort();
    writePrivateFile(path, QString::number(port) + '\n');
    return port;
}

void Cluster::stop() const {
    if (runningPort() != 0) {
        runTool("pg_ctl", {"stop", "--silent", "-D", m_data, "-m", "fast"});
    }
}

void Cluster::create(const QString& superuserPassword) const {
    // It gets its name last, so that an interrupted creation is not taken for a cluster.
    const QString draft = m_folder + "/draft";
    const QString passwordFile = m_folder + "/password";
    QDir(draft).removeRecursively();
    QDir().mkpath(m_folder);
    writePrivateFile(passwordFile, superuserPassword);
    handOver(m_folder);
    handOver(passwordFile);
    if (otherOwner()) {
        const QString home = m_home.file(".");
        QFile::setPermissions(home, QFile::permissions(home) | QFile::ExeOther);
    }
    runTool("initdb", {"-D", draft, "-U", kSuperuser, "--pwfile", passwordFile, "--auth=md5", "--encoding=UTF8",
                       "--locale=C", "--no-sync"});
    QFile::remove(passwordFile);

    const std::pair<const char*, const char*> additions[] = {{"/postgresql.conf", kSettings},
                                                             {"/pg_hba.conf", "host all all samenet md5\n"}};
    for (const auto& [name, text] : additions) {
        QFile file(draft + name);
        if (!file.open(QIODevice::Append) || file.write(text) < 0) {
            throw Failure("cannot write " + file.fileName());
        }
    }
    if (!QDir().rename(draft, m_data)) {
        throw Failure("cannot create " + m_data);
    }
}

int Cluster::runningPort() const {
    QFile pidFile(m_data + "/postmaster.pid");
    if (!pidFile.open(QIODevice::ReadOnly)) {
        return 0;
    }
    // The file outlives a crash, and by then its number may be another program's.
    const QByteArrayList lines = pidFile.readAll().split('\n');
    QFile command("/proc/" + lines.value(0) + "/cmdline");
    const bool running = command.open(QIODevice::ReadOnly) && command.readAll().contains(QFile::encodeName(m_data));
    return running ? lines.value(3).toInt() : 0;
}

void Cluster::runTool(const QString& tool, const QStringList& arguments) const {
    QProcess process;
    process.setWorkingDirectory("/");
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setChildProcessModifier([owner = otherOwner()] {
        // The cluster outlives this program, and must not hold its pipes or locks open.
        close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        if (owner && (setgroups(0, nullptr) != 0 || setgid(owner->group) != 0 || setuid(owner->user) != 0)) {
            _exit(1);
        }
    });
    process.start(toolPath(tool), arguments);
    if (!process.waitForFinished(-1)) {
        throw Failure("cannot run " + tool + ": is PostgreSQL installed?");
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        throw Failure(tool + " failed in " + m_folder + ": " + process.readAllStandardError());
    }
}

} // namespace kob::exchange
