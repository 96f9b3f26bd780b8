/*
 * Converts activity-log sentences between their stored and displayed forms. `stored` puts the
 * subject in place of the first "%1" of a source sentence. `shown` walks kSentences to find the
 * one whose text before and after "%1" brackets the stored text, cuts out the subject, and puts it
 * into that sentence's translation. A text that matches none is returned as it is.
 */
#include "services/LogMessageText.h"

#include <array>

namespace {

// The first sentence whose prefix and suffix both match wins, so this order decides between
// sentences whose fixed parts could overlap.
constexpr std::array kSentences{
    LogMessageText::pluginInstalled,     LogMessageText::pluginUpdated,     LogMessageText::pluginRemoved,
    LogMessageText::pluginFailed,        LogMessageText::toolInstalled,     LogMessageText::toolInstallFailed,
    LogMessageText::conversionStarted,   LogMessageText::conversionCompleted, LogMessageText::conversionFailed,
    LogMessageText::conversionCancelled, LogMessageText::editCompleted,     LogMessageText::editFailed,
    LogMessageText::editCancelled,       LogMessageText::downloadStarted,   LogMessageText::downloadCompleted,
    LogMessageText::downloadFailed,      LogMessageText::downloadCancelled,
};

} // namespace

QString LogMessageText::stored(const char *sentence, const QString &subject)
{
    // Not arg(): a subject may hold "%1" itself, and a file name is taken as it is.
    QString text = QString::fromUtf8(sentence);
    const qsizetype at = text.indexOf(QLatin1String("%1"));
    return text.replace(at, 2, subject);
}

QString LogMessageText::shown(const QString &stored)
{
    for (const char *sentence : kSentences) {
        const QString source = QString::fromUtf8(sentence);
        const qsizetype at = source.indexOf(QLatin1String("%1"));
        const QStringView prefix = QStringView(source).left(at);
        const QStringView suffix = QStringView(source).mid(at + 2);
        // The size check keeps the prefix and suffix from overlapping in a short text, which would
        // make the subject's length negative.
        if (stored.size() < prefix.size() + suffix.size() || !stored.startsWith(prefix) || !stored.endsWith(suffix))
            continue;
        const QString subject = stored.mid(prefix.size(), stored.size() - prefix.size() - suffix.size());
        QString text = QCoreApplication::translate("ActivityLog", sentence);
        const qsizetype slot = text.indexOf(QLatin1String("%1"));
        return slot < 0 ? text : text.replace(slot, 2, subject);
    }
    return stored;
}
