#pragma once

#include <QWidget>

// A section's row of tool-bar buttons. When the buttons do not fit with their labels (a narrow
// window, a longer translation), every one but the section's main action shows its icon alone
// (`ToolBarButton::setCompact`), so none is cut off or pushed out of the window; they show their
// labels again as soon as there is room.
class ToolBarRow : public QWidget {
    Q_OBJECT
public:
    explicit ToolBarRow(QWidget *parent = nullptr);

    // The row asks for no width of its own: it makes its buttons compact instead.
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Fits the buttons on the next turn of the loop, once for any number of changes.
    void fitSoon();
    void fit();

    bool _fitPending = false;
};
