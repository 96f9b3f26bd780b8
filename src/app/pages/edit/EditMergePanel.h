#pragma once

#include <QWidget>

class EditNote;
class EditProvider;
class FileDropZone;
class NativeFileDialog;
class QListWidget;
class QPushButton;
class QStackedWidget;

// The merge panel: the files to join, in order. Empty, it is a drop zone; otherwise a list whose
// rows are dragged into order, each with its place ("2번째") and a remove button, "파일 추가"
// below it, a notice when the files differ in format (the merge then encodes them again and takes
// much longer), and "{n}개 파일 병합", enabled from two files on (below that a line asks for more).
class EditMergePanel : public QWidget {
    Q_OBJECT
public:
    EditMergePanel(EditProvider &provider, NativeFileDialog *dialog, QWidget *parent = nullptr);

    QListWidget *list() const { return _list; }
    FileDropZone *dropZone() const { return _dropZone; }
    QPushButton *runButton() const { return _run; }
    // "형식이 다른 파일이 있어 다시 인코딩합니다", shown while the listed files differ in format.
    QWidget *reencodeNotice() const { return _reencodeNotice; }

public slots:
    void refresh();
    // The native file dialog; what is chosen is appended (no duplicates).
    void addFiles();

signals:
    void executeRequested();

private:
    QWidget *_row(int index, const QString &path);

    EditProvider &_provider;
    QStackedWidget *_views;
    FileDropZone *_dropZone;
    QListWidget *_list;
    QPushButton *_add;
    QPushButton *_run;
    QWidget *_reencodeNotice;
    // Why the merge cannot run yet (fewer than two files).
    EditNote *_countNote;
    // The list as its rows show it.
    QStringList _shownFiles;
    // How many of them were probed when the rows were made.
    int _shownProbed = 0;
};
