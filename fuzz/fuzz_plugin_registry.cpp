// The registry's "plugins.json" as the plugin manager reads it: manifests up to the first fault,
// and a reason when the document is not read whole. What the plugin page shows of each manifest.
#include "Fuzz.h"

#include "core/plugin/PluginDocuments.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Fuzz::setUp();
    const PluginDocuments::Registry registry =
        PluginDocuments::readRegistry(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    for (const PluginManifest &manifest : registry.manifests) {
        manifest.isCurrentPlatformSupported();
        manifest.downloadSizeString();
        manifest.installedSizeString();
        manifest.toString();
        // A manifest is kept inside the installed-plugins file; it must read back as it was.
        const nlohmann::ordered_json json = manifest.toJson();
        const PluginManifest again = PluginManifest::fromJson(json);
        if (again.toJson() != json)
            Fuzz::fail("plugin_registry", QStringLiteral("a manifest changes when written and read back"));
    }
    return 0;
}
