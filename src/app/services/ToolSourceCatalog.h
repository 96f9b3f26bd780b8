#pragma once

#include "models/ToolSource.h"

#include <QString>

// Where the tool installer downloads from. The application ships one sources file per platform
// (a Qt resource); the user's own file overrides it tool by tool: the file named by the
// environment variable VIRELTA_TOOL_SOURCES, else "tool-sources.json" in the configuration
// directory when it exists. Both are read at every call, so an edited file takes effect at the
// next installation.
class ToolSourceCatalog {
public:
    static constexpr const char *kOverrideVariable = "VIRELTA_TOOL_SOURCES";

    // The source of `tool`; a PlainException when a sources file cannot be read or its entry is
    // invalid, or when no file names the tool.
    static ToolSource sourceFor(const QString &tool);

    // "macos", "linux" or "linux-arm64": the shipped file in use.
    static QString platformName();
    // The user's file: VIRELTA_TOOL_SOURCES when set, else "{config directory}/tool-sources.json".
    static QString userFilePath();

    // A sources file's text as its object of entries; a PlainException naming `path` when it is not
    // a JSON object.
    static nlohmann::json parse(const QByteArray &text, const QString &path);

private:
    static nlohmann::json readFile(const QString &path);
};
