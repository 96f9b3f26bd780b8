/*
 * Reads and writes a plugin manifest's JSON through StrictJson and answers the questions the
 * plugin screens ask of it: whether this build's platform is listed, whether an identifier may
 * name a folder, and how large the download and install are. fromJson and toJson use the same
 * snake_case keys, so what toJson writes reads back into the same field values. builtInPlugins
 * assembles two fixed manifests in code without any JSON. Equality and qHash both use only id and
 * version.
 */
#include "models/PluginManifest.h"

#include "models/StrictJson.h"

#include <QRegularExpression>

using Json = nlohmann::ordered_json;

PluginManifest PluginManifest::fromJson(const Json &json)
{
    // Rejects an array, string or number up front with a JsonTypeError naming the manifest, before
    // any field is looked up.
    StrictJson::object(json, QStringLiteral("A plugin manifest"));
    PluginManifest manifest;
    manifest.id = StrictJson::text(json, "id", QString());
    manifest.name = StrictJson::text(json, "name", QString());
    // A missing or null version takes the same "1.0.0" as the struct's default, so reading {}
    // leaves version as a default-constructed manifest has it.
    manifest.version = StrictJson::text(json, "version", QStringLiteral("1.0.0"));
    manifest.description = StrictJson::text(json, "description", QString());
    // The category's kind is strict but its value is not: a non-text throws, while an unknown name
    // maps to other, as an absent one does.
    manifest.category = parsePluginCategory(StrictJson::optionalText(json, "category"));
    manifest.executable = StrictJson::text(json, "executable", QString());
    manifest.supportedPlatforms = StrictJson::textList(json, "supported_platforms");
    manifest.author = StrictJson::optionalText(json, "author");
    manifest.homepage = StrictJson::optionalText(json, "homepage");
    manifest.license = StrictJson::optionalText(json, "license");
    manifest.downloadUrl = StrictJson::optionalText(json, "download_url");
    // StrictJson::integer rejects fractions, texts and values above qint64's range but passes
    // negative numbers through unchanged.
    manifest.downloadSize = StrictJson::integer(json, "download_size", 0);
    manifest.installedSize = StrictJson::integer(json, "installed_size", 0);
    manifest.dependencies = StrictJson::textList(json, "dependencies");
    manifest.minAppVersion = StrictJson::optionalText(json, "min_app_version");
    manifest.iconAsset = StrictJson::optionalText(json, "icon_asset");
    manifest.screenshots = StrictJson::textList(json, "screenshots");
    manifest.features = StrictJson::textList(json, "features");
    manifest.changelog = StrictJson::optionalText(json, "changelog");
    manifest.sha256 = StrictJson::optionalText(json, "sha256");
    return manifest;
}

Json PluginManifest::toJson() const
{
    Json json = Json::object();
    json["id"] = StrictJson::toJsonText(id);
    json["name"] = StrictJson::toJsonText(name);
    json["version"] = StrictJson::toJsonText(version);
    json["description"] = StrictJson::toJsonText(description);
    // Written as the member name, the form parsePluginCategory reads back.
    json["category"] = StrictJson::toJsonText(pluginCategoryName(category));
    json["executable"] = StrictJson::toJsonText(executable);
    json["supported_platforms"] = StrictJson::array(supportedPlatforms);
    json["author"] = StrictJson::nullable(author);
    json["homepage"] = StrictJson::nullable(homepage);
    json["license"] = StrictJson::nullable(license);
    json["download_url"] = StrictJson::nullable(downloadUrl);
    json["download_size"] = downloadSize;
    json["installed_size"] = installedSize;
    json["dependencies"] = StrictJson::array(dependencies);
    json["min_app_version"] = StrictJson::nullable(minAppVersion);
    json["icon_asset"] = StrictJson::nullable(iconAsset);
    json["screenshots"] = StrictJson::array(screenshots);
    json["features"] = StrictJson::array(features);
    json["changelog"] = StrictJson::nullable(changelog);
    json["sha256"] = StrictJson::nullable(sha256);
    return json;
}

// Decided at compile time; any build that is neither macOS nor Windows reports "linux".
QString PluginManifest::currentPlatform()
{
#if defined(Q_OS_MACOS)
    return QStringLiteral("macos");
#elif defined(Q_OS_WIN)
    return QStringLiteral("windows");
#else
    return QStringLiteral("linux");
#endif
}

bool PluginManifest::isCurrentPlatformSupported() const
{
    // Exact, case-sensitive membership: "Linux" or "macOS" in a manifest does not match.
    return supportedPlatforms.contains(currentPlatform());
}

