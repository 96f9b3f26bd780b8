/*
 * A drop target for media files with a browse button. A drag that carries local file URLs switches
 * the zone to its dragging look through setDragging, which swaps the icon, its colour and the
 * prompt and hides the browse button. Dropped paths are filtered by extension in acceptedPaths
 * before filesChosen is sent. Paths picked in the native dialog are sent as the dialog returns
 * them, with the dialog limited to the same extensions. An error stays in its label until a
 * single-shot timer clears it, and each new browse or drop clears the earlier error first.
 */
#include "widgets/common/FileDropZone.h"

#include "core/TaskWatcher.h"
#include "core/platform/NativeFileDialog.h"
#include "widgets/common/IconLabel.h"
#include "widgets/common/PlainLabel.h"
#include "widgets/common/ThemeColors.h"
#include "widgets/common/ThemeMetrics.h"

#include <QDragEnterEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// How long an error stays shown, in milliseconds.
constexpr int kErrorShownMs = 3000;

// True when at least one URL is a local file, so a drag that holds only remote links is never
// accepted.
bool hasLocalFiles(const QMimeData *mime)
{
    if (!mime || !mime->hasUrls())
        return false;
    for (const QUrl &url : mime->urls())
        if (url.isLocalFile())
            return true;
    return false;
}

} // namespace

FileDropZone::FileDropZone(NativeFileDialog *dialog, QWidget *parent) : QFrame(parent), _dialog(dialog)
{
    setObjectName(QStringLiteral("fileDropZone"));
    setAcceptDrops(true);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(220);

    _icon = new IconLabel(QStringLiteral("add_circle_outline"), ThemeMetrics::iconLarge, ThemeColors::Role::muted, this);
    _icon->setAlignment(Qt::AlignCenter);
    _error = new PlainLabel(this);
    _error->setObjectName(QStringLiteral("dropZoneError"));
    _error->setAlignment(Qt::AlignCenter);
    _error->setWordWrap(true);
    _error->hide();
    _prompt = new PlainLabel(this);
    _prompt->setObjectName(QStringLiteral("dropZonePrompt"));
    _prompt->setAlignment(Qt::AlignCenter);
    _browse = new QPushButton(tr("파일 찾아보기"), this);
    _browse->setObjectName(QStringLiteral("dropZoneBrowse"));
    _browse->setProperty("primary", true);
    _browse->setCursor(Qt::PointingHandCursor);
    auto *supported = new PlainLabel(tr("지원: MP4, MKV, AVI, MOV, MP3, AAC, FLAC 등"), this);
    supported->setProperty("role", QStringLiteral("small"));
    supported->setAlignment(Qt::AlignCenter);
    // A narrow panel wraps the hints rather than cutting them at both ends.
    supported->setWordWrap(true);
    _prompt->setWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(ThemeMetrics::spacingXl, ThemeMetrics::spacingXl, ThemeMetrics::spacingXl,
                               ThemeMetrics::spacingXl);
    layout->setSpacing(ThemeMetrics::spacingM);
    layout->addStretch(1);
    layout->addWidget(_icon, 0, Qt::AlignHCenter);
    layout->addWidget(_error, 0, Qt::AlignHCenter);
    layout->addWidget(_prompt);
    layout->addWidget(_browse, 0, Qt::AlignHCenter);
    layout->addWidget(supported);
    layout->addStretch(1);

    _errorTimer = new QTimer(this);
    _errorTimer->setSingleShot(true);
    _errorTimer->setInterval(kErrorShownMs);
    connect(_errorTimer, &QTimer::timeout, this, &FileDropZone::clearError);
    connect(_browse, &QPushButton::clicked, this, &FileDropZone::browseFiles);
    // Sets the starting icon, prompt and browse-button visibility. It must run after the child
    // widgets above exist.
    setDragging(false);
}

const QStringList &FileDropZone::acceptedExtensions()
{
    // Built once, on the first call, and shared by the drop filter and the dialog's filter.
    static const QStringList extensions = {
        QStringLiteral(".mp4"), QStringLiteral(".mkv"), QStringLiteral(".avi"), QStringLiteral(".mov"),
        QStringLiteral(".wmv"), QStringLiteral(".flv"), QStringLiteral(".webm"), QStringLiteral(".m4v"),
        QStringLiteral(".ts"), QStringLiteral(".mts"), QStringLiteral(".mp3"), QStringLiteral(".aac"),
        QStringLiteral(".flac"), QStringLiteral(".wav"), QStringLiteral(".ogg"), QStringLiteral(".m4a"),
        QStringLiteral(".wma"), QStringLiteral(".opus"),
    };
    return extensions;
}

QStringList FileDropZone::acceptedPaths(const QStringList &paths)
{
    QStringList accepted;
    for (const QString &path : paths) {
        // Matching works on a lower-cased copy, so "a/Song.FLAC" passes as ".flac" while
        // "notes.txt" is dropped. The break after the first match adds each path only once, even
        // when two endings match, as ".mts" and ".ts" both do.
        const QString lower = path.toLower();
        for (const QString &extension : acceptedExtensions()) {
            if (lower.endsWith(extension)) {
                accepted.append(path);
                break;
            }
        }
    }
    return accepted;
}

