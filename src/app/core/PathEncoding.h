#pragma once

#include <QByteArrayView>
#include <QString>

// File names are bytes on Linux and Qt reads them as UTF-8: a name that is not valid UTF-8
// ("bad\xff.mp4") becomes a text with replacement characters, which names no file, and Qt cannot
// turn it back into the bytes. Such a file exists but cannot be opened through its text. These
// helpers tell it from a missing file, so that it is refused for what it is, never as "not found".
namespace PathEncoding {

bool isUtf8(QByteArrayView bytes);

// Whether `path` names no file as written but stands for an existing one whose name (or the name
// of a folder on its way) is not UTF-8 and reads as the text in `path`.
bool namesUnreadableFile(const QString &path);

// "파일 이름을 읽을 수 없습니다 (UTF-8이 아닌 이름)", and with the path: "…: {path}".
QString unreadableNameText();
QString unreadableNameText(const QString &path);

} // namespace PathEncoding
