// A tool-sources file as the tool installer reads it: the document, then the entry of each tool
// it names. A bad file or entry is a PlainException; an accepted entry is safe to hand to curl.
#include "Fuzz.h"

#include "core/VireltaException.h"
#include "services/ToolSourceCatalog.h"

#include <QUrl>

namespace {

constexpr const char *kTarget = "tool_sources";

void checkAccepted(const ToolSource &source)
{
    Fuzz::check(!source.url.startsWith(QLatin1Char('-')), kTarget, "an address that reads as an option");
    const QString scheme = QUrl(source.url).scheme().toLower();
    Fuzz::check(scheme == QLatin1String("http") || scheme == QLatin1String("https"), kTarget,
                "an address that is not http or https");
    Fuzz::check(!source.sha256 || Fuzz::isSha256Hex(*source.sha256), kTarget,
                "a digest that is not 64 lower-case hex digits");
    Fuzz::check(source.archive == ToolSource::Archive::binary ||
                    (!source.member.startsWith(QLatin1Char('/')) && !source.member.startsWith(QLatin1Char('-')) &&
                     !source.member.split(QLatin1Char('/')).contains(QStringLiteral(".."))),
                kTarget, "a member path that leaves the archive");
    source.downloadFileName();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Fuzz::setUp();
    const QByteArray text(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    try {
        const nlohmann::json document = ToolSourceCatalog::parse(text, QStringLiteral("tool-sources.json"));
        for (const auto &[tool, entry] : document.items()) {
            try {
                checkAccepted(ToolSource::fromJson(QString::fromStdString(tool), entry));
            } catch (const PlainException &) {
            }
        }
    } catch (const PlainException &) {
    }
    return 0;
}
