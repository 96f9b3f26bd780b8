// The installed-plugins file as the plugin manager reads it at start: the records before any
// fault. Whatever was read must survive the manager's next write unchanged, or a start-up would
// quietly change the user's records.
#include "Fuzz.h"

#include "core/plugin/PluginDocuments.h"

namespace {

nlohmann::ordered_json jsonOf(const QList<InstalledPlugin> &records)
{
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const InstalledPlugin &record : records)
        list.push_back(record.toJson());
    return list;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Fuzz::setUp();
    const PluginDocuments::Installed first =
        PluginDocuments::readInstalled(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    const PluginDocuments::Installed again =
        PluginDocuments::readInstalled(PluginDocuments::installedText(first.records));
    if (!again.complete)
        Fuzz::fail("plugin_installed", QStringLiteral("the written file does not read back whole: ") +
                                           again.error.value_or(QStringLiteral("not an object with a list")));
    if (jsonOf(again.records) != jsonOf(first.records))
        Fuzz::fail("plugin_installed", QStringLiteral("a record changes when written and read back"));
    return 0;
}
