#pragma once

#include "widgets/common/Card.h"

#include <optional>

class ElidedLabel;
class QPushButton;

// The file being edited: a film icon, its name, its full path on one dimmed line, and "변경",
// which lets the user choose another file.
class EditFileCard : public Card {
    Q_OBJECT
public:
    explicit EditFileCard(QWidget *parent = nullptr);

    void setFile(const std::optional<QString> &path);
    QString fileName() const;

signals:
    void changeRequested();

private:
    ElidedLabel *_name;
    ElidedLabel *_path;
};
