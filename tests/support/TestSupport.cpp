/*
 * Implements file, process and tool tip helpers for tests, mostly over POSIX calls and Linux /proc
 * files. The process queries share one parser of /proc stat lines. It skips past the last closing
 * parenthesis so that a command name with spaces or brackets cannot shift the fields. An
 * unreadable or vanished process yields empty fields, which each query turns into its own "gone"
 * value. Failed file writes abort the whole test program with qFatal rather than failing one test.
 */
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextDocument>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace TestSupport {

QString writeFileAtRawPath(const QByteArray &path, const QByteArray &content)
{
    // Starting at index 1 skips a leading slash. Each prefix ending before a later slash is then
    // created: "/tmp/a/b/f" makes "/tmp", "/tmp/a" and "/tmp/a/b", and errors for folders that
    // already exist are ignored.
    for (qsizetype slash = path.indexOf('/', 1); slash > 0; slash = path.indexOf('/', slash + 1))
        ::mkdir(path.left(slash).constData(), 0755);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        qFatal("cannot create %s", path.constData());
    // A short write counts as a failure. The descriptor is closed either way before any abort.
    const bool written = ::write(fd, content.constData(), size_t(content.size())) == ssize_t(content.size());
    ::close(fd);
    if (!written)
        qFatal("cannot write %s", path.constData());
    return QFile::decodeName(path);
}

void startSelfAsChild(QProcess &child, const char *childSwitch, const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The switch is added to a copy of the current environment, so the child also sees variables
    // the test has set, such as a TestHome's.
    environment.insert(QString::fromLatin1(childSwitch), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
}

void writeFile(const QString &path, const QByteArray &content, bool executable)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    file.write(content);
    file.close();
    if (executable)
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

namespace {

// The fields after the command name, which may itself hold spaces and parentheses.
QList<QByteArray> statFields(const QString &statPath)
{
    QFile stat(statPath);
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();
    // The last ')' is used because the name itself may contain ')'. Skipping two bytes passes the
    // parenthesis and the space, so field 0 is the state letter.
    const int close = line.lastIndexOf(')');
    if (close < 0)
        return {};
    return line.mid(close + 2).split(' ');
}

QList<QByteArray> statFields(qint64 pid)
{
    return pid <= 0 ? QList<QByteArray>() : statFields(QStringLiteral("/proc/%1/stat").arg(pid));
}

} // namespace

QChar processState(qint64 pid)
{
    const QList<QByteArray> fields = statFields(pid);
    return fields.isEmpty() || fields[0].isEmpty() ? QChar() : QChar(fields[0].at(0));
}

bool everyThreadStopped(qint64 pid)
{
    if (pid <= 0)
        return false;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    const QStringList threads = QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // A thread that ends while we look has no state to read: not (yet) an answer.
    return !threads.isEmpty() && std::all_of(threads.cbegin(), threads.cend(), [&](const QString &thread) {
        const QList<QByteArray> fields = statFields(tasks + QLatin1Char('/') + thread + QStringLiteral("/stat"));
        // Every thread must be in state 'T'; an unreadable stat file counts as not stopped.
        return !fields.isEmpty() && fields[0] == "T";
    });
}

qint64 processCpuTicks(qint64 pid)
{
    // utime and stime are fields 14 and 15 of the line, 12 and 13 after the name.
    const QList<QByteArray> fields = statFields(pid);
    if (fields.size() < 13)
        return -1;
    return fields[11].toLongLong() + fields[12].toLongLong();
}

bool processAlive(qint64 pid)
{
    // Signal 0 only checks that the pid exists. A zombie still passes this check, hence the state
    // check that follows.
    if (pid <= 0 || ::kill(static_cast<pid_t>(pid), 0) != 0)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
        const QByteArray line = stat.readAll();
        const int close = line.lastIndexOf(')');
        // When the stat file cannot be read, the kill check alone decides.
        if (close > 0 && close + 2 < line.size() && line.at(close + 2) == 'Z')
            return false;
    }
    return true;
}

QString shownToolTip(const QString &tip)
{
    // Plain text is returned unchanged; otherwise the HTML is rendered to the plain text a shown
    // tip would display.
    if (!Qt::mightBeRichText(tip))
        return tip;
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}

} // namespace TestSupport
