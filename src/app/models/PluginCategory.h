#pragma once

#include <QString>
#include <array>
#include <optional>

// What a plugin does. Member order is declaration order for parsing and for the category menu.
enum class PluginCategory { speechToText, audioSeparation, videoProcessing, imageProcessing, other };

inline constexpr std::array<PluginCategory, 5> kPluginCategories{
    PluginCategory::speechToText, PluginCategory::audioSeparation, PluginCategory::videoProcessing,
    PluginCategory::imageProcessing, PluginCategory::other};

// The member name, as written in JSON ("speechToText").
QString pluginCategoryName(PluginCategory category);
// The name shown to the user ("음성 인식").
QString pluginCategoryDisplayName(PluginCategory category);
// "PluginCategory.speechToText"
QString toString(PluginCategory category);
// The member whose name equals the text exactly; absent text or no match gives `other`.
PluginCategory parsePluginCategory(const std::optional<QString> &name);
