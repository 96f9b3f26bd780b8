#pragma once

#include <QList>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QStackedWidget;

// The window's tool bar, 52 px high: the section's title centred in a 100 px box, a thin divider,
// then the section's buttons. Each section keeps its own row of buttons; a null entry in a row is
// a spacer that pushes what follows to the right end.
class MainToolBar : public QWidget {
    Q_OBJECT
public:
    explicit MainToolBar(int sectionCount, QWidget *parent = nullptr);

    void showSection(int section, const QString &title);
    // Replaces the buttons of `section` (owned by the tool bar from now on).
    void setButtons(int section, const QList<QWidget *> &buttons);

    QString title() const;
    // The row of buttons of a section.
    QWidget *buttonRow(int section) const;

private:
    QLabel *_title;
    QStackedWidget *_rows;
};
