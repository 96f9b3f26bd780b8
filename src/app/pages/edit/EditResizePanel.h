#pragma once

#include <QWidget>

class ChipGroup;
class EditNote;
class EditProvider;
class QPushButton;
class Switch;
class UnitLineEdit;

// The resize panel: preset chips (4K to 360p), width and height fields, "비율 유지", and the
// button that names the size it will make ("1920×1080로 변경"). A size outside the frame bounds
// disables it with the reason under the fields; an odd size for an output that needs even sides
// is rounded down, and the line says so.
class EditResizePanel : public QWidget {
    Q_OBJECT
public:
    explicit EditResizePanel(EditProvider &provider, QWidget *parent = nullptr);

    ChipGroup *presets() const { return _presets; }
    UnitLineEdit *widthField() const { return _width; }
    UnitLineEdit *heightField() const { return _height; }
    QPushButton *runButton() const { return _run; }
    // Empty while hidden.
    QString sizeNote() const;

public slots:
    void refresh();

signals:
    void executeRequested();

private:
    void _edited(bool width, const QString &text);

    EditProvider &_provider;
    ChipGroup *_presets;
    UnitLineEdit *_width;
    UnitLineEdit *_height;
    EditNote *_sizeNote;
    Switch *_keepAspect;
    QPushButton *_run;
};
