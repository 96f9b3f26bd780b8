#pragma once

#include <QDialog>

class EmptyState;
class LogFilterModel;
class LogListModel;
class LogService;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;

// The log screen: the log store newest first, filterable by level and category, with a search
// field and "모두 지우기". Each record shows its time, level, category, message and file. New
// records appear at the top while it is open.
class LogDialog : public QDialog {
    Q_OBJECT
public:
    explicit LogDialog(LogService *logs, QWidget *parent = nullptr);

    LogListModel *records() const { return _records; }
    LogFilterModel *shown() const { return _shown; }

private:
    void _confirmClear();
    void _refreshView();

    LogService *_logs;
    LogListModel *_records;
    LogFilterModel *_shown;
    QLineEdit *_search;
    QComboBox *_level;
    QComboBox *_category;
    QPushButton *_clear;
    QLabel *_count;
    QStackedWidget *_views;
    QListView *_list;
    EmptyState *_empty;
};
