/*
 * Shows a modal dialog that drives a ToolInstallationProvider. The constructor lays out a header,
 * a status label, a progress bar, an error label and a close button, then connects the provider's
 * changed signal to refresh, which copies the provider's state into those widgets. The first
 * showEvent starts the installation. The close button, Escape and the window's close all go
 * through finish. finish does nothing while an installation runs; otherwise it accepts the dialog
 * and then calls the stored callback.
 */
#include "pages/window/InstallationDialog.h"

#include "providers/ToolInstallationProvider.h"
#include "widgets/common/PlainLabel.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>

InstallationDialog::InstallationDialog(DependencyManager *manager, std::function<void()> onComplete,
                                       QWidget *parent)
    : QDialog(parent), _state(new ToolInstallationProvider(manager, this)), _onComplete(std::move(onComplete)),
      _statusLabel(new PlainLabel(this)), _progressBar(new QProgressBar(this)), _errorLabel(new PlainLabel(this)),
      _closeButton(new QPushButton(tr("닫기"), this))
{
    const QString title = tr("필수 도구 설치");
    setWindowTitle(title);
    setModal(true);
    setMinimumWidth(380);

    auto *icon = new PlainLabel(this);
    // The header icon is the current style's standard down-arrow icon, drawn at 24×24.
    icon->setPixmap(style()->standardIcon(QStyle::SP_ArrowDown).pixmap(24, 24));
    auto *heading = new PlainLabel(title, this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    // The heading is bold and 1.2 times the label's point size, for example 10 pt becomes 12 pt.
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.2);
    heading->setFont(headingFont);
    auto *header = new QHBoxLayout;
    header->addWidget(icon);
    header->addWidget(heading, 1);

    _statusLabel->setObjectName(QStringLiteral("statusLabel"));
    _statusLabel->setWordWrap(true);
    _progressBar->setObjectName(QStringLiteral("progressBar"));
    _progressBar->setTextVisible(false);
    _errorLabel->setObjectName(QStringLiteral("errorLabel"));
    _errorLabel->setWordWrap(true);
    _errorLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPalette errorPalette = _errorLabel->palette();
    // Setting the WindowText role of the label's own palette colours only the error text red.
    errorPalette.setColor(QPalette::WindowText, QColor(0xd3, 0x2f, 0x2f));
    _errorLabel->setPalette(errorPalette);
    _closeButton->setObjectName(QStringLiteral("closeButton"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(_closeButton);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(_statusLabel);
    layout->addWidget(_progressBar);
    layout->addWidget(_errorLabel);
    layout->addStretch(1);
    layout->addLayout(buttons);

    connect(_state, &ToolInstallationProvider::changed, this, &InstallationDialog::refresh);
    connect(_closeButton, &QPushButton::clicked, this, &InstallationDialog::finish);
    // Calling refresh once here makes the widgets show the provider's initial state before its
    // first changed signal.
    refresh();
}

void InstallationDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // showEvent runs on every show, for example after the dialog is restored. The flag makes sure
    // the installation starts only on the first show.
    if (_started)
        return;
    _started = true;
    // Runs on the event loop; the holder drops its result if this dialog is gone by then.
    QCoro::connect(_state->install(), this, [] {});
}

void InstallationDialog::refresh()
{
    // Failure is judged only by whether the error text is non-empty. On failure the status label
    // and the bar are hidden, the error label is shown, and its tooltip carries the detail text.
    const bool failed = !_state->error().isEmpty();
    _errorLabel->setText(_state->error());
    _errorLabel->setToolTip(_state->errorDetail());
    _errorLabel->setVisible(failed);
    _statusLabel->setText(_state->status());
    _statusLabel->setVisible(!failed);
    _progressBar->setVisible(!failed);
    if (const auto progress = _state->progress()) {
        _progressBar->setRange(0, 100);
        // The progress value is scaled from a fraction to the 0–100 range, so 0.427 becomes
        // lround(42.7) = 43.
        _progressBar->setValue(static_cast<int>(std::lround(*progress * 100)));
    } else {
        // An empty range makes the bar a busy indicator.
        _progressBar->setRange(0, 0);
    }
    // The button is enabled whenever no installation is running, which covers both a finished run
    // and a failed one.
    _closeButton->setEnabled(!_state->isInstalling());
}

void InstallationDialog::reject()
{
    // Escape and the window's close button end the dialog the same way "닫기" does, and only when it could.
    finish();
}

void InstallationDialog::finish()
{
    // reject also arrives here, so this guard is what makes Escape and the title-bar close do
    // nothing during an install.
    if (_state->isInstalling())
        return;
    // Copied first: the action may delete this dialog.
    const std::function<void()> onComplete = _onComplete;
    // accept hides the dialog and emits its result signals before the callback runs.
    accept();
    // The callback is called from the local copy, so it does not touch the dialog's member after
    // accept.
    if (onComplete)
        onComplete();
}
