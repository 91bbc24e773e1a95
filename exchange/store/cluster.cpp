#include "store/cluster.h"

#include <QDir>
#include <QNetworkProxy>
#include <QProcess>
#include <QRandomGenerator>
#include <QTcpServer>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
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
# A scratch market's commit need not reach the disk before its answer, and a cluster that has never held a kept
# market need not sync its files: a kept market turns both on for itself, since it answers desks that rely on it.
synchronous_commit = off
fsync = off
full_page_writes = off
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

/// In a child process, which from then on is the owner's, as each of the cluster's programs is.
bool becomeOwner(const Owner& owner) {
    return setgroups(0, nullptr) == 0 && setgid(owner.group) == 0 && setuid(owner.user) == 0;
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

/// A cluster made by an earlier release had its disk settings on the command line: it takes the fast ones, which a
/// kept market then turns on.
void addDiskSettings(const QString& settingsPath) {
    QFile settings(settingsPath);
    if (!settings.open(QIODevice::ReadWrite)) {
        throw Failure("cannot read " + settingsPath);
    }
    if (!settings.readAll().contains("\nfsync = ") && settings.write("\nfsync = off\nfull_page_writes = off\n") < 0) {
        throw Failure("cannot write " + settingsPath);
    }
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

/// From /proc/PID/stat, after the command's closing parenthesis: the state, and six fields on, the kernel's flags.
QByteArrayList statusFields(const QByteArray& process) {
    QFile stat("/proc/" + process + "/stat");
    if (!stat.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray line = stat.readAll();
    const QByteArrayList fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() >= 7 ? fields : QByteArrayList();
}

/// Dead, though perhaps not yet collected by its parent: it holds no port any more.
bool isGone(const QByteArray& process) {
    const QByteArrayList fields = statusFields(process);
    return fields.isEmpty() || fields[0] == "Z" || fields[0] == "X";
}

/// A killed process keeps its command line until the system has taken it down, which under load may take a while, and
/// it answers nothing meanwhile: one that is dying runs no more.
bool isEnding(const QByteArray& process) {
    constexpr unsigned kExiting = 0x4;
    if (isGone(process) || (statusFields(process).value(6).toUInt() & kExiting) != 0) {
        return true;
    }
    QFile status("/proc/" + process + "/status");
    if (!status.open(QIODevice::ReadOnly)) {
        return true;
    }
    // A kill that it has not acted on yet: the pending signals, its own and its group's, in hexadecimal.
    constexpr quint64 kKill = quint64{1} << (SIGKILL - 1);
    for (const QByteArray& entry : status.readAll().split('\n')) {
        if ((entry.startsWith("SigPnd:") || entry.startsWith("ShdPnd:")) &&
            (entry.mid(7).trimmed().toULongLong(nullptr, 16) & kKill) != 0) {
            return true;
        }
    }
    return false;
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
        awaitTheKilledServer();
        const QStringList addresses = serverAddress.isLoopback() ? QStringList{host} : QStringList{"127.0.0.1", host};
        for (const QString& address : addresses) {
            if (!isFree(QHostAddress(address), port)) {
                throw Failure(QString("another program holds port %1 on %2, which is the database's: end it, or write "
                                      "another port into %3 and run \"desk\" again for each desk")
                                  .arg(QString::number(port), address, m_home.file("port")));
            }
        }
        addDiskSettings(m_data + "/postgresql.conf");
        // A crash may leave backends behind for a moment, which hold the old server's memory until they notice.
        const QString options = QString("-p %1 -h %2").arg(QString::number(port), addresses.join(','));
        for (int attempt = 1;; ++attempt) {
            try {
                runTool("pg_ctl", {"start", "--silent", "-D", m_data, "-l", m_folder + "/log", "-o", options});
                break;
            } catch (const Failure&) {
                if (attempt == 20 || !hasCrashed()) {
                    throw;
                }
                usleep(250'000);
            }
        }
    }
    const Login superuser{host, running != 0 ? running : port, "postgres", kSuperuser, password};
    if (durability == Durability::Kept) {
        keepOnDisk(superuser);
    }
    return superuser;
}

void Cluster::keepOnDisk(const Login& superuser) const {
    Connection settings(superuser);
    const auto isDurable = [&settings] {
        return settings.run("select current_setting('fsync')::bool and current_setting('full_page_writes')::bool")
                   .value(0) == "t";
    };
    if (isDurable()) {
        return;
    }
    if (!settings
             .run("select name from pg_settings where name in ('fsync', 'full_page_writes') "
                  "and source = 'command line'")
             .isEmpty()) {
        throw Failure("the database in " + m_data +
                      " was started by an earlier release without syncing its files, "
                      "which only its stop changes: run \"stop\" for this home, and serve again");
    }
    // They stay on for every later start, since the write-ahead log that the kept market shares with the scratch
    // ones is only as safe as the cluster's least durable moment.
    settings.run("alter system set fsync = on");
    settings.run("alter system set full_page_writes = on");
    settings.run("select pg_reload_conf()");
    // The server passes the new settings on to its processes in its own time, and a new connection takes them.
    for (int attempt = 0;; ++attempt) {
        settings.close();
        if (isDurable()) {
            break;
        }
        if (attempt == 200) {
            throw Failure("the database in " + m_data + " does not turn its disk settings on");
        }
        usleep(25'000);
    }
    // What was written without them may still be only in the system's memory.
    const int folder = open(QFile::encodeName(m_data), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0 || syncfs(folder) != 0) {
        if (folder >= 0) {
            close(folder);
        }
        throw Failure("cannot write " + m_data + " to its disk");
    }
    close(folder);
}

Cluster::Health Cluster::health() const {
    if (serverProcess() != 0) {
        return Health::Running;
    }
    return hasCrashed() ? Health::Crashed : Health::Stopped;
}

void Cluster::awaitTheKilledServer() const {
    QFile pidFile(m_data + "/postmaster.pid");
    if (!pidFile.open(QIODevice::ReadOnly)) {
        return;
    }
    // It holds its port until it is gone; one that never goes is named by the port's check that follows. The number
    // may be another program's by now, which names another folder; one that has let its memory go names none.
    const QByteArray process = pidFile.readLine().trimmed();
    const auto isOurs = [this, &process] {
        QFile command("/proc/" + process + "/cmdline");
        const QByteArray words = command.open(QIODevice::ReadOnly) ? command.readAll() : QByteArray();
        return words.isEmpty() || words.contains(QFile::encodeName(m_data));
    };
    for (int attempt = 0; attempt < 600 && !isGone(process) && isOurs(); ++attempt) {
        usleep(50'000);
    }
}

bool Cluster::hasCrashed() const {
    // A server that ends cleanly takes its file along; a killed one leaves it.
    return QFile::exists(m_data + "/postmaster.pid") && runningPort() == 0;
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
    handOver(m_folder);
    if (otherOwner()) {
        const QString home = m_home.file(".");
        QFile::setPermissions(home, QFile::permissions(home) | QFile::ExeOther);
    }
    // The folders that were made for the home may be closed to the owner, as a strict mask makes them.
    checkReach();
    writePrivateFile(passwordFile, superuserPassword);
    handOver(passwordFile);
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

void Cluster::checkReach() const {
    const std::optional<QString> closed = closedFolder();
    if (!closed) {
        return;
    }
    const QFileInfo home(QFileInfo(m_folder).path());
    const QString what = QString("the database's user %1 cannot reach %2: ").arg(kSuperuser, home.filePath());
    if (*closed != QDir::rootPath() && !home.filePath().startsWith(*closed + '/')) {
        throw Failure(what + "let " + kSuperuser + " into it");
    }
    throw Failure(what + QString("give a home outside %1, such as /var/lib/%2, or let %3 into %1")
                             .arg(*closed, home.fileName(), kSuperuser));
}

std::optional<QString> Cluster::closedFolder() const {
    const auto owner = otherOwner();
    if (!owner) {
        return std::nullopt;
    }
    const QString home = QFileInfo(m_folder).path();
    const bool hasCluster = QFileInfo(m_folder).isDir();
    std::vector<QByteArray> folders;
    for (QString folder = m_folder;; folder = QFileInfo(folder).path()) {
        if (QFileInfo(folder).isDir() && (folder != home || hasCluster)) {
            folders.insert(folders.begin(), QFile::encodeName(folder));
        }
        if (folder == QDir::rootPath()) {
            break;
        }
    }
    // Asked as the owner itself, as the system answers it, whatever the folders' modes, groups and lists of rights.
    int answer[2];
    if (pipe2(answer, O_CLOEXEC) != 0) {
        throw Failure("cannot ask what the " + QString(kSuperuser) + " user may enter: " + qt_error_string(errno));
    }
    const pid_t child = fork();
    if (child == 0) {
        close(answer[0]);
        std::int64_t closed = -1;
        if (!becomeOwner(*owner)) {
            closed = -2;
        }
        for (std::size_t i = 0; closed == -1 && i < folders.size(); ++i) {
            if (access(folders[i].constData(), X_OK) != 0) {
                closed = static_cast<std::int64_t>(i);
            }
        }
        const bool told = write(answer[1], &closed, sizeof closed) == sizeof closed;
        _exit(told ? 0 : 1);
    }
    close(answer[1]);
    std::int64_t closed = -2;
    const bool heard = child > 0 && read(answer[0], &closed, sizeof closed) == sizeof closed;
    close(answer[0]);
    int status = 0;
    if (child > 0) {
        waitpid(child, &status, 0);
    }
    if (!heard || closed < -1 || closed >= static_cast<std::int64_t>(folders.size())) {
        throw Failure("cannot ask what the " + QString(kSuperuser) + " user may enter");
    }
    return closed == -1 ? std::nullopt : std::optional(QFile::decodeName(folders[closed]));
}

int Cluster::runningPort() const {
    return runningServer().value(3).toInt();
}

qint64 Cluster::serverProcess() const {
    return runningServer().value(0).toLongLong();
}

QByteArrayList Cluster::runningServer() const {
    QFile pidFile(m_data + "/postmaster.pid");
    if (!pidFile.open(QIODevice::ReadOnly)) {
        return {};
    }
    // The file outlives a crash, and by then its number may be another program's.
    const QByteArrayList lines = pidFile.readAll().split('\n');
    QFile command("/proc/" + lines.value(0) + "/cmdline");
    const bool running = command.open(QIODevice::ReadOnly) && command.readAll().contains(QFile::encodeName(m_data)) &&
                         !isEnding(lines.value(0));
    return running ? lines : QByteArrayList();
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
        if (owner && !becomeOwner(*owner)) {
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
