#pragma once

#include "widgets/common/Card.h"

#include <optional>

class ElidedLabel;
class QLabel;
class QPushButton;

// The file being edited: a film icon, its name, its full path on one dimmed line, its length and
// frame size once the probe has told them, and "변경", which lets the user choose another file.
class EditFileCard : public Card {
    Q_OBJECT
public:
    explicit EditFileCard(QWidget *parent = nullptr);

    void setFile(const std::optional<QString> &path);
    // "00:08 · 1920×1080"; empty hides the line.
    void setFacts(const QString &facts);
    QString fileName() const;
    // Empty while hidden.
    QString facts() const;

signals:
    void changeRequested();

private:
    ElidedLabel *_name;
    ElidedLabel *_path;
    QLabel *_facts;
};
