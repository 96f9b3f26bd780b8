#pragma once

#include "models/FileItem.h"

#include <QFrame>

class ElidedLabel;
class IconButton;
class IconLabel;
class QCheckBox;
class QLabel;
class QStackedWidget;
class Spinner;

// One row of the file list: a check box, a 64×48 tile with the kind of file, the name in bold
// (cut in the middle), below it the probe's state ("분석 중...", the failure, or the media line),
// and at the right "다시 분석" (when there is no media information or the probe failed) and
// "제거". A click on the row outside these does nothing.
class FileListItem : public QFrame {
    Q_OBJECT
public:
    explicit FileListItem(const FileItem &item, QWidget *parent = nullptr);

    void setItem(const FileItem &item);
    const FileItem &item() const { return _item; }

    QCheckBox *checkBox() const { return _check; }
    IconButton *refreshButton() const { return _refresh; }
    IconButton *removeButton() const { return _remove; }
    // What the second line says now ("" when it shows nothing).
    QString detailText() const;

signals:
    void selectToggled(const QString &id);
    void removeRequested(const QString &id);
    void refreshRequested(const QString &id);

private:
    FileItem _item;
    QCheckBox *_check;
    IconLabel *_tileIcon;
    ElidedLabel *_name;
    QStackedWidget *_detail;
    Spinner *_spinner;
    QLabel *_loadingText;
    ElidedLabel *_errorText;
    QLabel *_mediaLine;
    IconButton *_refresh;
    IconButton *_remove;
};
