#pragma once

#include <QList>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QStackedWidget;
class ToolBarButton;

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

    // Shows or hides a section's button. Until the tool bar has taken it, it is only hidden:
    // showing a widget without a parent would open it as a window of its own.
    static void setButtonShown(QWidget *button, bool shown);
    // A new section button, named for tests and accessibility.
    static ToolBarButton *makeButton(const QString &iconName, const QString &text, const QString &objectName);

    QString title() const;
    // The row of buttons of a section.
    QWidget *buttonRow(int section) const;

private:
    QLabel *_title;
    QStackedWidget *_rows;
};
