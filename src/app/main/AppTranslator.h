#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

class QTranslator;
class SettingsStore;

// Puts the interface in one of its languages: the application's own translation (embedded under
// :/i18n) and Qt's for its dialogs and context menus (qtbase_*.qm from the system's translations
// folder, when installed), and the default QLocale for numbers and dates. Installing them sends
// every widget a QEvent::LanguageChange. The window follows the "locale" setting with `follow`;
// virelta sets its language once from the environment.
class AppTranslator : public QObject {
    Q_OBJECT
public:
    explicit AppTranslator(QObject *parent = nullptr);
    ~AppTranslator() override;

    // Switches to "ko", "en" or "ja"; any other code shows the Korean source texts. Returns the
    // language now in use.
    QString setLanguage(const QString &code);
    const QString &language() const { return _language; }

    // Applies the store's "locale" now and whenever it changes.
    void follow(SettingsStore &settings);

    // Whether a translation of the application itself was loaded for the language in use (Korean
    // needs none).
    bool hasApplicationTranslation() const { return _applicationLoaded; }

signals:
    void languageChanged(const QString &language);

private:
    void _removeAll();
    bool _install(std::unique_ptr<QTranslator> translator);

    QString _language;
    bool _applicationLoaded = false;
    std::vector<std::unique_ptr<QTranslator>> _installed;
};
