#pragma once

#include "models/VideoInfo.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>
#include <optional>

class Card;
class DownloadFormatSelector;
class DownloadInfoCard;
class DownloadProvider;
class DownloadTaskDelegate;
class DownloadTaskListModel;
class ElidedLabel;
class NativeFileDialog;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;
class TaskWatcher;
class ToolBarButton;

// The Download section. Left, scrolling: the address (Return fetches the information), the
// output folder with "선택", then the fetch's spinner, its error, or the information card with the
// format selector, the additional options and the two download buttons. Right, 320 px: every
// download of this run with its state, progress and speed; a finished one opens its file.
// What the folder chooser, a cancel or an open could not do is said in a red line under the
// folder or under the list, until the next attempt there.
class DownloadPage : public QWidget {
    Q_OBJECT
public:
    DownloadPage(DownloadProvider &provider, NativeFileDialog *dialog, QWidget *parent = nullptr);

    // "URL 붙여넣기", a spacer and "모두 취소", for the window's tool bar (which takes them over).
    QList<QWidget *> toolBarButtons();

    QLineEdit *urlField() const { return _url; }
    DownloadFormatSelector *formatSelector() const { return _selector; }
    DownloadInfoCard *infoCard() const { return _info; }
    QListView *taskList() const { return _list; }
    DownloadTaskListModel *taskModel() const { return _model; }
    DownloadTaskDelegate *taskDelegate() const { return _delegate; }
    // Why a download was not opened or not cancelled.
    QLabel *listNotice() const { return _listNotice; }
    // Why no folder could be chosen.
    QLabel *folderNotice() const { return _folderNotice; }
    bool showsAdditionalOptions() const { return _showAdditionalOptions; }

public slots:
    void refresh();
    // Puts the clipboard's text into the address field (without fetching).
    void pasteUrl();
    void chooseOutputDirectory();
    // Opens the file a finished download produced with the desktop's default program, once the
    // download service has found media in it; otherwise says why below the list.
    void openTask(const QString &taskId);
    void cancelTask(const QString &taskId);
    void cancelAllTasks();

private:
    QWidget *_buildLeft();
    QWidget *_buildOptions(QWidget *parent);
    QWidget *_buildRight();
    // A watcher whose failure is printed and, with a `notice`, shown there as `failure` with the
    // reason for its %1.
    TaskWatcher *_watcher(const char *where, QLabel *notice, const QString &failure);
    static void _say(QLabel *notice, const QString &text);

    DownloadProvider &_provider;
    NativeFileDialog *_dialog;
    bool _showAdditionalOptions = false;
    std::optional<VideoInfo> _shownInfo;

    QLineEdit *_url;
    ElidedLabel *_folder;
    QLabel *_folderNotice;
    QWidget *_loading;
    Card *_error;
    QLabel *_errorText;
    QWidget *_details;
    DownloadInfoCard *_info;
    DownloadFormatSelector *_selector;
    QPushButton *_moreToggle;
    Card *_more;
    QCheckBox *_subtitles;
    QCheckBox *_thumbnail;
    QPushButton *_download;
    QPushButton *_audio;

    QPushButton *_clearCompleted;
    QStackedWidget *_listViews;
    QListView *_list;
    DownloadTaskListModel *_model;
    DownloadTaskDelegate *_delegate;
    QLabel *_listNotice;

    ToolBarButton *_cancelAll = nullptr;
};
