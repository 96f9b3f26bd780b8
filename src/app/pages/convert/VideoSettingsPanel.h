#pragma once

#include "models/VideoSettings.h"

#include <QList>
#include <QWidget>

class ChipGroup;
class QComboBox;
class QLabel;
class QSlider;
class SegmentedControl;
class SettingsGroup;
class UnitLineEdit;

// Edits the video half of the conversion settings. It keeps no settings of its own: the owner
// gives the current value with `setSettings`, every use of a control emits `settingsChanged` with
// a complete new value made by `copyWith` from the given one, and the owner stores it and gives it
// back. The only thing the panel keeps is the text typed into its number fields.
class VideoSettingsPanel : public QWidget {
    Q_OBJECT
public:
    explicit VideoSettingsPanel(QWidget *parent = nullptr);

    void setSettings(const VideoSettings &settings);
    const VideoSettings &settings() const { return _settings; }

    // The hardware encoder families that may be offered; with none, the hardware group is hidden.
    void setHardwareFamilies(const QList<HardwareAccel> &families);
    QList<HardwareAccel> hardwareFamilies() const { return _families; }

    // The band of a constant rate factor: its short label and its description.
    static QString crfLabel(int crf);
    static QString crfDescription(int crf);

    // The bit rate shown when the settings have none, in bits per second.
    static constexpr qint64 defaultBitrate = 5'000'000;
    // The target size shown when the settings have none, in megabytes.
    static constexpr int defaultTargetSizeMb = 50;

signals:
    void settingsChanged(const VideoSettings &settings);

private:
    QWidget *buildCrfPage();
    QWidget *buildBitratePage();
    QWidget *buildTargetSizePage();
    // `refillFields`: a number field that comes on screen again starts from the settings.
    void refresh(bool refillFields);
    void emitChange(const VideoSettings::Changes &changes);
    void onBitrateEdited(const QString &text);
    void onTargetSizeEdited(const QString &text);
    void showDragLabel(QSlider *slider, const QString &text);
    qint64 bitrateKbps() const;

    VideoSettings _settings;
    QList<HardwareAccel> _families;
    bool _everShown = false;

    SegmentedControl *_codec;
    SegmentedControl *_qualityMode;
    QWidget *_crfPage;
    QWidget *_bitratePage;
    QWidget *_targetSizePage;
    QLabel *_crfValue = nullptr;
    QSlider *_crfSlider = nullptr;
    QLabel *_crfDescription = nullptr;
    QSlider *_bitrateSlider = nullptr;
    UnitLineEdit *_bitrateField = nullptr;
    ChipGroup *_targetSizes = nullptr;
    UnitLineEdit *_targetSizeField = nullptr;
    ChipGroup *_resolution;
    SegmentedControl *_preset;
    SettingsGroup *_hardwareGroup;
    QComboBox *_hardware;
};
