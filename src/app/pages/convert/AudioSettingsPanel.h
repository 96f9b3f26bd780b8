#pragma once

#include "models/AudioSettings.h"

#include <QWidget>

class Card;
class ChipGroup;
class QLabel;
class QPushButton;
class SegmentedControl;
class SettingsGroup;

// Edits the audio half of the conversion settings. Like the video panel it keeps no settings of
// its own: `setSettings` gives the current value, every use of a control emits `settingsChanged`
// with a new value made by `copyWith`. With stream copy on it shows only the copy box.
class AudioSettingsPanel : public QWidget {
    Q_OBJECT
public:
    explicit AudioSettingsPanel(QWidget *parent = nullptr);

    void setSettings(const AudioSettings &settings);
    const AudioSettings &settings() const { return _settings; }
    // Whether "원본 복사" can be chosen: not for a file that holds sound only, which needs a codec
    // it can hold, while a copied stream's codec is the source's.
    void setCopyOffered(bool offered);

    static QString codecDescription(AudioCodec codec);
    // By the bit rate in kilobits per second.
    static QString bitrateDescription(qint64 kbps);

    // What "원본 복사" (copy on) and "변경" (copy off) start from: AAC at 128 kbps, nothing else set.
    static AudioSettings freshSettings(bool copyStream);

signals:
    void settingsChanged(const AudioSettings &settings);

protected:
    void changeEvent(QEvent *event) override;

private:
    QWidget *buildEncodeForm();
    Card *buildCopyBox();
    void refresh();
    void refreshIcons();
    void emitChange(const AudioSettings::Changes &changes);

    AudioSettings _settings;

    QPushButton *_copyOriginal;
    Card *_copyBox;
    QPushButton *_change = nullptr;
    QWidget *_encodeForm;
    ChipGroup *_codec = nullptr;
    QLabel *_codecDescription = nullptr;
    SettingsGroup *_bitrateGroup = nullptr;
    ChipGroup *_bitrate = nullptr;
    QLabel *_bitrateDescription = nullptr;
    SegmentedControl *_channels = nullptr;
};
