/*
 * Builds an edit's default output path. It splits the input at its last separator and keeps that
 * folder unless a non-blank output folder is given. It then lets FileNameFit fit the base name
 * before the suffix, time and extension.
 */
#include "services/EditOutputPath.h"

#include "core/FileNameFit.h"

#include <QDateTime>

namespace EditOutputPath {

QString generate(const QString &inputPath, const QString &suffix, qint64 epochMilliseconds,
                 const std::optional<QString> &outputDirectory)
{
    qsizetype separator = inputPath.lastIndexOf(QLatin1Char('/'));
    // A backslash is looked for only when no slash is found, so "C:\v\clip.mov" splits at its last
    // backslash.
    if (separator < 0)
        separator = inputPath.lastIndexOf(QLatin1Char('\\'));
    QString directory = separator < 0 ? QStringLiteral(".") : inputPath.left(separator);
    if (outputDirectory && !outputDirectory->trimmed().isEmpty())
        directory = *outputDirectory;

    // The name is cut after the last slash and then after the last backslash, so mixed separators
    // still leave the bare name.
    QString fileName = inputPath.mid(inputPath.lastIndexOf(QLatin1Char('/')) + 1);
    fileName = fileName.mid(fileName.lastIndexOf(QLatin1Char('\\')) + 1);
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString baseName = dot < 0 ? fileName : fileName.left(dot);
    const QString extension = dot < 0 ? QString() : fileName.mid(dot);

    // A trailing slash is dropped, so "/out/" and "/out" both give "/out/clip_…".
    if (directory.endsWith(QLatin1Char('/')))
        directory.chop(1);
    return directory + QLatin1Char('/') +
           FileNameFit::fit(baseName,
                            QLatin1Char('_') + suffix + QLatin1Char('_') + QString::number(epochMilliseconds) + extension);
}

QString generate(const QString &inputPath, const QString &suffix, const std::optional<QString> &outputDirectory)
{
    return generate(inputPath, suffix, QDateTime::currentMSecsSinceEpoch(), outputDirectory);
}

} // namespace EditOutputPath
