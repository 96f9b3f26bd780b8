/*
 * Exercises FileListProvider and FileListModel against real ffprobe runs on media files that
 * initTestCase generates once in a temporary folder. Each test builds its own provider over the
 * shared FFprobeWrapper and adds paths. Many tests check state before awaiting the adding
 * coroutine, because items appear at once while probe results land later. The anonymous-namespace
 * helpers turn item lists and model rows into id or name lists, so the provider's filtered order
 * can be compared with the model's rows. initTestCase must run first: it initializes the wrapper
 * and creates every file the tests reference by name.
 */
#include "core/ffmpeg/FFprobeWrapper.h"
#include "core/ffmpeg/MediaProbeCache.h"
#include "providers/FileListModel.h"
#include "providers/FileListProvider.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QtTest>

using TestSupport::await;

namespace {

// Keeps list order, so comparing two results also compares the order of the items, not just their
// set.
QStringList idsOf(const QList<FileItem> &items)
{
    QStringList ids;
    for (const FileItem &item : items)
        ids << item.id;
    return ids;
}

// Uses fileName() rather than the full path, so expected lists can be written without the
// temporary folder.
QStringList namesOf(const QList<FileItem> &items)
{
    QStringList names;
    for (const FileItem &item : items)
        names << item.fileName();
    return names;
}

// Reads IdRole for rows 0 to rowCount()-1; an empty model yields an empty list, matching idsOf of
// an empty filtered list.
QStringList modelIds(const FileListModel &model)
{
    QStringList ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids << model.data(model.index(row), FileListModel::IdRole).toString();
    return ids;
}

} // namespace

