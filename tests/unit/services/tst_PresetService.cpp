/*
 * PresetService::init opens a key-value store named "presets" as a sqlite file under the store
 * root, which is pointed at the test's data home before the service exists. Before init there is
 * no store. A second init keeps the same open store, and a closed store is reopened with its data.
 */
#include "core/store/KeyValueStore.h"
#include "services/PresetService.h"
#include "support/TestHome.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <QtTest>

class TestPresetService : public QObject {
    Q_OBJECT
private slots:
    void initOpensThePresetStoreOnce();
};

void TestPresetService::initOpensThePresetStoreOnce()
{
    TestHome home;
    KeyValueStore::setRootDirectory(home.dataHome() + "/store");
    PresetService service;
    QVERIFY(!service.store());

    TestSupport::await(service.init());
    KeyValueStore *store = service.store();
    QVERIFY(store && store->isOpen());
    QCOMPARE(store->name(), QStringLiteral("presets"));
    QVERIFY(QFileInfo::exists(home.dataHome() + "/store/presets.sqlite"));
    store->put("k", "v");

    TestSupport::await(service.init()); // an open store is kept
    QCOMPARE(service.store(), store);

    store->close();
    // The value "v" read back shows init reopened the existing file and did not start an empty
    // store.
    TestSupport::await(service.init()); // a closed one is opened again, with what it held
    QVERIFY(service.store()->isOpen());
    QCOMPARE(service.store()->get("k"), std::optional<QString>("v"));
}

QTEST_GUILESS_MAIN(TestPresetService)
#include "tst_PresetService.moc"
