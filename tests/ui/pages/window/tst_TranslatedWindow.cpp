#include "main/AppContext.h"
#include "main/AppStartup.h"
#include "main/VireltaApp.h"
#include "models/PluginManifest.h"
#include "pages/settings/LogDialog.h"
#include "pages/window/MainWindow.h"
#include "services/SettingsStore.h"
#include "support/TestHome.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QSet>
#include <QXmlStreamReader>
#include <QtTest>
#include <functional>

using TestSupport::await;

// The whole window in English and in Japanese: every section, and the log screen, shows no
// Korean in any visible text, tooltip or accessible name. Plugin names, descriptions and features
// come from the registry and are shown as they are. Back in Korean, no English word is left over
// that the Korean texts do not hold themselves (codec and tool names, units).
class TestTranslatedWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void noKoreanLeft_data();
    void noKoreanLeft();
    void backInKoreanNoEnglishLeft();

private:
    // The window on a fresh context, shown; null when it never showed.
    MainWindow *openWindow();
    // Texts that hold what `unwanted` matches, over every section and the log screen.
    QStringList visibleTextsMatching(MainWindow *window, const std::function<bool(const QString &)> &unwanted);

    std::unique_ptr<TestHome> _home;
    std::unique_ptr<AppContext> _context;
    std::unique_ptr<VireltaApp> _app;
};

namespace {

const QRegularExpression kHangul(QStringLiteral("[\\x{AC00}-\\x{D7A3}\\x{3131}-\\x{318E}]"));

// The texts a user reads on `widget`, each labelled with where it was found.
QStringList textsOf(QWidget *widget)
{
    QStringList texts;
    const QString name = QStringLiteral("%1 %2: ").arg(QString::fromLatin1(widget->metaObject()->className()),
                                                        widget->objectName());
    const auto add = [&texts, &name](const QString &kind, const QString &text) {
        if (!text.isEmpty())
            texts << name + kind + QStringLiteral(" \"") + text + QLatin1Char('"');
    };
    add(QStringLiteral("tooltip"), widget->toolTip());
    add(QStringLiteral("accessible name"), widget->accessibleName());
    add(QStringLiteral("accessible description"), widget->accessibleDescription());
    if (widget->isWindow())
        add(QStringLiteral("title"), widget->windowTitle());
    if (auto *label = qobject_cast<QLabel *>(widget))
        add(QStringLiteral("text"), label->text());
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        add(QStringLiteral("text"), button->text());
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        add(QStringLiteral("placeholder"), edit->placeholderText());
    if (auto *box = qobject_cast<QGroupBox *>(widget))
        add(QStringLiteral("title"), box->title());
    if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        for (int i = 0; i < combo->count(); ++i)
            add(QStringLiteral("item"), combo->itemText(i));
    }
    if (auto *tabs = qobject_cast<QTabBar *>(widget)) {
        for (int i = 0; i < tabs->count(); ++i)
            add(QStringLiteral("tab"), tabs->tabText(i));
    }
    if (auto *view = qobject_cast<QAbstractItemView *>(widget); view && view->model()) {
        const QAbstractItemModel *model = view->model();
        for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
            const QModelIndex index = model->index(row, 0, view->rootIndex());
            add(QStringLiteral("item"), index.data(Qt::DisplayRole).toString());
            add(QStringLiteral("item tooltip"), index.data(Qt::ToolTipRole).toString());
        }
    }
    return texts;
}

// Texts `unwanted` picks among the visible widgets under `root`.
QStringList textsUnder(QWidget *root, const std::function<bool(const QString &)> &unwanted)
{
    QStringList found;
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *widget : widgets) {
        if (!widget->isVisibleTo(root) && widget != root)
            continue;
        for (const QString &text : textsOf(widget)) {
            if (unwanted(text))
                found << text;
        }
    }
    found.removeDuplicates();
    return found;
}

QStringList pluginTexts()
{
    QStringList texts;
    for (const PluginManifest &manifest : PluginManifest::builtInPlugins())
        texts << manifest.name << manifest.description << manifest.features;
    return texts;
}

bool holdsAny(const QString &text, const QStringList &parts)
{
    return std::any_of(parts.cbegin(), parts.cend(), [&text](const QString &part) { return text.contains(part); });
}

const QRegularExpression kLatinWord(QStringLiteral("[A-Za-z]{2,}"));

// The text itself, after the widget and kind it is labelled with, without rich-text tags.
QString shownPart(const QString &labelled)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    return labelled.mid(labelled.indexOf(QLatin1Char('"')) + 1).remove(tag);
}

QSet<QString> latinWordsIn(const QString &text)
{
    QSet<QString> words;
    for (auto match = kLatinWord.globalMatch(text); match.hasNext();)
        words.insert(match.next().captured().toLower());
    return words;
}

// The English words the Korean texts hold themselves ("FFmpeg", "CRF", "MB"), read from the
// translation file's sources.
QSet<QString> latinWordsOfKoreanTexts()
{
    QFile file(QStringLiteral(VIRELTA_TRANSLATIONS_DIR "/virelta_en.ts"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QSet<QString> words;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("source"))
            words.unite(latinWordsIn(xml.readElementText()));
    }
    return words;
}

} // namespace

