/*
 * Shows how the screen's last edit is going or how it ended, and follows every change the
 * EditProvider reports. refresh() rebuilds every widget from three provider readings: the last
 * task, the last refusal and the running flag. The card is hidden when none of them is present.
 * While an edit runs it shows a spinner or a progress bar; otherwise it shows an icon and a
 * message for a refusal or for the task's final status. The stop button asks the provider to
 * cancel, and the reveal button opens the output's folder.
 */
#include "pages/edit/EditRunStatus.h"

#include "core/TaskWatcher.h"
#include "providers/EditProvider.h"
#include "widgets/common/DesktopLinks.h"
#include "widgets/common/IconLabel.h"
#include "widgets/common/PlainLabel.h"
#include "widgets/common/PlainToolTip.h"
#include "widgets/common/Spinner.h"
#include "widgets/common/ThemeMetrics.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>

EditRunStatus::EditRunStatus(EditProvider &provider, QWidget *parent) : Card(parent), _provider(provider)
{
    setObjectName(QStringLiteral("editRunStatus"));
    auto *row = new QHBoxLayout;
    row->setSpacing(ThemeMetrics::spacingM);
    _icon = new IconLabel(QStringLiteral("check_circle"), 20, ThemeColors::Role::success, this);
    _spinner = new Spinner(20, this);
    row->addWidget(_icon);
    row->addWidget(_spinner);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(ThemeMetrics::spacingXs);
    _message = new PlainLabel(this);
    _message->setObjectName(QStringLiteral("editRunMessage"));
    _message->setWordWrap(true);
    _message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    _bar = new QProgressBar(this);
    _bar->setObjectName(QStringLiteral("editRunProgress"));
    // A range of 1000 lets progress show to a tenth of a percent; refresh() scales the task's
    // fraction by 1000.
    _bar->setRange(0, 1000);
    _bar->setTextVisible(false);
    _bar->setFixedHeight(ThemeMetrics::progressBarHeight);
    texts->addWidget(_message);
    texts->addWidget(_bar);
    row->addLayout(texts, 1);
    _stop = new QPushButton(tr("중지"), this);
    _stop->setObjectName(QStringLiteral("editRunStop"));
    _reveal = new QPushButton(tr("폴더에서 보기"), this);
    _reveal->setObjectName(QStringLiteral("editRunReveal"));
    row->addWidget(_stop);
    row->addWidget(_reveal);
    contentLayout()->addLayout(row);

    // Disabled at once so further clicks do not ask for more cancellations; the next refresh()
    // sets it again from the running state. The watcher deletes itself on either outcome of the
    // cancellation.
    connect(_stop, &QPushButton::clicked, this, [this] {
        _stop->setEnabled(false);
        auto *watcher = new TaskWatcher(this);
        connect(watcher, &TaskWatcher::succeeded, watcher, &QObject::deleteLater);
        connect(watcher, &TaskWatcher::failed, watcher, &QObject::deleteLater);
        watcher->watch(_provider.cancelRunning());
    });
    connect(_reveal, &QPushButton::clicked, this, &EditRunStatus::_showInFolder);
    // Connecting to changed lets this card follow the provider by itself, unlike the panels, which
    // wait for their refresh() slot to be called.
    connect(&_provider, &EditProvider::changed, this, &EditRunStatus::refresh);
    refresh();
}

QString EditRunStatus::message() const
{
    return _message->text();
}

void EditRunStatus::refresh()
{
    const std::shared_ptr<EditTask> task = _provider.lastTask();
    const std::optional<QString> refusal = _provider.lastRefusal();
    const bool running = _provider.isRunning();
    setVisible(task || refusal || running);
    // The spinner shows until a positive progress is known, for example before the first report;
    // the bar is shown alongside it.
    _spinner->setVisible(running && (!task || task->progress() <= 0));
    _bar->setVisible(running);
    _stop->setVisible(running);
    _stop->setEnabled(running && task);
    _icon->setVisible(!running);
    // Reset first so that a reveal button, error role or tooltip left from an earlier result does
    // not carry over.
    _reveal->setVisible(false);
    _message->setProperty("role", QString());
    _message->setToolTip(QString());
    if (running) {
        // A progress of 0.4567 gives a bar value of 456 and a message of 45%, because int()
        // truncates.
        _bar->setValue(task ? int(task->progress() * 1000) : 0);
        _message->setText(task && task->progress() > 0
                              ? tr("편집 중... %1%").arg(int(task->progress() * 100))
                              : tr("편집 중..."));
    } else if (refusal && !task) {
        _icon->setIconName(QStringLiteral("error"));
        _icon->setRole(ThemeColors::Role::error);
        _message->setProperty("role", QStringLiteral("error"));
        _message->setText(tr("실패: %1").arg(*refusal));
    } else if (task) {
        switch (task->status()) {
        case EditTaskStatus::completed:
            _icon->setIconName(QStringLiteral("check_circle"));
            _icon->setRole(ThemeColors::Role::success);
            _message->setText(tr("완료: %1").arg(QFileInfo(task->outputPath()).fileName()));
            // The folder too: with a default output folder the result is not beside its input.
            _message->setToolTip(PlainToolTip::of(QDir::toNativeSeparators(task->outputPath())));
            _reveal->setVisible(true);
            break;
        case EditTaskStatus::cancelled:
            _icon->setIconName(QStringLiteral("cancel"));
            _icon->setRole(ThemeColors::Role::muted);
            _message->setText(tr("취소됨"));
            break;
        // Any status other than completed or cancelled is shown as a failure, with a fallback text
        // when the task has no error message.
        default:
            _icon->setIconName(QStringLiteral("error"));
            _icon->setRole(ThemeColors::Role::error);
            _message->setProperty("role", QStringLiteral("error"));
            _message->setText(tr("실패: %1").arg(task->errorMessage().value_or(tr("알 수 없는 오류"))));
            break;
        }
    }
    // The role property feeds style sheet selectors, which Qt does not re-evaluate when a property
    // changes; unpolish and polish apply them again.
    _message->style()->unpolish(_message);
    _message->style()->polish(_message);
}

void EditRunStatus::_showInFolder()
{
    // Reads the task at the moment of the click and does nothing if there is none.
    const std::shared_ptr<EditTask> task = _provider.lastTask();
    if (task)
        DesktopLinks::showInFolder(task->outputPath());
}
