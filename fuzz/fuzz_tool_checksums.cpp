// A checksum list published beside a tool's download (sha256sum's format), as the installer
// reads it for the digest a download must match.
#include "Fuzz.h"

#include "models/ToolSource.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Fuzz::setUp();
    const QString list = Fuzz::text(data, size);
    static const QString assets[] = {QStringLiteral("yt-dlp_linux"), QStringLiteral("ffmpeg-linux64-gpl.tar.xz"),
                                     QString()};
    for (const QString &asset : assets) {
        if (const std::optional<QString> digest = ToolSource::digestInList(list, asset))
            Fuzz::check(Fuzz::isSha256Hex(*digest), "tool_checksums", "a digest that is not 64 lower-case hex digits");
    }
    return 0;
}
