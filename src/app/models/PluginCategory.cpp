/*
 * Converts PluginCategory members to and from their JSON names and gives each a translated label
 * for screens. Parsing walks kPluginCategories and compares each member's pluginCategoryName, so
 * the array and both switches must list the same members.
 */
#include "models/PluginCategory.h"

#include <QCoreApplication>

QString pluginCategoryName(PluginCategory category)
{
    switch (category) {
    case PluginCategory::speechToText: return QStringLiteral("speechToText");
    case PluginCategory::audioSeparation: return QStringLiteral("audioSeparation");
    case PluginCategory::videoProcessing: return QStringLiteral("videoProcessing");
    case PluginCategory::imageProcessing: return QStringLiteral("imageProcessing");
    case PluginCategory::other: return QStringLiteral("other");
    }
    // Reached only for a value outside the five members, which yields an empty name.
    return {};
}

QString pluginCategoryDisplayName(PluginCategory category)
{
    switch (category) {
    case PluginCategory::speechToText: return QCoreApplication::translate("PluginCategory", "음성 인식");
    case PluginCategory::audioSeparation: return QCoreApplication::translate("PluginCategory", "음원 분리");
    case PluginCategory::videoProcessing: return QCoreApplication::translate("PluginCategory", "영상 처리");
    case PluginCategory::imageProcessing: return QCoreApplication::translate("PluginCategory", "이미지 처리");
    case PluginCategory::other: return QCoreApplication::translate("PluginCategory", "기타");
    }
    return {};
}

QString toString(PluginCategory category)
{
    return QStringLiteral("PluginCategory.") + pluginCategoryName(category);
}

PluginCategory parsePluginCategory(const std::optional<QString> &name)
{
    if (!name)
        return PluginCategory::other;
    // The match is exact and case-sensitive: "SpeechToText" or " speechToText" finds nothing and
    // falls through to other.
    for (const PluginCategory category : kPluginCategories) {
        if (pluginCategoryName(category) == *name)
            return category;
    }
    return PluginCategory::other;
}
