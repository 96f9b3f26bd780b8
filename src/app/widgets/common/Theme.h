#pragma once

#include "models/ThemeMode.h"

#include <QFont>
#include <QObject>
#include <QPalette>

// Applies the look to the whole application: Fusion, the light or dark palette, the one style
// sheet and the Korean interface font. `apply` switches live; every widget receives the palette
// and style changes and repaints. In `ThemeMode::system` the desktop decides between light and
// dark, and a change of the desktop's theme is followed while the program runs.
//
// Make one, after the QApplication, before the first window; the root view calls `apply` with the
// settings' theme mode whenever it changes.
class Theme : public QObject {
    Q_OBJECT
public:
    explicit Theme(QObject *parent = nullptr);
    ~Theme() override;

    void apply(ThemeMode mode);
    ThemeMode mode() const { return _mode; }
    bool isDark() const { return _dark; }

    // Whether the desktop asks for dark: its colour scheme where Qt can tell (6.5 and later),
    // else the lightness of the desktop palette's window colour.
    static bool desktopPrefersDark(const QPalette &desktopPalette);

    // The interface font at a pixel size and weight (the body text is `ThemeMetrics::fontBody`).
    static QFont font(int pixelSize, QFont::Weight weight = QFont::Normal);

signals:
    // After every application of a theme, with the appearance it resolved to.
    void applied(bool dark);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyResolved(bool dark);
    void followDesktop();

    ThemeMode _mode = ThemeMode::system;
    bool _dark = false;
    bool _everApplied = false;
    bool _desktopCheckPending = false;
    QPalette _desktopPalette;
};
