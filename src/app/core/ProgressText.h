#pragma once

#include <QString>
#include <chrono>

class ConvertTask;
struct ConvertPass;
class DownloadTask;

// The detail beside a running task's bar, the same in the window and on `virelta`.
namespace ProgressText {

// A duration in Korean units, to the second under an hour: "1시간 5분", "2분 7초", "45초".
QString koreanDuration(std::chrono::seconds duration);

// The one way every screen and `virelta` write a time remaining: "남은 시간: 2분 7초".
QString remainingTime(std::chrono::seconds eta);

// "1/2 패스", or "크기 맞추는 중 (재인코딩)" for a run that refits a result to its target size.
QString pass(const ConvertPass &pass);

// "1/2 패스 · 1.8x · 남은 시간: 12초": the run of a conversion of several, then the speed is the media time converted per second since the start;
// each part is left out while it is unknown.
QString conversion(const ConvertTask &task);

// "2.0 MB/s · 남은 시간: 12초 · 2/5" (the last part for a playlist), or "후처리 중" while the
// download is being post-processed.
QString download(const DownloadTask &task);

} // namespace ProgressText
