#include "providers/DownloadProvider.h"

#include "services/DownloadService.h"

DownloadProvider::DownloadProvider(DownloadService &downloadService, QObject *parent) : QObject(parent), _downloadService(downloadService) {}
