#include "main/VireltaApp.h"

#include "main/AppContext.h"

#include <QLabel>
#include <QVBoxLayout>

VireltaApp::VireltaApp(AppContext &context, QWidget *parent) : QWidget(parent), _context(context)
{
    setWindowTitle(QStringLiteral("Virelta Pro"));
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("Virelta Pro"), this);
    title->setObjectName(QStringLiteral("appTitle"));
    QFont font = title->font();
    font.setPointSize(font.pointSize() * 2);
    font.setBold(true);
    title->setFont(font);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
}
