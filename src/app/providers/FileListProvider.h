#pragma once

#include <QObject>

class FFprobeWrapper;

// The state holder of the file list: the files added for conversion, each probed with the shared probe.
// For now it hands its screen the FFprobeWrapper; what the screen shows is added here.
class FileListProvider : public QObject {
    Q_OBJECT
public:
    explicit FileListProvider(FFprobeWrapper &probe, QObject *parent = nullptr);

    FFprobeWrapper &probe() const { return _probe; }

signals:
    void changed();

private:
    FFprobeWrapper &_probe;
};
