#pragma once

#include <QDir>
#include <QString>
#include <optional>

// The private folder of one running download, hidden inside its output folder: yt-dlp writes only
// there (its partial files in "parts"), and only a finished download's files leave it, each
// renamed into the output folder under a name that is free at that moment ("clip.mp4", else
// "clip (2).mp4", …) without ever replacing a file. So a download never overwrites or changes a
// file the user had, two downloads of equal titles never share a file, and a cancelled or failed
// download leaves nothing behind once the folder is removed.
class DownloadWorkFolder {
public:
    DownloadWorkFolder(const QString &outputDirectory, const QString &taskId);

    const QString &path() const { return _path; }
    // Where yt-dlp keeps ".part", ".ytdl", fragment and intermediate files.
    QString partsPath() const;
    // The yt-dlp output template inside this folder. The title is cut to kTitleBytes bytes (on a
    // character boundary), so that with the longest suffix yt-dlp adds (".f{format}.{ext}.part-Frag{n}.part",
    // ".{language}.vtt", " (n)" when delivered) every name stays within the 255 bytes a file name
    // may have.
    QString outputTemplate() const;
    static constexpr int kTitleBytes = 160;

    bool create() const;
    // The refusal of the first finished file whose type a download may not deliver
    // (DownloadFileTypes); nothing when every file may go.
    std::optional<QString> refusedFile() const;
    // Moves every finished file into the output folder under a free name. Gives the new path of
    // `produced` (the file the tool reported last), else of the last file moved; nothing when no
    // file was there. Throws PlainException when a file cannot be moved.
    std::optional<QString> deliver(const std::optional<QString> &produced) const;
    // The folder with whatever is still in it.
    void remove() const;

    // Renames `file` into `folder` under its own name or the first free "{name} (n).{ext}"; never
    // replaces an existing file, even one that appears meanwhile. Nothing when it cannot be moved.
    static std::optional<QString> moveToFreeName(const QString &file, const QDir &folder);
    // "clip.mp4" -> "clip (2).mp4"; "clip" -> "clip (2)".
    static QString numberedName(const QString &fileName, int number);
    // Whether `fileName` (no folder) is the name of a work folder for a task id (a UUID).
    static bool isWorkFolderName(const QString &fileName);

private:
    QDir _outputDirectory;
    QString _path;
};
