#pragma once

// Runs the built virelta as a shell would: a child process with the test's environment (so a
// TestHome's HOME and XDG folders), its own working folder, standard input closed. The test's
// event loop keeps running while it waits, so a TestHttpServer of the test can answer the child.

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <nlohmann/json.hpp>

#include <csignal>

class CliProcess {
public:
    struct Result {
        int exitCode = -1;
        QString out;
        QString err;
        // Standard output as JSON; fails the calling test when it does not parse.
        nlohmann::ordered_json json() const
        {
            try {
                return nlohmann::ordered_json::parse(out.toStdString());
            } catch (const std::exception &error) {
                qWarning("not JSON (%s): %s", error.what(), qPrintable(out));
                return nlohmann::ordered_json();
            }
        }
        // Lines of standard error that are not empty.
        QStringList errLines() const { return err.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
    };

    // A JSON text value as a QString; empty for null and other kinds.
    static QString text(const nlohmann::ordered_json &value)
    {
        return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
    }

    explicit CliProcess(QString workingDirectory = QDir::currentPath())
    {
        _process.setWorkingDirectory(workingDirectory);
        // virelta speaks the environment's language; the tests read its Korean source texts unless
        // they choose another (setEnvironment).
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("ko_KR.UTF-8"));
        _process.setProcessEnvironment(environment);
        _process.setStandardInputFile(QProcess::nullDevice());
    }
    ~CliProcess()
    {
        if (_process.state() != QProcess::NotRunning) {
            _process.kill();
            _process.waitForFinished(5000);
        }
    }

    static QString program() { return QStringLiteral(VIRELTA_CLI); }

    // Sets (or, with a null value, removes) a variable of the child's environment before start.
    void setEnvironment(const QString &name, const QString &value)
    {
        QProcessEnvironment environment = _process.processEnvironment();
        if (value.isNull())
            environment.remove(name);
        else
            environment.insert(name, value);
        _process.setProcessEnvironment(environment);
    }

    // Runs to the end.
    static Result run(const QStringList &arguments, const QString &workingDirectory = QDir::currentPath())
    {
        CliProcess cli(workingDirectory);
        cli.start(arguments);
        return cli.finish();
    }

    void start(const QStringList &arguments)
    {
        _process.start(program(), arguments);
        if (!_process.waitForStarted(30000))
            qWarning("virelta did not start: %s", qPrintable(_process.errorString()));
    }
    qint64 pid() const { return _process.processId(); }

    // Keeps the event loop running until `condition` holds or the child has ended; true when
    // the condition held. Output read so far is in out()/err().
    bool waitUntil(const std::function<bool()> &condition)
    {
        while (!condition()) {
            if (_process.state() == QProcess::NotRunning)
                return condition();
            spin(50);
            collect();
        }
        return true;
    }

    void signal(int signalNumber) { ::kill(static_cast<pid_t>(_process.processId()), signalNumber); }

    Result finish()
    {
        // A hang guard only: commands here end in seconds, and CTest stops the program anyway.
        QTimer guard;
        guard.setSingleShot(true);
        QEventLoop loop;
        QObject::connect(&_process, &QProcess::finished, &loop, &QEventLoop::quit);
        QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
        if (_process.state() != QProcess::NotRunning) {
            guard.start(300000);
            loop.exec();
        }
        if (_process.state() != QProcess::NotRunning) {
            qWarning("virelta did not end; killed");
            _process.kill();
            _process.waitForFinished(5000);
        }
        collect();
        Result result;
        result.exitCode = _process.exitStatus() == QProcess::NormalExit ? _process.exitCode() : -1;
        result.out = QString::fromUtf8(_out);
        result.err = QString::fromUtf8(_err);
        return result;
    }

    QString out() const { return QString::fromUtf8(_out); }
    QString err() const { return QString::fromUtf8(_err); }

    // Processes whose parent is `pid`.
    static QList<qint64> childrenOf(qint64 pid)
    {
        QList<qint64> children;
        const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString &entry : entries) {
            bool numeric = false;
            const qint64 candidate = entry.toLongLong(&numeric);
            QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
            if (!numeric || !stat.open(QIODevice::ReadOnly))
                continue;
            const QByteArray line = stat.readAll();
            // "pid (name) state ppid ..."; the name may hold spaces and parentheses.
            const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
            if (fields.size() > 1 && fields[1].toLongLong() == pid)
                children << candidate;
        }
        return children;
    }

private:
    static void spin(int milliseconds)
    {
        QEventLoop loop;
        QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
        loop.exec();
    }
    void collect()
    {
        _out += _process.readAllStandardOutput();
        _err += _process.readAllStandardError();
    }

    QProcess _process;
    QByteArray _out;
    QByteArray _err;
};
