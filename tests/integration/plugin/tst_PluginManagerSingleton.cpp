#include "support/TestHome.h"
#include "support/TestHttpServer.h"
#include "support/TestSupport.h"

#include "core/plugin/PluginManagerSingleton.h"

#include <QSignalSpy>
#include <QtTest>

class TestPluginManagerSingleton : public QObject {
    Q_OBJECT
private slots:
    // One function: the singleton's state lives as long as the process.
    void initializesOnceAndRetriesAfterAFailure();
};

void TestPluginManagerSingleton::initializesOnceAndRetriesAfterAFailure()
{
    TestHome home;
    TestHttpServer server;
    server.start();
    server.setFile(QStringLiteral("/plugins.json"), R"({"plugins": [{"id": "served", "supported_platforms": ["linux"]}]})");
    home.setEnv(PluginManager::kRegistryUrlVariable, server.url(QString()));
    PluginManager &manager = PluginManagerSingleton::instance();
    QCOMPARE(&PluginManagerSingleton::instance(), &manager);
    QCOMPARE(manager.registryBaseUrl(), server.url(QString()));

    // A plugin directory that cannot be created: the failure propagates, the flag stays unset.
    TestSupport::writeFile(home.path() + QStringLiteral("/blocked"), "a file, not a folder");
    home.setEnv("XDG_DATA_HOME", home.path() + QStringLiteral("/blocked/data"));
    QVERIFY_THROWS_EXCEPTION(std::exception, TestSupport::await(PluginManagerSingleton::initialize()));
    QVERIFY(!PluginManagerSingleton::isInitialized());
    QVERIFY(!manager.pluginDirectory());

    // A later call tries again.
    home.setEnv("XDG_DATA_HOME", home.dataHome());
    QSignalSpy loaded(&manager, &PluginManager::availablePluginsLoaded);
    TestSupport::await(PluginManagerSingleton::initialize());
    QVERIFY(PluginManagerSingleton::isInitialized());
    QCOMPARE(manager.pluginDirectory().value_or(QString()), home.dataHome() + QStringLiteral("/Virelta/plugins"));
    QVERIFY(loaded.count() > 0 || loaded.wait(120000));
    QCOMPARE(manager.availablePlugins().value(0).id, QStringLiteral("served"));

    // Once initialised, it is not initialised again: a record written since is not read.
    TestSupport::writeFile(*manager.pluginDirectory() + QStringLiteral("/installed.json"),
                           R"({"plugins":[{"manifest":{"id":"late"}}]})");
    TestSupport::await(PluginManagerSingleton::initialize());
    QVERIFY(!manager.isInstalled(QStringLiteral("late")));
}

QTEST_GUILESS_MAIN(TestPluginManagerSingleton)
#include "tst_PluginManagerSingleton.moc"
