#pragma once

#include <QObject>

class ConvertService;

// The state holder of the Convert screen, over the convert service.
// For now it hands its screen the ConvertService; what the screen shows is added here.
class ConvertProvider : public QObject {
    Q_OBJECT
public:
    explicit ConvertProvider(ConvertService &convertService, QObject *parent = nullptr);

    ConvertService &convertService() const { return _convertService; }

signals:
    void changed();

private:
    ConvertService &_convertService;
};
