#pragma once

#include <QWidget>

class ChipGroup;
class EditProvider;
class QPushButton;
class Switch;
class UnitLineEdit;

// The resize panel: preset chips (4K to 360p), width and height fields, "비율 유지", and the
// button that names the target ("1920×1080로 변경").
class EditResizePanel : public QWidget {
    Q_OBJECT
public:
    explicit EditResizePanel(EditProvider &provider, QWidget *parent = nullptr);

    ChipGroup *presets() const { return _presets; }
    UnitLineEdit *widthField() const { return _width; }
    UnitLineEdit *heightField() const { return _height; }
    QPushButton *runButton() const { return _run; }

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
    Switch *_keepAspect;
    QPushButton *_run;
};
