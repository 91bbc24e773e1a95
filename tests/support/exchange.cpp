/*
 * Starts the practice exchange as a child process and lets a test drive it over a local socket and
 * look into its database. The constructor waits for the child's ready line, connects the control
 * socket by the name in it, and asks for the database's settings. Later commands use the same
 * socket one at a time; sent records come back through it as hex, while log rows are read straight
 * from the database.
 */
#include "support/exchange.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include "core/registros.h"
#include "loopback/loopback.h"

namespace kob::test {
namespace {

// Milliseconds, so two minutes for each single wait; bytes that arrive short of a full line start
// the wait afresh.
constexpr int kPatience = 120'000;

[[noreturn]] void fail(const QString& why) {
    throw std::runtime_error(why.toStdString());
}

QByteArray readLine(QIODevice& device) {
    while (!device.canReadLine()) {
        if (!device.waitForReadyRead(kPatience)) {
            fail("The practice exchange does not answer");
        }
    }
    return device.readLine().trimmed();
}

QString exchangeHome() {
    QFile file(QCoreApplication::applicationDirPath() + "/test-exchange-home");
    file.open(QFile::ReadOnly);
    return file.readAll().trimmed();
}

std::span<const link::FieldLayout> layoutOf(wire::Kind kind) {
    switch (kind) {
        case wire::Kind::Session:
            return RegistroSesion::kCampos;
        case wire::Kind::Order:
            return RegistroOrden::kCampos;
        case wire::Kind::Signal:
            return RegistroSenal::kCampos;
        default:
            return RegistroSubasta::kCampos;
    }
}

} // namespace

Fields SentRecord::fields() const {
    Fields written;
    std::size_t offset = 0;
    auto length = lengths.begin();
    for (const link::FieldLayout& field : layoutOf(kind)) {
        QString text = QString::fromLatin1(record.data() + offset, field.width);
        // Zero bytes and spaces differ: a field of zeros is left out of the map, while one of
        // spaces goes in as an empty text.
        if (text == QString(field.width, '\0')) {
            text.clear();
        } else {
            while (text.endsWith(' ')) {
                text.chop(1);
            }
            written[field.name] = text;
        }
        // A field 10 wide that holds ABC and seven spaces must come with length 3, and a zero
        // field with 0. A field one byte wide must carry 0 unless it is always measured.
        EXPECT_EQ(*length++, field.width > 1 || field.alwaysMeasured ? text.size() : 0) << "length of " << field.name;
        offset += field.width;
    }
    return written;
}

QString SentRecord::operator[](const QString& name) const {
    const Fields written = fields();
    return written.contains(name) ? written.at(name) : "<zero>";
}

Exchange::Exchange() {
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QCoreApplication::applicationDirPath() + "/kob-exchange",
                   {"--home", exchangeHome(), "--address", address(), "serve", "--scratch"});
    control_.connectToServer(readLine(process_).mid(qstrlen("ready ")));

    std::map<QString, QString> setting;
    for (const QString& pair : command({"database"}).value(0).split(' ')) {
        // Only the first '=' parts name from value, so password=a=b gives a=b.
        setting[pair.section('=', 0, 0)] = pair.section('=', 1);
    }
    database_.emplace(db::DataSource{"QPSQL", setting["host"], setting["port"].toInt(), setting["dbname"]});
    account_ = {setting["user"], setting["password"]};
}

Exchange::~Exchange() {
    database_.reset();
    process_.closeWriteChannel();
    process_.waitForFinished(kPatience);
}

QString Exchange::address(int number) const {
    return LoopbackBlock::ofThisProgram().address(number);
}

// Four lines make a command: the words as a JSON array, the exchange's ready, go, and the answer.
// Both replies are read before this returns, or the next command would take a leftover line as its
// own.
QStringList Exchange::command(const QStringList& words) {
    control_.write(QJsonDocument(QJsonArray::fromStringList(words)).toJson(QJsonDocument::Compact) + '\n');
    control_.flush();
    // The exchange takes the command, and starts it when told to go on.
    if (!QJsonDocument::fromJson(readLine(control_))["ready"].toBool()) {
        fail(words.join(' ') + ": the practice exchange did not take it");
    }
    control_.write("go\n");
    control_.flush();
    const QJsonObject answer = QJsonDocument::fromJson(readLine(control_)).object();
    if (!answer["ok"].toBool()) {
        fail(words.join(' ') + ": " + answer["error"].toString());
    }
    return answer["lines"].toVariant().toStringList();
}

void Exchange::kill() {
    process_.kill();
    process_.waitForFinished(kPatience);
}

// Asks for the records of every kind and keeps the wanted ones in the order listed, on which
// lastOrder() relies when it takes the back.
std::vector<SentRecord> Exchange::records(wire::Kind kind) {
    std::vector<SentRecord> found;
    for (const QString& line : command({"records"})) {
        const wire::Request request = wire::decode(QByteArray::fromHex(line.toLatin1()).toStdString()).value();
        if (request.kind == kind) {
            found.push_back({request});
        }
    }
    return found;
}

SentRecord Exchange::lastOrder() {
    const std::vector<SentRecord> sent = orders();
    if (sent.empty()) {
        fail("No order was sent");
    }
    return sent.back();
}

std::vector<LogRow> Exchange::logRows() {
    std::vector<LogRow> rows;
    for (const db::Row& row :
         query("select ttr_tiplog, ttr_idsuce, ttr_orilog, ttr_suceso from ttr_log_cliente order by id")) {
        rows.push_back({row[1].text(), row[2].integer(), row[3].text(), row[4].text()});
    }
    return rows;
}

// An empty log gives a default row, with code 0 and empty texts, where lastOrder() would throw.
LogRow Exchange::lastLogRow() {
    const std::vector<LogRow> rows = logRows();
    return rows.empty() ? LogRow() : rows.back();
}

} // namespace kob::test
