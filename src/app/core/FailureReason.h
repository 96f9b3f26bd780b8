#pragma once

#include "core/process/CurlFailure.h"

#include <QString>
#include <exception>

// How a failure is put to the user, in the window and on `virelta`'s standard error alike: one
// short Korean sentence that names the file, folder or address it concerns and, where it helps,
// what to do ("미디어 파일이 아닙니다: notes.mp4", "출력 폴더에 쓸 수 없습니다: /media/usb").
// The tools' own words (ffmpeg, ffprobe, yt-dlp) are read here and only here; they stay in the
// log and in the detail (a tool tip), never as the headline. A text no rule knows keeps its first
// line, so a failure is never hidden behind a vaguer sentence. Advice to report a bug to another
// project or to update a tool by hand is taken out of every text shown.
namespace FailureReason {

// What a failure concerns, when the caller knows it; the failure's own text may name a path too.
struct Context {
    QString file;    // the input file (its name is shown)
    QString folder;  // the output folder (shown whole: which folder matters)
    QString address; // the download address
};

// The context of a task's failure from its input (a file, or for a download an address) and its
// output file (its folder; none when empty).
Context contextOf(const QString &input, const QString &output = QString());

struct Explanation {
    // The sentence without the file's name, for a row or a line that already names the file
    // ("미디어 파일이 아닙니다"); folders and addresses stay in it.
    QString reason;
    // The sentence naming what it concerns ("미디어 파일이 아닙니다: notes.mp4").
    QString headline;
    // The text it was read from, trimmed, without the foreign advice; empty when the headline is it.
    QString detail;
};

// The explanation of a failure's text (a tool's standard error, a task's error message, the text
// form of an exception).
Explanation explain(const QString &text, const Context &context = {});
Explanation explain(const std::exception &failure, const Context &context = {});
Explanation explain(std::exception_ptr failure, const Context &context = {});

// The headline of a failure.
QString of(std::exception_ptr failure);
QString of(const std::exception &failure);
QString of(const QString &text, const Context &context = {});

// The reason for a line that already begins with `named` (a file's name, an address): `reason`
// without a repeated ": {named}" at its end.
QString reasonAfter(const Explanation &explanation, const QString &named);

// A tool tip's text: the headline, then the detail after an empty line when there is one.
QString toolTip(const Explanation &explanation);

// "출력 폴더에 쓸 수 없습니다: {folder}".
QString outputFolderUnwritable(const QString &folder);

// The words a download of a file (a tool, a plugin) fails with.
QString unreachable();
QString noAnswer(); // the transfer made no progress for the stall limit
QString interrupted();
QString insecureConnection();
QString serverRefused(int httpStatus);
QString downloadFailed();
QString checksumMismatch();
QString archiveUnreadable();
// A failed curl run in those words; a file missing on the server is "서버에 파일이 없습니다
// (HTTP 404)", and one curl could not write "내려받은 파일을 저장할 수 없습니다".
QString ofCurl(const CurlFailure::Reading &reading);

// What the window and `virelta` say when the application cannot start at all:
// "Virelta Pro를 시작하지 못했습니다: {reason}".
QString startupFailed(const std::exception &failure);
// The first non-empty line of a longer text, trimmed.
QString firstLine(const QString &text);
// `text` without the advice of other projects ("please report this issue on …", "yt-dlp -U"),
// trimmed.
QString withoutForeignAdvice(const QString &text);

} // namespace FailureReason
