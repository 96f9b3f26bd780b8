/*
 * Switches the interface language by swapping the translators this object installed: setLanguage
 * maps an unsupported code to Korean, removes every earlier translator, sets the default locale,
 * then installs the application's embedded translation and Qt's own where they load. follow
 * applies the setting now and again on each "locale" change.
 */
#include "main/AppTranslator.h"

#include "core/UiLanguage.h"
#include "services/SettingsKey.h"
#include "services/SettingsStore.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

AppTranslator::AppTranslator(QObject *parent) : QObject(parent) {}

AppTranslator::~AppTranslator()
{
    _removeAll();
}

QString AppTranslator::setLanguage(const QString &code)
{
    QString language = UiLanguage::supported(code);
    if (language.isEmpty())
        language = UiLanguage::korean;
    // Asking for the language already in use returns early, so no translator is reinstalled and
    // languageChanged is not emitted.
    if (language == _language)
        return _language;
    _removeAll();
    _language = language;
    // The default locale first: widgets that rebuild their texts on the language change read it.
    QLocale::setDefault(QLocale(language));

    auto application = std::make_unique<QTranslator>();
    // A file that loads but holds no messages counts as not loaded, so hasApplicationTranslation
    // reports false.
    _applicationLoaded =
        application->load(QStringLiteral(":/i18n/virelta_%1.qm").arg(language)) && !application->isEmpty();
    if (_applicationLoaded)
        _install(std::move(application));
    // Qt's own texts (dialog buttons, context menus) are English in its sources.
    if (language != UiLanguage::english) {
        auto toolkit = std::make_unique<QTranslator>();
        if (toolkit->load(QStringLiteral("qtbase_%1").arg(language), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            _install(std::move(toolkit));
    }
    emit languageChanged(_language);
    return _language;
}

void AppTranslator::follow(SettingsStore &settings)
{
    setLanguage(settings.locale());
    connect(&settings, &SettingsStore::settingChanged, this, [this, &settings](const QString &key) {
        if (key == SettingsKey::locale)
            setLanguage(settings.locale());
    });
}

void AppTranslator::_removeAll()
{
    // Each translator is removed from the application before clear() destroys it, so the
    // application never keeps a destroyed translator.
    for (const auto &translator : _installed)
        QCoreApplication::removeTranslator(translator.get());
    _installed.clear();
}

bool AppTranslator::_install(std::unique_ptr<QTranslator> translator)
{
    // A translator the application refuses is not kept, and it is destroyed when this call
    // returns.
    if (!QCoreApplication::installTranslator(translator.get()))
        return false;
    _installed.push_back(std::move(translator));
    return true;
}