QString FileDropZone::errorText() const
{
    // isVisibleTo checks whether the label itself is shown, so the error still reads back while
    // the zone is not on screen.
    return _error->isVisibleTo(this) ? _error->text() : QString();
}

void FileDropZone::browseFiles()
{
    clearError();
    if (!_dialog) {
        // With no dialog, the failure is shown in the zone like any other browse error.
        showError(tr("파일 선택 중 오류: %1").arg(tr("파일 대화상자를 열 수 없습니다")));
        return;
    }
    QStringList extensions;
    for (const QString &extension : acceptedExtensions())
        extensions.append(extension.mid(1));
    // The watcher deletes itself once the pick either succeeds or fails.
    auto *watcher = new TaskWatcher(this);
    connect(watcher, &TaskWatcher::failed, this, [this, watcher](const QString &reason) {
        watcher->deleteLater();
        // A failure that arrives after the zone was hidden is dropped rather than shown.
        if (isVisible())
            showError(tr("파일 선택 중 오류: %1").arg(reason));
    });
    connect(watcher, &TaskWatcher::succeeded, watcher, &QObject::deleteLater);
    watcher->watch<std::optional<QStringList>>(_dialog->pickFiles(extensions),
                                                [this](const std::optional<QStringList> &paths) {
                                                    // Nothing is sent when the optional is empty or
                                                    // holds an empty list.
                                                    if (paths && !paths->isEmpty())
                                                        emit filesChosen(*paths);
                                                });
}

void FileDropZone::dragEnterEvent(QDragEnterEvent *event)
{
    // A drag that is not accepted here gets no move or drop events, and the zone keeps its normal
    // look.
    if (!hasLocalFiles(event->mimeData()))
        return;
    event->acceptProposedAction();
    setDragging(true);
}

void FileDropZone::dragMoveEvent(QDragMoveEvent *event)
{
    // Moves accept the drag again, so the drop stays allowed across the whole zone.
    if (hasLocalFiles(event->mimeData()))
        event->acceptProposedAction();
}

void FileDropZone::dragLeaveEvent(QDragLeaveEvent *event)
{
    QFrame::dragLeaveEvent(event);
    // Leaving without a drop puts back the normal look.
    setDragging(false);
}

void FileDropZone::dropEvent(QDropEvent *event)
{
    setDragging(false);
    clearError();
    QStringList paths;
    if (event->mimeData()) {
        for (const QUrl &url : event->mimeData()->urls())
            if (url.isLocalFile())
                paths.append(url.toLocalFile());
    }
    // The drop is accepted even when no file qualifies, so the source sees it as handled, and the
    // zone shows its error instead.
    event->acceptProposedAction();
    const QStringList accepted = acceptedPaths(paths);
    if (accepted.isEmpty()) {
        showError(tr("지원되지 않는 파일 형식입니다"));
        return;
    }
    emit filesChosen(accepted);
}

void FileDropZone::mouseReleaseEvent(QMouseEvent *event)
{
    // Only a left-button release inside the zone browses, so pressing and then dragging out of the
    // zone does nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        browseFiles();
    QFrame::mouseReleaseEvent(event);
}

void FileDropZone::paintEvent(QPaintEvent *)
{
    const ThemeColors &colors = ThemeColors::forPalette(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // While dragging, the border is a solid 2.5 px line in the accent colour; otherwise it is a
    // dashed 1.5 px line in the border colour.
    const qreal width = _dragging ? 2.5 : 1.5;
    QPen pen(_dragging ? colors.accent : colors.border, width, _dragging ? Qt::SolidLine : Qt::DashLine);
    painter.setPen(pen);
    painter.setBrush(_dragging ? colors.accentFaint : colors.surface);
    // The inset is half the pen plus one pixel, so the stroke is not clipped at the edges: 2.5
    // gives 2.25 and 1.5 gives 1.75.
    const qreal inset = width / 2 + 1;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), ThemeMetrics::radiusCard,
                            ThemeMetrics::radiusCard);
}

void FileDropZone::setDragging(bool dragging)
{
    _dragging = dragging;
    _icon->setIconName(dragging ? QStringLiteral("file_download") : QStringLiteral("add_circle_outline"));
    _icon->setRole(dragging ? ThemeColors::Role::accent : ThemeColors::Role::muted);
    _prompt->setText(dragging ? tr("파일을 놓으세요") : tr("파일을 여기에 드래그하거나"));
    _browse->setVisible(!dragging);
    update();
}

void FileDropZone::showError(const QString &text)
{
    _error->setText(text);
    _error->show();
    // start restarts a timer that is already running, so a second error is also shown for the full
    // time.
    _errorTimer->start();
}

void FileDropZone::clearError()
{
    // The timer is stopped so a timeout left over from an earlier error cannot clear a later one.
    _errorTimer->stop();
    _error->clear();
    _error->hide();
}
