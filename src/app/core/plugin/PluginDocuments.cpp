#include "core/plugin/PluginDocuments.h"

#include "models/JsonTypeError.h"
#include "models/StrictJson.h"

#include <vector>

using Json = nlohmann::ordered_json;

namespace {

// The elements of the top-level "plugins" list, in order, as far as the text could be decoded.
struct InstalledDocument {
    std::vector<Json> elements;
    // The whole text was an object whose "plugins" was a list, missing or null.
    bool complete = false;
};

InstalledDocument readInstalledDocument(const QByteArray &text)
{
    InstalledDocument document;
    bool rootIsObject = false;
    bool pluginsIsList = true;
    bool inPlugins = false;
    std::string rootKey;
    // The callback sees every element once it is complete, so the records before a fault (a
    // file cut short by a crash, a stray byte) are kept even though the text as a whole does not parse.
    const auto callback = [&](int depth, Json::parse_event_t event, Json &parsed) {
        using Event = Json::parse_event_t;
        if (depth == 0 && event == Event::object_start) {
            rootIsObject = true;
        } else if (depth == 1 && event == Event::key) {
            rootKey = parsed.get<std::string>();
        } else if (depth == 1 && rootKey == "plugins") {
            if (event == Event::array_start)
                inPlugins = true;
            else if (event == Event::array_end)
                inPlugins = false;
            else if (event == Event::object_start || (event == Event::value && !parsed.is_null()))
                pluginsIsList = false;
        } else if (depth == 2 && inPlugins &&
                   (event == Event::object_end || event == Event::array_end || event == Event::value)) {
            document.elements.push_back(parsed);
        }
        return true;
    };
    const Json parsed = Json::parse(text.constBegin(), text.constEnd(), callback, false);
    document.complete = !parsed.is_discarded() && rootIsObject && pluginsIsList;
    return document;
}

} // namespace

namespace PluginDocuments {

Registry readRegistry(const QByteArray &text)
{
    Registry registry;
    try {
        const Json document = Json::parse(text.constBegin(), text.constEnd());
        StrictJson::object(document, QStringLiteral("The registry document"));
        if (const Json *plugins = StrictJson::field(document, "plugins")) {
            if (!plugins->is_array())
                throw JsonTypeError(QStringLiteral("\"plugins\" must be a list"));
            for (const Json &element : *plugins) {
                PluginManifest manifest = PluginManifest::fromJson(element);
                if (PluginManifest::isValidId(manifest.id))
                    registry.manifests << std::move(manifest);
                else
                    registry.refusedIds << manifest.id;
            }
        }
    } catch (const std::exception &error) {
        registry.error = QString::fromUtf8(error.what());
    }
    return registry;
}

Installed readInstalled(const QByteArray &text)
{
    const InstalledDocument document = readInstalledDocument(text);
    Installed installed;
    installed.complete = document.complete;
    for (const Json &element : document.elements) {
        try {
            installed.records << InstalledPlugin::fromJson(element);
        } catch (const std::exception &error) {
            installed.error = QString::fromUtf8(error.what());
            installed.complete = false;
            break;
        }
    }
    return installed;
}

QByteArray installedText(const QList<InstalledPlugin> &records)
{
    Json plugins = Json::array();
    for (const InstalledPlugin &record : records)
        plugins.push_back(record.toJson());
    Json document = Json::object();
    document["plugins"] = std::move(plugins);
    return QByteArray::fromStdString(document.dump());
}

} // namespace PluginDocuments
