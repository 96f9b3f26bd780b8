#include "providers/FileListProvider.h"

#include "core/ffmpeg/FFprobeWrapper.h"

FileListProvider::FileListProvider(FFprobeWrapper &probe, QObject *parent) : QObject(parent), _probe(probe) {}