bool PluginManifest::isValidId(const QString &id)
{
    // Anchored at both ends of the whole text: "$" alone would also accept a trailing line break.
    static const QRegularExpression plain(
        QRegularExpression::anchoredPattern(QStringLiteral("[a-z0-9][a-z0-9_-]{0,63}")));
    // For example "whisper" and "my-plugin_2" match, while "-x", "a.b", "Whisper" and any name
    // longer than 64 characters do not.
    return plain.match(id).hasMatch();
}

QString PluginManifest::_formatSize(qint64 bytes)
{
    constexpr qint64 kb = 1024;
    constexpr qint64 mb = kb * 1024;
    constexpr qint64 gb = mb * 1024;
    // Tenths rounded half up in integers: printf-style rounding would turn 1.25 into "1.2".
    const auto tenths = [bytes](qint64 unit) {
        const qint64 whole = bytes / unit;
        const qint64 rest = bytes % unit;
        // The remainder is scaled to tenths with half a unit added before dividing. For 1,310,720
        // bytes in MB: whole 1, rest 262,144, tenth (2,621,440 + 524,288) / 1,048,576 = 3, giving
        // "1.3".
        const qint64 tenth = (rest * 10 + unit / 2) / unit;
        // A remainder of 0.95 units or more makes tenth 10, which is carried into the whole:
        // 2,097,151 bytes gives whole 1 and tenth 10, printed as "2.0", not "1.10".
        return QStringLiteral("%1.%2").arg(whole + tenth / 10).arg(tenth % 10);
    };
    // Units are tried from largest down, so each value uses the biggest unit it reaches.
    if (bytes >= gb)
        return tenths(gb) + QStringLiteral(" GB");
    if (bytes >= mb)
        return tenths(mb) + QStringLiteral(" MB");
    if (bytes >= kb)
        return QString::number((bytes + kb / 2) / kb) + QStringLiteral(" KB");
    // Below 1,024, including zero and negative counts, the raw number is shown.
    return QString::number(bytes) + QStringLiteral(" B");
}

QList<PluginManifest> PluginManifest::builtInPlugins()
{
    // The two share everything but what tells them apart.
    const auto builtIn = [](const QString &id, const QString &name, const QString &description,
                            PluginCategory category, qint64 downloadSize, qint64 installedSize,
                            const QStringList &features) {
        PluginManifest manifest;
        manifest.id = id;
        manifest.name = name;
        manifest.description = description;
        manifest.category = category;
        // Each built-in plugin's program carries the same name as its id.
        manifest.executable = id;
        // All three names currentPlatform can return are listed, so isCurrentPlatformSupported
        // holds for both built-ins on every build.
        manifest.supportedPlatforms << QStringLiteral("macos") << QStringLiteral("windows") << QStringLiteral("linux");
        manifest.author = QStringLiteral("Virelta");
        manifest.license = QStringLiteral("MIT");
        manifest.downloadSize = downloadSize;
        manifest.installedSize = installedSize;
        manifest.features = features;
        return manifest;
    };
    QList<PluginManifest> list;
    // The sizes are whole mebibytes: 157,286,400 and 524,288,000 bytes show as "150.0 MB" and
    // "500.0 MB", and Demucs's as "100.0 MB" and "300.0 MB". Version, homepage, download address
    // and sha256 stay at their defaults.
    list << builtIn(QStringLiteral("whisper"), QStringLiteral("Whisper"),
                    QStringLiteral("OpenAI Whisper 기반 음성 인식으로 자막을 자동 생성합니다."),
                    PluginCategory::speechToText, 157286400, 524288000,
                    QStringList() << QStringLiteral("다국어 음성 인식") << QStringLiteral("자동 언어 감지")
                                  << QStringLiteral("타임스탬프 정확도 향상") << QStringLiteral("SRT/VTT 출력"))
         << builtIn(QStringLiteral("demucs"), QStringLiteral("Demucs"),
                    QStringLiteral("Meta의 Demucs를 사용하여 음원을 분리합니다."), PluginCategory::audioSeparation,
                    104857600, 314572800,
                    QStringList() << QStringLiteral("보컬 분리") << QStringLiteral("드럼 분리")
                                  << QStringLiteral("베이스 분리") << QStringLiteral("기타 악기 분리"));
    return list;
}

QString PluginManifest::toString() const
{
    return QStringLiteral("PluginManifest(%1 v%2)").arg(id, version);
}

size_t qHash(const PluginManifest &manifest, size_t seed) noexcept
{
    // Hashes exactly the two fields operator== compares, so manifests that compare equal also hash
    // equally.
    return qHashMulti(seed, manifest.id, manifest.version);
}
