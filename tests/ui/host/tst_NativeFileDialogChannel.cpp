/*
 * Tests the file dialog channel from both ends: the client helpers turn each asynchronous call
 * into an Outcome or a failure text, and a fake handler or the real host handler answers. In host
 * cases the handler shows a real QFileDialog, which the test finds among the top-level widgets,
 * checks, and then accepts or rejects. Each host case makes its own MethodChannel and registers
 * the host on it before the client calls. The client task must exist before the dialog is looked
 * for, because the dialog only appears once the call reaches the handler.
 */
#include "NativeFileDialogChannel.h"
#include "core/platform/MethodChannel.h"
#include "core/platform/NativeChannelException.h"
#include "core/platform/NativeFileDialog.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QtTest>

using TestSupport::await;

namespace {

// What a client call ended with: its value, or the failure's text.
struct Outcome {
    // Null means the call failed or the host answered null for a cancel; an empty failure text
    // means nothing was thrown.
    std::optional<QStringList> files;
    std::optional<QString> directory;
    QString failure;
};

// Catching here turns a thrown failure into plain data, so a test can compare its text after await
// has run the event loop to the end of the task.
QCoro::Task<Outcome> filesOutcome(NativeFileDialog &dialog, QStringList extensions)
{
    Outcome outcome;
    try {
        outcome.files = co_await dialog.pickFiles(extensions);
    } catch (const VireltaException &error) {
        outcome.failure = error.toString();
    }
    co_return outcome;
}

QCoro::Task<Outcome> directoryOutcome(NativeFileDialog &dialog)
{
    Outcome outcome;
    try {
        outcome.directory = co_await dialog.pickDirectory();
    } catch (const VireltaException &error) {
        outcome.failure = error.toString();
    }
    co_return outcome;
}

// Catches only NativeChannelException, so other exceptions still escape. The empty string covers
// every answer that is not an error, including a null answer from a cancelled dialog.
QCoro::Task<QString> callFailure(MethodChannel &channel, QString method)
{
    try {
        co_await channel.invokeMethod(method);
    } catch (const NativeChannelException &error) {
        co_return error.toString();
    }
    co_return QString();
}

// Types a name into the dialog's file name field and presses its OK; false when the dialog
// stayed open (so the test fails instead of waiting for ever).
bool typeAndAccept(QFileDialog *dialog, const QString &directory, const QString &name)
{
    // Setting the folder first makes a relative name typed into the field resolve inside the
    // test's temporary directory.
    dialog->setDirectory(directory);
    // The lookup goes by object name, so a dialog without that child gives false instead of a
    // crash.
    auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (!field)
        return false;
    field->setText(name);
    // accept is virtual, so calling it through QDialog still reaches the file dialog's own
    // handling of the typed name.
    static_cast<QDialog *>(dialog)->accept(); // QFileDialog hides it
    // A dialog still showing has refused the name. Rejecting it ends the pending call, so the
    // awaiting test gets an answer.
    if (dialog->isVisible()) {
        dialog->reject();
        return false;
    }
    return true;
}

// The open dialog with this object name, once the handler has shown it.
QFileDialog *shownDialog(const char *name)
{
    // The visibility check skips a dialog that exists but has not been shown yet or has already
    // closed.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<QFileDialog *>(widget);
        if (dialog && dialog->objectName() == QLatin1String(name) && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

} // namespace

// Both sides of "virelta/native_file_dialog": the client's calls and failures, and the host's
// real dialogs driven offscreen.
class TestNativeFileDialogChannel : public QObject {
    Q_OBJECT
private slots:
    // The temporary directory holds the files and folders that the host cases pick.
    void initTestCase() { QVERIFY(_dir.isValid()); }

    // A failed case may leave its dialog open; the next case must not find it.
    void cleanup()
    {
        // topLevelWidgets returns a copy of the list, so deleting a widget during the loop does
        // not change what is being iterated.
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<QFileDialog *>(widget))
                delete widget;
        }
    }

