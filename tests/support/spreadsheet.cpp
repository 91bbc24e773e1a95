/*
 * Stands in for the desktop's spreadsheet program and reads the workbooks that it would be given.
 * While a SpreadsheetProgram lives, PATH finds its xdg-open script first and TMPDIR names a folder
 * of its own; the script notes the path it gets for opened(). readSheet() unpacks a workbook and
 * turns each row into one line of text.
 */
#include "support/spreadsheet.h"

#include <QProcess>
#include <QRegularExpression>

namespace kob::test {
namespace {

QString contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QFile::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

SpreadsheetProgram::SpreadsheetProgram() {
    install(R"(printf %s "$1" >"${0%/*}/opened")");
    QDir(folder_.path()).mkdir("exports");
    qputenv("PATH", QFile::encodeName(folder_.path()) + ':' + path_);
    qputenv("TMPDIR", QFile::encodeName(folder_.filePath("exports")));
}

SpreadsheetProgram::~SpreadsheetProgram() {
    qputenv("PATH", path_);
    qputenv("TMPDIR", temporaryFolder_);
}

void SpreadsheetProgram::install(const QByteArray& script) const {
    QFile opener(folder_.filePath("xdg-open"));
    opener.open(QFile::WriteOnly);
    opener.write("#!/bin/sh\n" + script + '\n');
    opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString SpreadsheetProgram::opened() const {
    return contentsOf(folder_.filePath("opened"));
}

Sheet readSheet(const QString& path) {
    const QTemporaryDir parts;
    // Under the C locale the unpacker cannot take a name with accents, and reads its standard input instead.
    QProcess unpacker;
    unpacker.setWorkingDirectory(parts.path());
    unpacker.setStandardInputFile(QProcess::nullDevice());
    unpacker.setProcessChannelMode(QProcess::ForwardedChannels);
    if (!QFile::copy(path, parts.filePath("book.xlsx"))) {
        throw std::runtime_error("No workbook: " + path.toStdString());
    }
    unpacker.start("cmake", {"-E", "tar", "xf", "book.xlsx"});
    if (!unpacker.waitForFinished() || unpacker.exitStatus() != QProcess::NormalExit || unpacker.exitCode() != 0) {
        throw std::runtime_error("Not a workbook: " + path.toStdString());
    }
    const auto all = [&](const char* pattern, const char* part) {
        return QRegularExpression(pattern).globalMatch(contentsOf(parts.filePath(part)));
    };
    QStringList texts;
    for (const QRegularExpressionMatch& text : all("<si><t[^>]*>([^<]*)</t>", "xl/sharedStrings.xml")) {
        texts += text.captured(1);
    }
    Sheet sheet{all(R"re(<sheet name="([^"]*)")re", "xl/workbook.xml").next().captured(1)};
    const char* cells = R"re(<c r="([A-Z])(\d+)"[^>]*?( t="s")?><v>([^<]*)</v>)re";
    for (const QRegularExpressionMatch& cell : all(cells, "xl/worksheets/sheet1.xml")) {
        // Rows must come in ascending order: a jump from 1 to 3 leaves row 2 empty, while a step
        // back would drop rows.
        sheet.rows.resize(cell.captured(2).toInt());
        QString& row = sheet.rows.last();
        // Pads to the cell's column, A to Z: after a cell in A, one in C adds 2 - 0 = 2 bars, so
        // the skipped B shows as an empty place.
        row += QString(cell.captured(1)[0].unicode() - 'A' - row.count('|'), '|');
        // The quote tells text from number: a shared text 7 becomes '7, a number stays 7.
        row += cell.hasCaptured(3) ? '\'' + texts.at(cell.captured(4).toInt()) : cell.captured(4);
    }
    return sheet;
}

} // namespace kob::test
