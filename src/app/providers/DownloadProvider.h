#pragma once

#include <QObject>

class DownloadService;

// The state holder of the Download screen, over the download service.
// For now it hands its screen the DownloadService; what the screen shows is added here.
class DownloadProvider : public QObject {
    Q_OBJECT
public:
    explicit DownloadProvider(DownloadService &downloadService, QObject *parent = nullptr);

    DownloadService &downloadService() const { return _downloadService; }

signals:
    void changed();

private:
    DownloadService &_downloadService;
};
