#pragma once

// Sizes of the look, in device-independent pixels. Screens take their spacing, radii and type
// sizes from here so that the whole window keeps one rhythm.
namespace ThemeMetrics {

// Spacing steps: panels are padded `spacingL`, cards `spacingM`, rows sit `spacingS` apart.
inline constexpr int spacingXs = 4;
inline constexpr int spacingS = 8;
inline constexpr int spacingM = 12;
inline constexpr int spacingL = 16;
inline constexpr int spacingXl = 24;

inline constexpr int radiusControl = 6;
inline constexpr int radiusCard = 10;

inline constexpr int controlHeight = 32;
inline constexpr int chipHeight = 28;
inline constexpr int toolBarHeight = 52;
inline constexpr int toolBarTitleWidth = 100;
inline constexpr int sidebarWidth = 220;
inline constexpr int settingsPanelWidth = 360;
inline constexpr int progressBarHeight = 6;
// The settings screen's column, and the width of its popups and sliders.
inline constexpr int settingsColumnWidth = 760;
inline constexpr int settingsControlWidth = 180;
// A plugin card's category tile and its progress bar.
inline constexpr int pluginTileSize = 48;
inline constexpr int pluginProgressWidth = 120;

// Width of the keyboard focus ring, and the margin custom-painted controls keep free for it.
inline constexpr int focusRingWidth = 2;

// Type, in pixels.
inline constexpr int fontBody = 13;
inline constexpr int fontSmall = 12;
inline constexpr int fontSection = 14;
inline constexpr int fontTitle = 15;
inline constexpr int fontNumber = 18;
inline constexpr const char *fontFamily = "Noto Sans CJK KR";

// Icons: in buttons and rows, in the sidebar, in empty states.
inline constexpr int iconSmall = 16;
inline constexpr int iconSidebar = 20;
inline constexpr int iconLarge = 48;

} // namespace ThemeMetrics
