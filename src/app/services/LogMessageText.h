#pragma once

#include <QCoreApplication>
#include <QString>

// The activity log's sentences. A record keeps the Korean sentence (the source text) with its
// subject filled in, whatever language the interface speaks when it is written, so the store does
// not depend on the language; `shown` puts a stored sentence into the interface's language when
// it is displayed. Every sentence has one "%1": what the record is about.
namespace LogMessageText {

inline constexpr const char *pluginInstalled = QT_TRANSLATE_NOOP("ActivityLog", "플러그인 설치 완료: %1");
inline constexpr const char *pluginUpdated = QT_TRANSLATE_NOOP("ActivityLog", "플러그인 업데이트 완료: %1");
inline constexpr const char *pluginRemoved = QT_TRANSLATE_NOOP("ActivityLog", "플러그인 제거: %1");
inline constexpr const char *pluginFailed = QT_TRANSLATE_NOOP("ActivityLog", "플러그인 작업 실패: %1");
inline constexpr const char *toolInstalled = QT_TRANSLATE_NOOP("ActivityLog", "도구 설치 완료: %1");
inline constexpr const char *toolInstallFailed = QT_TRANSLATE_NOOP("ActivityLog", "도구 설치 실패: %1");
inline constexpr const char *conversionStarted = QT_TRANSLATE_NOOP("ActivityLog", "변환 시작: %1");
inline constexpr const char *conversionCompleted = QT_TRANSLATE_NOOP("ActivityLog", "변환 완료: %1");
inline constexpr const char *conversionFailed = QT_TRANSLATE_NOOP("ActivityLog", "변환 실패: %1");
inline constexpr const char *conversionCancelled = QT_TRANSLATE_NOOP("ActivityLog", "변환 취소: %1");
inline constexpr const char *editCompleted = QT_TRANSLATE_NOOP("ActivityLog", "편집 완료: %1");
inline constexpr const char *editFailed = QT_TRANSLATE_NOOP("ActivityLog", "편집 실패: %1");
inline constexpr const char *editCancelled = QT_TRANSLATE_NOOP("ActivityLog", "편집 취소: %1");
inline constexpr const char *downloadStarted = QT_TRANSLATE_NOOP("ActivityLog", "다운로드 시작: %1");
inline constexpr const char *downloadCompleted = QT_TRANSLATE_NOOP("ActivityLog", "다운로드 완료: %1");
inline constexpr const char *downloadFailed = QT_TRANSLATE_NOOP("ActivityLog", "다운로드 실패: %1");
inline constexpr const char *downloadCancelled = QT_TRANSLATE_NOOP("ActivityLog", "다운로드 취소: %1");

// The sentence as stored: the source text with its subject.
QString stored(const char *sentence, const QString &subject);

// A stored message in the interface's language; a message that is none of the sentences above
// (a notice, a record from an older version) comes back as it is.
QString shown(const QString &stored);

} // namespace LogMessageText
