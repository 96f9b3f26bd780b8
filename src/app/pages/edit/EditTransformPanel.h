#pragma once

#include "pages/edit/EditOperation.h"

#include <QWidget>

class ChipGroup;
class EditProvider;
class QPushButton;

// The rotate and flip panel: a chip per angle with "회전 적용", a chip per direction with
// "뒤집기 적용".
class EditTransformPanel : public QWidget {
    Q_OBJECT
public:
    explicit EditTransformPanel(EditProvider &provider, QWidget *parent = nullptr);

    ChipGroup *angles() const { return _angles; }
    ChipGroup *directions() const { return _directions; }

public slots:
    void refresh();

signals:
    void executeRequested(EditOperation operation);

private:
    EditProvider &_provider;
    ChipGroup *_angles;
    ChipGroup *_directions;
    QPushButton *_rotate;
    QPushButton *_flip;
};