    // Client side only: a lambda stands in for the host and records each call, so the exact wire
    // format can be checked.
    void clientSendsTheMethodsAndArguments()
    {
        MethodChannel channel(QString::fromLatin1(NativeFileDialog::kChannelName));
        QList<MethodCall> calls;
        channel.setMethodCallHandler([&](const MethodCall &call, const MethodReply &reply) {
            calls << call;
            if (call.method == QLatin1String("pickFiles"))
                reply.success(QVariantList() << "/a/b.mp4" << "/c d/e.mkv");
            else
                reply.success(QStringLiteral("/videos"));
        });
        NativeFileDialog dialog(channel);

        const Outcome files = await(filesOutcome(dialog, QStringList() << "mp4" << "mkv"));
        QCOMPARE(files.failure, QString());
        QCOMPARE(files.files.value_or(QStringList()), QStringList() << "/a/b.mp4" << "/c d/e.mkv");
        const Outcome folder = await(directoryOutcome(dialog));
        QCOMPARE(folder.directory.value_or(QString()), QStringLiteral("/videos"));

        QCOMPARE(calls.size(), 2);
        QCOMPARE(channel.name(), QStringLiteral("virelta/native_file_dialog"));
        QCOMPARE(calls[0].method, QStringLiteral("pickFiles"));
        QVariantMap expected;
        expected.insert(QStringLiteral("allowedExtensions"), QStringList() << "mp4" << "mkv");
        expected.insert(QStringLiteral("allowMultiple"), true);
        QCOMPARE(calls[0].arguments.toMap(), expected);
        // Comparing the maps alone could pass if a true value arrived in some other type. The type
        // id pins it to a real bool.
        QCOMPARE(calls[0].arguments.toMap().value("allowMultiple").typeId(), int(QMetaType::Bool));
        QCOMPARE(calls[1].method, QStringLiteral("getDirectoryPath"));
        // getDirectoryPath carries no arguments, so the call holds an invalid QVariant rather than
        // an empty map.
        QVERIFY(!calls[1].arguments.isValid());
    }

    void clientFailures_data()
    {
        // Each answer code selects a handler behaviour in clientFailures. Failure texts take the
        // form "exception type: message", a newline, then the detail.
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("failure");
        QTest::newRow("error") << 0 << "NativeChannelException: Panel failed\nno window";
        QTest::newRow("not implemented") << 1 << "NativeChannelException: Method not implemented\npickFiles";
        // With no reply given, the channel itself reports that the handler did not answer.
        QTest::newRow("never answered") << 2 << "NativeChannelException: The handler did not answer the call";
        QTest::newRow("not a list") << 3 << "NativeChannelException: Unexpected answer to pickFiles\nint";
        // A list with one non-text entry fails like a bare number, and the detail names the
        // offending type (int).
        QTest::newRow("a list holding a number") << 4 << "NativeChannelException: Unexpected answer to pickFiles\nint";
    }
    void clientFailures()
    {
        QFETCH(int, answer);
        QFETCH(QString, failure);
        MethodChannel channel(QString::fromLatin1(NativeFileDialog::kChannelName));
        channel.setMethodCallHandler([answer](const MethodCall &, const MethodReply &reply) {
            switch (answer) {
            case 0:
                reply.error(QStringLiteral("panel"), QStringLiteral("Panel failed"), QStringLiteral("no window"));
                break;
            case 1:
                reply.notImplemented();
                break;
            case 2:
                break; // the reply is dropped unanswered
            case 3:
                reply.success(7);
                break;
            default:
                reply.success(QVariantList() << "/a.mp4" << 7);
            }
            // For every code except 2, a second reply follows the first. The expected text still
            // comes from the first reply, so the later success is ignored. Code 2 is excluded
            // because a success there would be the first answer.
            if (answer != 2)
                reply.success(QVariantList()); // a second answer changes nothing
        });
        NativeFileDialog dialog(channel);
        QCOMPARE(await(filesOutcome(dialog, QStringList() << "mp4")).failure, failure);
    }

