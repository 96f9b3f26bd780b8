#include "widgets/common/FileDropZone.h"

#include <QFile>
#include <QMimeDatabase>
#include <QSet>
#include <QtTest>

namespace {

QString entryField(const QString &name)
{
    QFile entry(QStringLiteral(VIRELTA_FIXTURES_DIR "/../../packaging/virelta-pro.desktop"));
    if (!entry.open(QIODevice::ReadOnly))
        return QString();
    const QString prefix = name + QLatin1Char('=');
    for (const QString &line : QString::fromUtf8(entry.readAll()).split(QLatin1Char('\n')))
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    return QString();
}

} // namespace

// The menu entry lets a file manager open media files with the window ("Open with"): it takes
// file arguments, and the media types it declares are the endings the drop zone accepts — neither
// fewer (a kind of file the window takes would not be offered) nor others (one it would refuse).
class TestDesktopEntry : public QObject {
    Q_OBJECT
private slots:
    void takesFiles();
    void declaresTheTypesTheDropZoneTakes();
};

void TestDesktopEntry::takesFiles()
{
    const QStringList exec = entryField(QStringLiteral("Exec")).split(QLatin1Char(' '));
    QCOMPARE(exec.value(0), QStringLiteral("VireltaPro"));
    QVERIFY2(exec.contains(QStringLiteral("%F")), qPrintable(exec.join(QLatin1Char(' '))));
}

void TestDesktopEntry::declaresTheTypesTheDropZoneTakes()
{
    const QStringList declaredList = entryField(QStringLiteral("MimeType")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QVERIFY(!declaredList.isEmpty());
    const QSet<QString> declared(declaredList.cbegin(), declaredList.cend());
    QSet<QString> accepted;
    for (const QString &extension : FileDropZone::acceptedExtensions())
        accepted.insert(extension.mid(1));

    QMimeDatabase database;
    for (const QString &extension : std::as_const(accepted)) {
        bool offered = false;
        for (const QMimeType &type : database.mimeTypesForFileName(QStringLiteral("clip.") + extension)) {
            const QStringList names = QStringList{type.name()} + type.aliases();
            for (const QString &name : names)
                offered = offered || declared.contains(name);
        }
        QVERIFY2(offered, qPrintable(QStringLiteral("no declared type for .") + extension));
    }
    for (const QString &name : std::as_const(declared)) {
        const QMimeType type = database.mimeTypeForName(name);
        QVERIFY2(type.isValid(), qPrintable(QStringLiteral("unknown type ") + name));
        const QStringList suffixes = type.suffixes();
        const bool taken = std::any_of(suffixes.cbegin(), suffixes.cend(),
                                       [&](const QString &suffix) { return accepted.contains(suffix); });
        QVERIFY2(taken, qPrintable(name + QStringLiteral(" names no ending the drop zone takes")));
    }
}

QTEST_GUILESS_MAIN(TestDesktopEntry)
#include "tst_DesktopEntry.moc"