// The file list's state holder and its list model against the real ffprobe.
class TestFileListProvider : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The temporary folder must exist before any file is generated into it; the wrapper is
        // initialized once here and shared by every provider below.
        QVERIFY(_dir.isValid());
        await(_ffprobe.initialize());
        // Lengths 1, 2 and 3 seconds, sizes growing with them; one audio-only file.
        TestMedia::make(path("b-one.mp4"), {.seconds = 1});
        TestMedia::make(path("a-two.mkv"), {.seconds = 2});
        TestMedia::make(path("c-three.mp4"), {.seconds = 3, .width = 320, .height = 240});
        TestMedia::make(path("tone.m4a"), {.seconds = 1, .video = false});
        // The subfolder named "clip" lets the search test show that a folder name alone does not
        // make a file match.
        QDir(_dir.path()).mkpath(QStringLiteral("clip"));
        TestMedia::make(path("clip/holiday.mp4"), {.seconds = 1});
        TestMedia::make(path("My Clip.mp4"), {.seconds = 1});
    }

    void addsProbesAndSums()
    {
        FileListProvider list(_ffprobe);
        // Checked before any add, so the rule holds with zero items.
        QVERIFY(!list.isAllSelected()); // an empty list is not "all selected"
        QSignalSpy changes(&list, &FileListProvider::changed);

        // Not awaited yet: the items are inserted before the coroutine first suspends, so the next
        // checks see them selected and loading with no probe result.
        QCoro::Task<> adding = list.addFiles(QStringList() << path("b-one.mp4") << path("tone.m4a"));
        // Items appear at once, in the given order, selected and loading.
        QCOMPARE(namesOf(list.files()), QStringList() << "b-one.mp4" << "tone.m4a");
        QCOMPARE(list.loadingCount(), 2);
        QVERIFY(list.isAllSelected());
        await(std::move(adding));

        QCOMPARE(list.loadingCount(), 0);
        const QList<FileItem> files = list.files();
        QVERIFY(files[0].isVideo());
        QVERIFY(files[1].isAudioOnly());
        QCOMPARE(files[0].mediaInfo->filePath, path("b-one.mp4"));
        // Both totals are sums over the probed mediaInfo of the two items, so they are only
        // meaningful once loadingCount is 0.
        QCOMPARE(list.totalFileSize(), files[0].mediaInfo->fileSize + files[1].mediaInfo->fileSize);
        QCOMPARE(list.totalDuration(), files[0].mediaInfo->duration + files[1].mediaInfo->duration);
        QCOMPARE(changes.count(), 4); // two added, two probed
        QVERIFY(files[0].id != files[1].id);
        QCOMPARE(list.selectedFilePaths(), QStringList() << path("b-one.mp4") << path("tone.m4a"));
    }

    void skipsRepeatsAndMissingFilesSilently()
    {
        FileListProvider list(_ffprobe);
        QSignalSpy changes(&list, &FileListProvider::changed);
        // The repeated path, the missing file and the folder itself are all passed over with no
        // error item, leaving one b-one.mp4.
        await(list.addFiles(QStringList() << path("b-one.mp4") << path("b-one.mp4") << path("missing.mp4")
                                          << _dir.path()));
        await(list.addFile(path("b-one.mp4")));
        await(list.addFile(path("nowhere/else.mkv")));
        QCOMPARE(list.files().size(), 1);
        // Two signals: one for the single kept item and one for its probe result; the skipped
        // paths emit nothing.
        QCOMPARE(changes.count(), 2);
        QVERIFY(!list.files().first().error);
    }

    void probesSideBySide()
    {
        FileListProvider list(_ffprobe);
        // With two runs allowed, four files leave two queued; runningCount is read right after
        // addFiles returns, before any run finishes.
        list.probeCache().setMaxConcurrentRuns(2);
        QCoro::Task<> adding = list.addFiles(QStringList() << path("b-one.mp4") << path("a-two.mkv")
                                                           << path("c-three.mp4") << path("tone.m4a"));
        QCOMPARE(list.loadingCount(), 4);
        QCOMPARE(list.probeCache().runningCount(), 2); // two run, two wait for a turn
        await(std::move(adding));
        QCOMPARE(list.loadingCount(), 0);
        // Four started runs means each file was probed on its own.
        QCOMPARE(list.probeCache().startedRunCount(), 4);
        // Results can finish in any order; each item must still hold the mediaInfo of its own
        // path.
        for (const FileItem &item : list.files())
            QVERIFY2(item.mediaInfo && item.mediaInfo->filePath == item.path, qPrintable(item.path));
    }

    void searchMatchesTheFileNameOnly()
    {
        FileListProvider list(_ffprobe);
        // The holiday file's folder is "clip" but its file name is not, so only "My Clip.mp4"
        // matches; "MY C" shows case is ignored.
        await(list.addFiles(QStringList() << path("clip/holiday.mp4") << path("My Clip.mp4") << path("b-one.mp4")));
        list.setSearchQuery(QStringLiteral("clip"));
        QCOMPARE(namesOf(list.filteredFiles()), QStringList() << "My Clip.mp4");
        list.setSearchQuery(QStringLiteral("MY C"));
        QCOMPARE(namesOf(list.filteredFiles()), QStringList() << "My Clip.mp4");
        list.setSearchQuery(QStringLiteral("h264")); // media information is not searched
        QVERIFY(list.filteredFiles().isEmpty());
        // Selection operations reach items the search hides.
        list.deselectAll();
        QCOMPARE(list.selectedCount(), 0);
        list.setSearchQuery(QString());
        QCOMPARE(list.filteredFiles().size(), 3);
    }

    void sorts_data()
    {
        // The three files have lengths 1, 2 and 3 s for b-one, a-two and c-three, with sizes
        // growing alike, so size and duration give the same order.
        QTest::addColumn<SortOption>("option");
        QTest::addColumn<QStringList>("names");
        const QStringList byName = QStringList() << "a-two.mkv" << "b-one.mp4" << "c-three.mp4";
        const QStringList byLength = QStringList() << "b-one.mp4" << "a-two.mkv" << "c-three.mp4";
        QStringList reversedName = byName;
        std::reverse(reversedName.begin(), reversedName.end());
        QStringList reversedLength = byLength;
        std::reverse(reversedLength.begin(), reversedLength.end());
        QTest::newRow("name") << SortOption::name << byName;
        QTest::newRow("nameDesc") << SortOption::nameDesc << reversedName;
        QTest::newRow("duration") << SortOption::duration << byLength;
        QTest::newRow("durationDesc") << SortOption::durationDesc << reversedLength;
        QTest::newRow("size") << SortOption::size << byLength;
        QTest::newRow("sizeDesc") << SortOption::sizeDesc << reversedLength;
        // No file has a creation tag: every key is equal and the added order stays.
        QTest::newRow("date without tags") << SortOption::date << byLength;
        // Descending date is not the reverse of the added order: with all keys equal nothing is
        // swapped either way.
        QTest::newRow("dateDesc without tags") << SortOption::dateDesc << byLength;
    }
    void sorts()
    {
        QFETCH(SortOption, option);
        QFETCH(QStringList, names);
        FileListProvider list(_ffprobe);
        // Added in the order b, a, c, which equals byLength; that is why the date rows expect
        // byLength.
        await(list.addFiles(QStringList() << path("b-one.mp4") << path("a-two.mkv") << path("c-three.mp4")));
        list.setSortOption(option);
        QCOMPARE(namesOf(list.filteredFiles()), names);
        const QList<FileItem> files = list.files();
        // comesBefore is false in both directions for untagged files, so they compare equal and
        // the sort keeps insertion order.
        if (option == SortOption::date) {
            QVERIFY(!FileListProvider::comesBefore(files[0], files[1], option));
            QVERIFY(!FileListProvider::comesBefore(files[1], files[0], option));
        }
    }

    void sortsByCreationTag()
    {
        // Only old.mp4 and new.mp4 carry a creation_time tag; b-one.mp4 has none.
        TestMedia::make(path("old.mp4"), {.extraOutputArgs = QStringList() << "-metadata" << "creation_time=2020-01-01T00:00:00Z"});
        TestMedia::make(path("new.mp4"), {.extraOutputArgs = QStringList() << "-metadata" << "creation_time=2024-01-01T00:00:00Z"});
        FileListProvider list(_ffprobe);
        await(list.addFiles(QStringList() << path("new.mp4") << path("b-one.mp4") << path("old.mp4")));
        list.setSortOption(SortOption::date);
        // The untagged file comes first ascending and last descending, so a missing tag sorts as
        // the earliest date.
        QCOMPARE(namesOf(list.filteredFiles()), QStringList() << "b-one.mp4" << "old.mp4" << "new.mp4");
        list.setSortOption(SortOption::dateDesc);
        QCOMPARE(namesOf(list.filteredFiles()), QStringList() << "new.mp4" << "old.mp4" << "b-one.mp4");
    }

    void refreshAfterAFailedProbe()
    {
        const QString broken = path("broken.mp4");
        // Plain text makes ffprobe fail, so the item ends with an error and no mediaInfo instead
        // of loading forever.
        TestSupport::writeFile(broken, "this is not a video");
        FileListProvider list(_ffprobe);
        await(list.addFile(broken));
        FileItem item = list.files().first();
        QVERIFY(!item.isLoading);
        QVERIFY(!item.mediaInfo);
        QVERIFY2(item.error && item.error->startsWith(QStringLiteral("FFprobeException: Failed to probe file")),
                 qPrintable(item.error.value_or(QString())));

        // The file is mended on disk, then "다시 분석".
        QFile::remove(broken);
        TestMedia::make(broken, {.seconds = 1});
        // The refresh marks the item loading and clears the old error before the probe is awaited,
        // as the next two checks show.
        QCoro::Task<> refreshing = list.refreshMediaInfo(item.id);
        QVERIFY(list.files().first().isLoading);
        QVERIFY(!list.files().first().error);
        await(std::move(refreshing));
        item = list.files().first();
        QVERIFY(!item.isLoading);
        QVERIFY(!item.error);
        QVERIFY(item.isVideo());

        // An unknown id changes nothing and the returned task still completes.
        await(list.refreshMediaInfo(QStringLiteral("no such id"))); // nothing happens
        QCOMPARE(list.files().size(), 1);
    }

    // Qt cannot open such a file through its path; it exists, so it is listed with the reason,
    // never taken for a missing one.
    void nameThatIsNotUtf8_data()
    {
        QTest::addColumn<QByteArray>("name"); // under the test's folder
        QTest::newRow("file name") << QByteArray("bad\xff.mp4");
        QTest::newRow("cut sequence in the name") << QByteArray("caf\xc3.mkv");
        QTest::newRow("folder name") << QByteArray("dir\xfe\xfe/clip.mp4");
    }

    void nameThatIsNotUtf8()
    {
        QFETCH(QByteArray, name);
        QFile media(path("b-one.mp4"));
        QVERIFY(media.open(QIODevice::ReadOnly));
        // The file is written by raw bytes; the QString returned decodes those bytes with
        // replacement characters, so Qt cannot reach the file through it.
        const QString unreadable = TestSupport::writeFileAtRawPath(QFile::encodeName(_dir.path()) + '/' + name, media.readAll());
        QVERIFY(unreadable.contains(QChar::ReplacementCharacter));
        QVERIFY(!QFileInfo::exists(unreadable));
        // A name that reads the same but names nothing is still a missing file.
        const QString missing = QString(unreadable).replace(QStringLiteral(".m"), QStringLiteral("-gone.m"));

        FileListProvider list(_ffprobe);
        await(list.addFiles(QStringList() << path("b-one.mp4") << unreadable << missing));
        // Two items: b-one.mp4 and the unreadable name; the missing variant is dropped like any
        // missing file.
        QCOMPARE(list.files().size(), 2);
        FileItem item = list.files().last();
        QCOMPARE(item.path, unreadable);
        QVERIFY(!item.isLoading);
        QVERIFY(!item.mediaInfo);
        // No probe is attempted: the item gets this fixed message at once and is not left loading.
        QCOMPARE(item.error, std::optional<QString>(QStringLiteral("파일 이름을 읽을 수 없습니다 (UTF-8이 아닌 이름)")));
        QVERIFY(list.files().first().mediaInfo);

        // "다시 분석" says the same again.
        await(list.refreshMediaInfo(item.id));
        QCOMPARE(list.files().last().error, item.error);
    }

    void selectAllClearsAProbeError()
    {
        const QString broken = path("broken-too.mkv");
        TestSupport::writeFile(broken, "nope");
        FileListProvider list(_ffprobe);
        await(list.addFiles(QStringList() << broken << path("b-one.mp4")));
        QVERIFY(list.files().first().error);
        // Toggling the valid file off leaves only the failed one selected.
        list.toggleSelection(list.files().last().id);
        QCOMPARE(list.selectedCount(), 1);

        // Selecting all clears the failed item's error while leaving mediaInfo empty.
        list.selectAll();
        const FileItem failed = list.files().first();
        QVERIFY(!failed.error);
        QVERIFY(!failed.mediaInfo); // so the row offers "다시 분석" again
        QVERIFY(list.isAllSelected());

        // Two inversions return to all selected; toggling the failed item off then makes
        // removeSelectedFiles drop b-one.mp4 and keep only it.
        list.invertSelection();
        QCOMPARE(list.selectedCount(), 0);
        list.invertSelection();
        list.toggleSelection(failed.id);
        list.removeSelectedFiles();
        QCOMPARE(namesOf(list.files()), QStringList() << "broken-too.mkv");
    }

    void dropsTheResultOfARemovedItem()
    {
        FileListProvider list(_ffprobe);
        // The probe of this item is still pending when the item is removed.
        QCoro::Task<> first = list.addFile(path("c-three.mp4"));
        const QString removedId = list.files().first().id;
        list.removeFile(removedId);
        QVERIFY(list.files().isEmpty());

        // Added within the same moment, the next item may well be given the same id text: the
        // old probe's result must still not land on it.
        QCoro::Task<> second = list.addFile(path("tone.m4a"));
        // The spy is created after both adds, so it counts only probe results.
        QSignalSpy changes(&list, &FileListProvider::changed);
        // The first probe finishes for an item that no longer exists; its result must be
        // discarded, not applied to the new item.
        await(std::move(first));
        await(std::move(second));
        QCOMPARE(list.files().size(), 1);
        const FileItem item = list.files().first();
        QCOMPARE(item.path, path("tone.m4a"));
        QVERIFY(item.isAudioOnly());
        QCOMPARE(item.mediaInfo->filePath, path("tone.m4a"));
        QCOMPARE(changes.count(), 1); // only the second item's own result
    }

    void idsStayUniqueWhenTheCountRepeats()
    {
        FileListProvider list(_ffprobe);
        // Removing one of two items brings the count back to one before c-three is added, so an id
        // derived from the count could repeat.
        QCoro::Task<> adding = list.addFiles(QStringList() << path("b-one.mp4") << path("a-two.mkv"));
        list.removeFile(list.files().first().id);
        QCoro::Task<> again = list.addFile(path("c-three.mp4"));
        const QList<FileItem> files = list.files();
        QCOMPARE(files.size(), 2);
        QVERIFY2(files[0].id != files[1].id, qPrintable(files[0].id));
        // The first item is removed while its probe still runs; only c-three remains, with its
        // result applied.
        list.removeFile(files[0].id);
        QCOMPARE(list.files().size(), 1);
        await(std::move(adding));
        await(std::move(again));
        QCOMPARE(namesOf(list.files()), QStringList() << "c-three.mp4");
        QVERIFY(list.files().first().mediaInfo);
    }

    void modelFollowsWhileProbesRun()
    {
        FileListProvider list(_ffprobe);
        FileListModel model(list);
        // QtTest mode reports model inconsistencies as test failures instead of aborting the run.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // After every change the rows are exactly what the list shows.
        QStringList mismatches;
        // Runs on every changed signal; mismatches are collected and asserted at the end so the
        // message shows each differing step.
        connect(&list, &FileListProvider::changed, &model, [&] {
            if (modelIds(model) != idsOf(list.filteredFiles()))
                mismatches << modelIds(model).join(',') + " vs " + idsOf(list.filteredFiles()).join(',');
        });
        QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);

        // Set before adding: unprobed items have no size, so each arriving result can move a row,
        // which the rowsMoved spy records.
        list.setSortOption(SortOption::sizeDesc); // probed sizes move rows up as results arrive
        QCoro::Task<> adding = list.addFiles(QStringList() << path("b-one.mp4") << path("tone.m4a")
                                                           << path("a-two.mkv") << path("c-three.mp4"));
        QCOMPARE(model.rowCount(), 4);
        QVERIFY(model.data(model.index(0), FileListModel::LoadingRole).toBool());
        // Removes whichever item is in row 1 at that moment and toggles row 0, both while probes
        // are still running.
        list.removeFile(model.data(model.index(1), FileListModel::IdRole).toString());
        list.toggleSelection(model.data(model.index(0), FileListModel::IdRole).toString());
        await(std::move(adding));

        QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join('\n')));
        QCOMPARE(model.rowCount(), 3);
        QVERIFY(moved.count() > 0);
        // c-three is the largest of the three remaining files, so it heads the sizeDesc order.
        QCOMPARE(model.data(model.index(0), FileListModel::NameRole).toString(), QStringLiteral("c-three.mp4"));
        QCOMPARE(model.data(model.index(0), Qt::DisplayRole).toString(), QStringLiteral("c-three.mp4"));
        QCOMPARE(model.data(model.index(0), FileListModel::PathRole).toString(), path("c-three.mp4"));
        QVERIFY(model.data(model.index(0), FileListModel::HasMediaInfoRole).toBool());
        QVERIFY(!model.data(model.index(0), FileListModel::LoadingRole).toBool());
        QVERIFY(model.data(model.index(0), FileListModel::IsVideoRole).toBool());
        QVERIFY(!model.data(model.index(0), FileListModel::ErrorRole).isValid());
        // The media line starts with resolution, codec and length; c-three was made at 320×240 and
        // 3 seconds.
        QVERIFY2(model.data(model.index(0), FileListModel::MediaLineRole).toString().startsWith("320×240 · H264 · 0:03"),
                 qPrintable(model.data(model.index(0), FileListModel::MediaLineRole).toString()));

        // Filtering by search must remove rows from the model too, keeping it equal to
        // filteredFiles.
        list.setSearchQuery(QStringLiteral("one"));
        QCOMPARE(modelIds(model), idsOf(list.filteredFiles()));
        list.setSearchQuery(QString());
        list.selectAll();
        // After selectAll, row 2 reports both SelectedRole true and CheckStateRole Checked.
        QVERIFY(model.data(model.index(2), FileListModel::SelectedRole).toBool());
        QCOMPARE(model.data(model.index(2), Qt::CheckStateRole).toInt(), int(Qt::Checked));
        list.clearFiles();
        QCOMPARE(model.rowCount(), 0);
        QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join('\n')));
    }

private:
    // Resolves a name, with or without a subfolder, inside the temporary folder.
    QString path(const QString &name) const { return _dir.filePath(name); }

    // Owned by the test object; generated media lives here for all tests.
    QTemporaryDir _dir;
    // One wrapper for every provider; initialized in initTestCase.
    FFprobeWrapper _ffprobe;
};

QTEST_GUILESS_MAIN(TestFileListProvider)
#include "tst_FileListProvider.moc"
