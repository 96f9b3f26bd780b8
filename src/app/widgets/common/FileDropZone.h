#pragma once

#include <QFrame>
#include <QStringList>

class IconLabel;
class NativeFileDialog;
class QLabel;
class QPushButton;
class QTimer;

// Where files come in when a list is empty: files dragged from the desktop are dropped here, or
// "파일 찾아보기" (or a click anywhere on the zone) opens the native file dialog. Only files with
// a media extension are passed on; a drop with none of them shows "지원되지 않는 파일 형식입니다"
// for three seconds.
class FileDropZone : public QFrame {
    Q_OBJECT
public:
    // `dialog` may be null (no host to ask): browsing then reports the failure in the zone.
    explicit FileDropZone(NativeFileDialog *dialog, QWidget *parent = nullptr);

    // The 18 accepted endings, lower case, with the dot.
    static const QStringList &acceptedExtensions();
    // The paths whose lower-cased form ends with an accepted extension, in order.
    static QStringList acceptedPaths(const QStringList &paths);

    bool isDragging() const { return _dragging; }
    QString errorText() const;

public slots:
    void browseFiles();

signals:
    // A non-empty list of accepted paths the user dropped or chose.
    void filesChosen(const QStringList &paths);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setDragging(bool dragging);
    void showError(const QString &text);
    void clearError();

    NativeFileDialog *_dialog;
    bool _dragging = false;
    IconLabel *_icon;
    QLabel *_error;
    QLabel *_prompt;
    QPushButton *_browse;
    QTimer *_errorTimer;
};
