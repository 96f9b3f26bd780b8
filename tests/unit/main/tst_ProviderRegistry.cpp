#include "main/ProviderRegistry.h"

#include <QtTest>
#include <stdexcept>

namespace {

// Two holder types that record when they are made and destroyed.
class First : public QObject {
    Q_OBJECT
public:
    explicit First(QStringList &events) : _events(events) { _events << "made First"; }
    ~First() override { _events << "destroyed First"; }

private:
    QStringList &_events;
};

class Second : public QObject {
    Q_OBJECT
public:
    Second(QStringList &events, First &first) : _events(events), first(first) { _events << "made Second"; }
    ~Second() override { _events << "destroyed Second"; }

    QStringList &_events;
    First &first;
};

class NeverRegistered : public QObject {
    Q_OBJECT
};

} // namespace

class TestProviderRegistry : public QObject {
    Q_OBJECT
private slots:
    void makesEachHolderOnFirstLookUpOnce();
    void destroysInReverseOrderOfMaking();
    void refusesUnknownAndDoubleRegistrations();
};

void TestProviderRegistry::makesEachHolderOnFirstLookUpOnce()
{
    QStringList events;
    int madeFirst = 0;
    ProviderRegistry registry;
    registry.add<First>([&] {
        ++madeFirst;
        return std::make_unique<First>(events);
    });
    registry.add<Second>([&] { return std::make_unique<Second>(events, registry.provider<First>()); });

    // Registering makes nothing.
    QVERIFY(events.isEmpty());
    QVERIFY(!registry.isCreated<First>());

    // Looked up by type; a holder that needs another makes it on the way.
    Second &second = registry.provider<Second>();
    QCOMPARE(events, (QStringList{"made First", "made Second"}));
    QVERIFY(registry.isCreated<First>());
    QCOMPARE(&second.first, &registry.provider<First>());

    // Later look-ups give the same object and make nothing.
    QCOMPARE(&registry.provider<Second>(), &second);
    QCOMPARE(&registry.provider<First>(), &second.first);
    QCOMPARE(madeFirst, 1);
}

void TestProviderRegistry::destroysInReverseOrderOfMaking()
{
    QStringList events;
    {
        ProviderRegistry registry;
        // Registered in one order, made in the other.
        registry.add<Second>([&] { return std::make_unique<Second>(events, registry.provider<First>()); });
        registry.add<First>([&] { return std::make_unique<First>(events); });
        registry.provider<Second>();
    }
    // Second refers to First, so it goes first.
    QCOMPARE(events, (QStringList{"made First", "made Second", "destroyed Second", "destroyed First"}));
}

void TestProviderRegistry::refusesUnknownAndDoubleRegistrations()
{
    QStringList events;
    ProviderRegistry registry;
    registry.add<First>([&] { return std::make_unique<First>(events); });
    QVERIFY_THROWS_EXCEPTION(std::logic_error, registry.provider<NeverRegistered>());
    QVERIFY_THROWS_EXCEPTION(std::logic_error, registry.add<First>([&] { return std::make_unique<First>(events); }));

    // A factory that fails makes nothing, and the next look-up tries again.
    bool fail = true;
    registry.add<Second>([&]() -> std::unique_ptr<Second> {
        if (fail)
            throw std::runtime_error("not now");
        return std::make_unique<Second>(events, registry.provider<First>());
    });
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, registry.provider<Second>());
    QVERIFY(!registry.isCreated<Second>());
    fail = false;
    registry.provider<Second>();
    QVERIFY(registry.isCreated<Second>());
}

QTEST_GUILESS_MAIN(TestProviderRegistry)
#include "tst_ProviderRegistry.moc"
