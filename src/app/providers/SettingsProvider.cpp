#include "providers/SettingsProvider.h"

#include "core/process/ToolLocator.h"
#include "services/SettingsStore.h"

#include <QPointer>

SettingsProvider::SettingsProvider(SettingsStore &settings, ToolLocator &tools, QObject *parent)
    : QObject(parent), _settings(settings), _tools(tools)
{
    connect(&_settings, &SettingsStore::changed, this, &SettingsProvider::changed);
}

QCoro::Task<> SettingsProvider::checkAvailability()
{
    QPointer<SettingsProvider> self(this);
    const BinaryAvailability availability = co_await _tools.checkBinaryAvailability();
    if (!self)
        co_return;
    _binaryAvailability = availability;
    emit changed();
}