    void callWithoutAHandlerFails()
    {
        // No handler is set on this channel, so the call fails at once, naming both the channel
        // and the method.
        MethodChannel channel(QStringLiteral("nobody"));
        QCOMPARE(await(callFailure(channel, QStringLiteral("pickFiles"))),
                 QStringLiteral("NativeChannelException: No handler on channel nobody\npickFiles"));
    }

    void hostAnswersAnUnknownMethodWithNotImplemented()
    {
        MethodChannel channel(QString::fromLatin1(NativeFileDialog::kChannelName));
        // The real host handler is registered on the same channel the client uses, so there is no
        // transport between them.
        NativeFileDialogChannel::registerOn(channel, nullptr);
        QCOMPARE(await(callFailure(channel, QStringLiteral("openSesame"))),
                 QStringLiteral("NativeChannelException: Method not implemented\nopenSesame"));
    }

    void cancelledFileDialogAnswersNull()
    {
        MethodChannel channel(QString::fromLatin1(NativeFileDialog::kChannelName));
        NativeFileDialogChannel::registerOn(channel, nullptr);
        NativeFileDialog client(channel);
        QCoro::Task<Outcome> picking = filesOutcome(client, QStringList() << "mp4" << "mkv");

        QFileDialog *dialog = nullptr;
        // The dialog appears only after the call reaches the handler. QTRY keeps the event loop
        // running while it polls, and the assignment inside the condition keeps the pointer that
        // was found.
        QTRY_VERIFY_WITH_TIMEOUT((dialog = shownDialog(NativeFileDialogChannel::kFilesDialogName)), 60000);
        QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFiles);
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptOpen);
        // Each extension gives two patterns, lower and upper case: mp4 and mkv become *.mp4 *.MP4
        // *.mkv *.MKV.
        QCOMPARE(dialog->nameFilters(), QStringList() << "미디어 파일 (*.mp4 *.MP4 *.mkv *.MKV)");
        QVERIFY(dialog->isModal());
        // Cancelling is answered with null, which the client turns into an empty optional with no
        // failure.
        dialog->reject();

        const Outcome outcome = await(std::move(picking));
        QCOMPARE(outcome.failure, QString());
        QVERIFY(!outcome.files);
    }

    void chosenFilesComeBackAbsolute()
    {
        // Both files exist, but only one matches the requested extension.
        TestSupport::writeFile(_dir.filePath("clip.mp4"), "x");
        TestSupport::writeFile(_dir.filePath("notes.txt"), "x");
        const QStringList cases = QStringList() << "clip.mp4" << "notes.txt";
        for (const QString &name : cases) {
            // Each case gets a fresh channel and host, so no state from the first pick carries
            // into the second.
            MethodChannel channel(QString::fromLatin1(NativeFileDialog::kChannelName));
            NativeFileDialogChannel::registerOn(channel, nullptr);
            NativeFileDialog client(channel);
            QCoro::Task<Outcome> picking = filesOutcome(client, QStringList() << "mp4");

            QFileDialog *dialog = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((dialog = shownDialog(NativeFileDialogChannel::kFilesDialogName)), 60000);
            // Typed: the filter does not stop a typed name.
            QVERIFY(typeAndAccept(dialog, _dir.path(), name));

            const Outcome outcome = await(std::move(picking));
            QCOMPARE(outcome.failure, QString());
            // Only files of the asked types go back.
            const QStringList expected =
                name.endsWith(".mp4") ? QStringList() << _dir.filePath(name) : QStringList();
            // The "<null>" fallback tells a null answer from an empty list. For notes.txt the host
            // must answer an empty list, not null.
            QCOMPARE(outcome.files.value_or(QStringList() << "<null>"), expected);
        }
    }

    void pickFilesWithoutArgumentsChoosesOneFileOfAnyType()
    {
        MethodChannel channel(QString::fromLatin1(NativeFileDialog::kChannelName));
        NativeFileDialogChannel::registerOn(channel, nullptr);
        // Calling without arguments goes straight through the channel, bypassing the client's
        // default of multiple files with extensions.
        QCoro::Task<QString> calling = callFailure(channel, QStringLiteral("pickFiles"));
        QFileDialog *dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = shownDialog(NativeFileDialogChannel::kFilesDialogName)), 60000);
        QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
        QVERIFY(!dialog->nameFilters().join(' ').contains("미디어"));
        dialog->reject();
        // The cancel is answered with null rather than an error, so callFailure returns an empty
        // string.
        QCOMPARE(await(std::move(calling)), QString());
    }

    void refusesExtensionsThatWidenTheFilter()
    {
        const auto read = [](const QVariant &value) { return NativeFileDialogChannel::readExtensions(value); };
        // A leading dot is stripped, and a multi-part extension such as tar.gz is kept whole.
        QCOMPARE(read(QStringList() << ".mp4" << "tar.gz").list.value_or(QStringList()), QStringList() << "mp4" << "tar.gz");
        // Any entry containing "*" or a space is refused, and the refused entries are kept in
        // their input order.
        QCOMPARE(read(QStringList() << "mp4" << "*" << "mkv *").refused, QStringList() << "*" << "mkv *");
        QVERIFY(!read(QVariant(QStringLiteral("mp4"))).list); // not a list
        QVERIFY(!read(QVariantList() << "mp4" << 3).list);   // not a list of texts
        // An empty list is accepted as an empty list, not treated as absent.
        QVERIFY(read(QStringList()).list.value_or(QStringList() << "x").isEmpty());

        MethodChannel channel(QString::fromLatin1(NativeFileDialog::kChannelName));
        NativeFileDialogChannel::registerOn(channel, nullptr);
        NativeFileDialog client(channel);
        // One refused entry fails the whole call. The failure text names that entry, and no dialog
        // is opened.
        QCOMPARE(await(filesOutcome(client, QStringList() << "mp4" << "* (x)")).failure,
                 QStringLiteral("NativeChannelException: Not a file extension\n* (x)"));
        QVERIFY(!shownDialog(NativeFileDialogChannel::kFilesDialogName));
    }

    void directoryDialogAnswersThePathOrNull()
    {
        // A real subfolder is created, so that accepting has a folder name to type.
        QDir(_dir.path()).mkpath(QStringLiteral("out"));
        // The accept case and the cancel case each run on a fresh channel and host.
        for (const bool accept : {true, false}) {
            MethodChannel channel(QString::fromLatin1(NativeFileDialog::kChannelName));
            NativeFileDialogChannel::registerOn(channel, nullptr);
            NativeFileDialog client(channel);
            QCoro::Task<Outcome> picking = directoryOutcome(client);

            QFileDialog *dialog = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((dialog = shownDialog(NativeFileDialogChannel::kDirectoryDialogName)), 60000);
            QCOMPARE(dialog->fileMode(), QFileDialog::Directory);
            QVERIFY(dialog->testOption(QFileDialog::ShowDirsOnly));
            QVERIFY(!dialog->testOption(QFileDialog::ReadOnly)); // new folders can be made
            if (accept) {
                // Typing the folder's name and accepting returns its absolute path inside the
                // temporary directory.
                QVERIFY(typeAndAccept(dialog, _dir.path(), QStringLiteral("out")));
            } else {
                dialog->reject();
            }
            const Outcome outcome = await(std::move(picking));
            QCOMPARE(outcome.failure, QString());
            QCOMPARE(outcome.directory.value_or(QStringLiteral("<null>")),
                     accept ? _dir.filePath("out") : QStringLiteral("<null>"));
        }
    }

private:
    QTemporaryDir _dir;
};

QTEST_MAIN(TestNativeFileDialogChannel)
#include "tst_NativeFileDialogChannel.moc"