void TestTranslatedWindow::init()
{
    _home = std::make_unique<TestHome>();
    // No registry answers: the plugin screen falls back to the built-in list at once.
    _home->setEnv("VIRELTA_PLUGIN_REGISTRY_URL", QStringLiteral("http://127.0.0.1:9"));
}

void TestTranslatedWindow::cleanup()
{
    _app.reset();
    _context.reset();
    _home.reset();
}

void TestTranslatedWindow::noKoreanLeft_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("settingsLabel");
    QTest::newRow("en") << "en" << "Settings";
    QTest::newRow("ja") << "ja" << "設定";
}

void TestTranslatedWindow::noKoreanLeft()
{
    QFETCH(QString, language);
    QFETCH(QString, settingsLabel);
    MainWindow *window = openWindow();
    QVERIFY(window);
    // Every section made in Korean first, so the switch has to reach each of them.
    for (int section = 0; section < MainWindow::sectionCount; ++section)
        window->setCurrentSection(section);

    await(_context->settings->setLocale(language));
    QTRY_COMPARE(window->sidebar()->item(MainWindow::settings)->text(), settingsLabel);

    // The language list names each language in its own tongue, so a reader finds theirs.
    const QStringList outside = pluginTexts() << QStringLiteral("한국어") << QStringLiteral("日本語");
    QStringList found = visibleTextsMatching(
        window, [&outside](const QString &text) { return text.contains(kHangul) && !holdsAny(text, outside); });
    found.removeDuplicates();
    // One line each: the whole list, which a single failure message would cut short.
    for (const QString &text : std::as_const(found))
        qWarning("untranslated: %s", qPrintable(text));
    QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("%1 texts with Korean").arg(found.size())));
}

void TestTranslatedWindow::backInKoreanNoEnglishLeft()
{
    // Allowed: the English words the Korean texts hold, and those a Korean window shows before any
    // switch (codec and container names, paths, the address placeholder).
    QSet<QString> koreanWords = latinWordsOfKoreanTexts();
    QVERIFY2(koreanWords.contains(QStringLiteral("ffmpeg")), "the Korean texts were not read");
    MainWindow *window = openWindow();
    QVERIFY(window);
    visibleTextsMatching(window, [&koreanWords](const QString &text) {
        koreanWords.unite(latinWordsIn(shownPart(text)));
        return false;
    });

    await(_context->settings->setLocale(QStringLiteral("en")));
    QTRY_COMPARE(window->sidebar()->item(MainWindow::settings)->text(), QStringLiteral("Settings"));
    for (int section = 0; section < MainWindow::sectionCount; ++section)
        window->setCurrentSection(section);

    await(_context->settings->setLocale(QStringLiteral("ko")));
    QTRY_COMPARE(window->sidebar()->item(MainWindow::settings)->text(), QStringLiteral("설정"));

    // "English" names itself in the language list; the plugins' texts are the registry's.
    const QStringList outside = pluginTexts() << QStringLiteral("English");
    const QStringList found = visibleTextsMatching(window, [&outside, &koreanWords](const QString &text) {
        if (holdsAny(text, outside))
            return false;
        const QSet<QString> words = latinWordsIn(shownPart(text));
        return std::any_of(words.cbegin(), words.cend(), [&koreanWords](const QString &word) { return !koreanWords.contains(word); });
    });
    for (const QString &text : std::as_const(found))
        qWarning("left in English: %s", qPrintable(text));
    QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("%1 texts with English words").arg(found.size())));
}

MainWindow *TestTranslatedWindow::openWindow()
{
    _context = await(AppStartup::run(AppStartup::Options::buildOnly()));
    _app = std::make_unique<VireltaApp>(*_context);
    _app->resize(1200, 800);
    _app->show();
    return QTest::qWaitForWindowExposed(_app.get()) ? _app->home() : nullptr;
}

QStringList TestTranslatedWindow::visibleTextsMatching(MainWindow *window,
                                                       const std::function<bool(const QString &)> &unwanted)
{
    QWidget *root = window->window();
    QStringList found;
    for (int section = 0; section < MainWindow::sectionCount; ++section) {
        window->setCurrentSection(section);
        QCoreApplication::processEvents();
        found << textsUnder(root, unwanted);
    }
    window->setCurrentSection(MainWindow::settings);
    auto *showLogs = window->screen(MainWindow::settings)->findChild<QPushButton *>(QStringLiteral("showLogsButton"));
    if (!showLogs) {
        found << QStringLiteral("no showLogsButton");
        return found;
    }
    showLogs->click();
    auto *logs = window->findChild<LogDialog *>(QStringLiteral("logDialog"));
    if (logs) {
        QTest::qWaitFor([logs] { return logs->isVisible(); });
        found << textsUnder(logs, unwanted);
        logs->close();
    } else {
        found << QStringLiteral("no logDialog");
    }
    found.removeDuplicates();
    return found;
}

QTEST_MAIN(TestTranslatedWindow)
#include "tst_TranslatedWindow.moc"
