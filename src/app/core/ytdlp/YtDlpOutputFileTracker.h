#pragma once

#include <QString>
#include <optional>

// Follows a download's output lines to learn which file it finally produced: the file written,
// the merged file, the extracted audio, the file moved out of the temporary folder, or the file
// found already there. The last line that names a file wins, because each later step replaces
// the earlier file.
class YtDlpOutputFileTracker {
public:
    void feed(const QString &line);
    const std::optional<QString> &path() const { return _path; }

private:
    std::optional<QString> _path;
};
