/*
 * Hosts a settings panel and plays the screen that owns it: each settingsChanged report is stored,
 * counted and fed straight back through setSettings, so the panel shows what it last reported. The
 * helpers find children by object name, abort the run with qFatal when none matches, and aim real
 * mouse clicks at them.
 */
#pragma once

#include "widgets/common/Chip.h"
#include "widgets/common/ChipGroup.h"
#include "widgets/common/SegmentedControl.h"

#include <QtTest>

// Stands in for the screen that owns a settings panel: stores what the panel reports and shows it
// again, as the convert screen does, and clicks the panel's controls by object name and text.
template<typename Panel, typename Settings>
struct PanelOwner {
    Panel panel;
    Settings stored;
    int changes = 0;

    PanelOwner(const Settings &settings, int height) : stored(settings)
    {
        // The panel is the context, so the lambda is dropped along with it.
        QObject::connect(&panel, &Panel::settingsChanged, &panel, [this](const Settings &s) {
            stored = s;
            ++changes;
            panel.setSettings(s);
        });
        panel.setSettings(settings);
        panel.resize(360, height);
        panel.show();
    }

    template<typename T>
    T *find(const char *name) const
    {
        // `template` is needed because the panel's type depends on Panel.
        auto *widget = panel.template findChild<T *>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no widget named %s", name);
        return widget;
    }

    void clickSegmentAt(const char *control, int index) const
    {
        auto *row = find<SegmentedControl>(control);
        // Segments are taken to have equal widths. For example, a row 300 wide with 3 segments is
        // clicked at x 150 for index 1.
        const int width = row->width() / row->count();
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(width * index + width / 2, row->height() / 2));
    }

    void clickSegment(const char *control, const QString &text) const
    {
        auto *row = find<SegmentedControl>(control);
        for (int i = 0; i < row->count(); ++i)
            if (row->segmentText(i) == text) {
                clickSegmentAt(control, i);
                return;
            }
        qFatal("no segment %s", qPrintable(text));
    }

    void clickChip(const char *group, const QString &text) const
    {
        for (Chip *chip : find<ChipGroup>(group)->chips())
            if (chip->text() == text) {
                QTest::mouseClick(chip, Qt::LeftButton);
                return;
            }
        qFatal("no chip %s", qPrintable(text));
    }
};
