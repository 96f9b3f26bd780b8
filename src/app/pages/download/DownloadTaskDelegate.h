#pragma once

#include <QStyledItemDelegate>

// Paints one download of the download list (DownloadTaskListModel): a status mark, the title (two
// lines at most) and under it what was asked with the delivered file's name, or the address's host
// until there is a file ("대기 중 · 최고 품질 · host" while it waits); while it runs a progress bar
// with its percentage, and its speed and time remaining; a failed download's reason in red. A running or waiting
// download has a cross that cancels it; a finished one an open mark, and a click anywhere on it
// opens the file.
class DownloadTaskDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    enum class Part { none, cancel, open };

    explicit DownloadTaskDelegate(QObject *parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    // The row's one action: cancel while it runs or waits, open once finished, else none.
    static Part actionOf(const QModelIndex &index);

    // Where a part of a row lies, for the row drawn in `rowRect`.
    static QRect partRect(const QRect &rowRect, Part part);
    // The line under the title: "고품질 (1080p) · clip.mp4".
    static QString detailText(const QModelIndex &index);
    // Right of the bar while it runs: "2.0 MB/s · 남은 시간: 25초", each part when known.
    static QString rateText(const QModelIndex &index);

signals:
    void cancelRequested(const QString &taskId);
    void openRequested(const QString &taskId);
};
