/*
 * Builds and updates the card that names the file being edited: an icon, a column of text and a
 * "변경" button whose click is passed on as changeRequested. setFile fills the name and path lines.
 * setFacts fills the facts line, or hides it. facts() and fileName() read back what the labels
 * show, so callers get exactly what is on screen.
 */
#include "pages/edit/EditFileCard.h"

#include "widgets/common/ElidedLabel.h"
#include "widgets/common/IconLabel.h"
#include "widgets/common/PlainLabel.h"
#include "widgets/common/ThemeMetrics.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

EditFileCard::EditFileCard(QWidget *parent) : Card(parent)
{
    setObjectName(QStringLiteral("editFileCard"));
    auto *row = new QHBoxLayout;
    row->setSpacing(ThemeMetrics::spacingM);
    row->addWidget(new IconLabel(QStringLiteral("movie"), 24, ThemeColors::Role::accent, this));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    _name = new ElidedLabel(QString(), this);
    _name->setObjectName(QStringLiteral("editFileName"));
    QFont bold = _name->font();
    bold.setWeight(QFont::DemiBold);
    _name->setFont(bold);
    _path = new ElidedLabel(QString(), this);
    _path->setObjectName(QStringLiteral("editFilePath"));
    _path->setProperty("role", QStringLiteral("small"));
    texts->addWidget(_name);
    texts->addWidget(_path);
    _facts = new PlainLabel(this);
    _facts->setObjectName(QStringLiteral("editFileFacts"));
    _facts->setProperty("role", QStringLiteral("small"));
    // Stays hidden until setFacts gets non-empty text, so a file that has not been probed yet
    // leaves no blank line under its path.
    _facts->setVisible(false);
    texts->addWidget(_facts);
    row->addLayout(texts, 1);
    auto *change = new QPushButton(tr("변경"), this);
    change->setObjectName(QStringLiteral("editChangeFile"));
    row->addWidget(change);
    contentLayout()->addLayout(row);
    connect(change, &QPushButton::clicked, this, &EditFileCard::changeRequested);
}

void EditFileCard::setFile(const std::optional<QString> &path)
{
    // With no path, the name reads "파일 없음" and the path line is emptied. With "/v/clip.mp4", the
    // name is "clip.mp4" and the path line shows the whole path.
    _name->setText(path ? QFileInfo(*path).fileName() : tr("파일 없음"));
    _path->setText(path.value_or(QString()));
}

void EditFileCard::setFacts(const QString &facts)
{
    _facts->setText(facts);
    _facts->setVisible(!facts.isEmpty());
}

QString EditFileCard::facts() const
{
    // Uses the line's own hidden flag, not the card's, so the facts still read back while the
    // whole card is hidden (as it is on the merge panel).
    return _facts->isHidden() ? QString() : _facts->text();
}

QString EditFileCard::fileName() const
{
    return _name->text();
}
