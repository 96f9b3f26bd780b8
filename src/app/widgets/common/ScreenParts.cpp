/*
 * Builds recurring screen pieces: a scroll area, a divider line, and a keyboard shortcut with its
 * tool-tip text. Each is a plain function with no shared state.
 */
#include "widgets/common/ScreenParts.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFrame>
#include <QKeySequence>
#include <QPointer>
#include <QScrollArea>
#include <QShortcut>

namespace ScreenParts {

QScrollArea *scrolled(QWidget *content, QWidget *parent)
{
    auto *area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    // Resizable, so the content takes the area's width and only the vertical bar scrolls.
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(content);
    return area;
}

QWidget *divider(bool vertical, QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setProperty("divider", true);
    if (vertical)
        line->setFixedWidth(1);
    else
        line->setFixedHeight(1);
    return line;
}

void primaryShortcut(QWidget *screen, QAbstractButton *button)
{
    // Held through QPointer, so a shortcut that fires after the button is deleted does nothing.
    const QPointer<QAbstractButton> target(button);
    // Both Return keys are bound, the main one and the keypad's.
    for (const QKeySequence &keys : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        auto *shortcut = new QShortcut(keys, screen);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, screen, [target] {
            if (target && target->isEnabled() && target->isVisible())
                target->click();
        });
    }
}

QString withPrimaryShortcut(const QString &text)
{
    // NativeText spells the keys the way the platform shows them.
    return QCoreApplication::translate("ScreenParts", "%1 (%2)")
        .arg(text, QKeySequence(Qt::CTRL | Qt::Key_Return).toString(QKeySequence::NativeText));
}

} // namespace ScreenParts
